// audio_xm_writer.cpp: the XM layout, little-endian, patterns packed, sample data delta-coded.
#include "tools/forge/audio_xm_writer.h"

#include <cmath>
#include <stdexcept>

#include "tools/forge/byte_writer.h"

namespace forge {

namespace {

// Turns a module model into XM bytes, appended strictly in layout order, so moving a write shifts
// what follows it. WriteXm writes the header and order table, then the patterns through PackCell,
// then the instruments, whose sample header and data follow directly. Broken limits throw, so no
// partial module is returned. XmTuning stands apart: its pair is meant for an instrument's
// relative note and finetune. The 276 is the 4-byte size field, eight 16-bit fields and 256 order
// bytes.
constexpr int HeaderSize = 276;     // counted from the header-size field itself
// Must equal the bytes WriteInstrument writes from this size field through its last 22 zeros.
constexpr int InstrumentSize = 263;
constexpr int SampleHeaderSize = 40;

// Longer text is cut and shorter text padded with zeros, so the field width holds; text that fills
// the field has no terminator.
void Text(TByteWriter& w, const std::string& text, size_t size) {
  for (size_t k = 0; k < size; ++k) w.Byte(k < text.size() ? static_cast<unsigned char>(text[k]) : 0);
}

void UInt32(TByteWriter& w, uint32_t v) {
  w.UInt16(static_cast<int>(v & 0xFFFF));
  w.UInt16(static_cast<int>(v >> 16));
}

void PackCell(TByteWriter& w, const TXmCell& c) {
  // The high bit marks a packed cell, and the low bits say which bytes follow. Note 49 with
  // instrument 1 and nothing else becomes 0x83, 49, 1; an empty cell is just 0x80.
  int flags = 0x80;
  if (c.Note) flags |= 1;
  if (c.Instrument) flags |= 2;
  if (c.Volume >= 0) flags |= 4;
  if (c.Effect) flags |= 8;
  if (c.Param) flags |= 16;
  w.Byte(flags);
  if (c.Note) w.Byte(c.Note);
  if (c.Instrument) w.Byte(c.Instrument);
  // Volumes are stored from 0x10 to 0x50, so an explicit 0 differs from no volume at all.
  if (c.Volume >= 0) w.Byte(0x10 + (c.Volume > 64 ? 64 : c.Volume));
  if (c.Effect) w.Byte(c.Effect);
  if (c.Param) w.Byte(c.Param);
}

void WriteInstrument(TByteWriter& w, const TXmInstrument& in) {
  if (in.Envelope.size() > 12) throw std::runtime_error(in.Name + ": an envelope has at most 12 points");
  UInt32(w, InstrumentSize);
  Text(w, in.Name, 22);
  w.Byte(0);
  w.UInt16(1);
  UInt32(w, SampleHeaderSize);
  w.Zeros(96);  // every note plays sample 0
  for (size_t k = 0; k < 12; ++k) {
    w.UInt16(k < in.Envelope.size() ? in.Envelope[k].first : 0);
    w.UInt16(k < in.Envelope.size() ? in.Envelope[k].second : 0);
  }
  w.Zeros(48);  // no panning envelope
  w.Byte(static_cast<int>(in.Envelope.size()));
  w.Byte(0);
  w.Byte(in.SustainPoint < 0 ? 0 : in.SustainPoint);
  w.Zeros(2);  // volume loop start and end
  w.Zeros(3);  // panning sustain and loop
  // Bit 1 turns the envelope on and bit 2 its sustain point, so both together give 3; without
  // points the sustain setting is ignored.
  w.Byte(in.Envelope.empty() ? 0 : (1 | (in.SustainPoint >= 0 ? 2 : 0)));
  w.Byte(0);
  w.Byte(0);  // sine vibrato
  w.Byte(in.VibratoSweep);
  w.Byte(in.VibratoDepth);
  w.Byte(in.VibratoRate);
  w.UInt16(in.Fadeout);
  w.Zeros(22);

  // The model counts 16-bit frames but the layout counts bytes, hence the doubling.
  UInt32(w, static_cast<uint32_t>(in.Data.size() * 2));
  UInt32(w, static_cast<uint32_t>(in.LoopStart * 2));
  UInt32(w, static_cast<uint32_t>(in.LoopLength * 2));
  w.Byte(in.Volume);
  w.Byte(static_cast<uint8_t>(static_cast<int8_t>(in.Finetune)));
  // 0x10 marks 16-bit data, and 1 a forward loop.
  w.Byte((in.LoopLength > 0 ? 1 : 0) | 0x10);
  w.Byte(in.Panning);
  w.Byte(static_cast<uint8_t>(static_cast<int8_t>(in.RelativeNote)));
  w.Byte(0);
  Text(w, in.Name, 22);
  int16_t previous = 0;
  for (int16_t v : in.Data) {
    // Differences wrap to 16 bits, and a player's wrapping sum undoes it: -30000 to 30000 is
    // stored as -5536.
    w.UInt16(static_cast<uint16_t>(static_cast<int16_t>(v - previous)));
    previous = v;
  }
}

}  // namespace

std::pair<int, int> XmTuning(double sampleHz, int rate, double c4Hz) {
  // On C-4 a sample plays at 8363 Hz times 2^((relative + finetune/128) / 12).
  const double semitones = 12.0 * std::log2(c4Hz * rate / (8363.0 * sampleHz));
  // Rounding the total once, in 1/128 semitones, keeps both parts consistent. A 44100 Hz sample
  // already at the wanted pitch gives 3684 units: relative 28, finetune 100.
  const int units = static_cast<int>(std::lround(semitones * 128));
  int relative = units / 128;
  int fine = units - relative * 128;
  if (fine > 127) {
    ++relative;
    fine -= 128;
  }
  if (fine < -128) {
    --relative;
    fine += 128;
  }
  return {relative, fine};
}

std::vector<uint8_t> WriteXm(const TXmModule& m) {
  if (m.Channels < 2 || m.Channels > 32 || m.Channels % 2) throw std::runtime_error(m.Name + ": XM wants 2 to 32 channels, an even count");
  if (m.Orders.empty() || m.Orders.size() > 256) throw std::runtime_error(m.Name + ": 1 to 256 orders");
  if (m.Patterns.size() > 256 || m.Instruments.size() > 128) throw std::runtime_error(m.Name + ": too many patterns or instruments");
  TByteWriter w;
  Text(w, "Extended Module: ", 17);
  Text(w, m.Name, 20);
  w.Byte(0x1A);
  Text(w, "forge", 20);
  w.UInt16(0x0104);
  UInt32(w, HeaderSize);
  w.UInt16(static_cast<int>(m.Orders.size()));
  w.UInt16(m.Restart);
  w.UInt16(m.Channels);
  w.UInt16(static_cast<int>(m.Patterns.size()));
  w.UInt16(static_cast<int>(m.Instruments.size()));
  w.UInt16(1);  // linear frequencies
  w.UInt16(m.Speed);
  w.UInt16(m.Bpm);
  // The table always fills 256 bytes, with zeros past the last order.
  for (size_t k = 0; k < 256; ++k) {
    if (k < m.Orders.size() && (m.Orders[k] < 0 || m.Orders[k] >= static_cast<int>(m.Patterns.size())))
      throw std::runtime_error(m.Name + ": order " + std::to_string(k) + " names no pattern");
    w.Byte(k < m.Orders.size() ? m.Orders[k] : 0);
  }
  for (const TXmPattern& p : m.Patterns) {
    // Packed cells carry no row or channel marks, so their count alone places them.
    if (p.Rows < 1 || p.Rows > 256 || p.Cells.size() != static_cast<size_t>(p.Rows * m.Channels))
      throw std::runtime_error(m.Name + ": a pattern's cells do not fill its rows");
    // Packed separately because the size comes before the data and must fit 16 bits.
    TByteWriter packed;
    for (const TXmCell& c : p.Cells) PackCell(packed, c);
    if (packed.Bytes().size() > 0xFFFF) throw std::runtime_error(m.Name + ": a pattern packs to over 64 KiB");
    // The pattern header's own length: 4 + 1 + 2 + 2 bytes.
    UInt32(w, 9);
    w.Byte(0);
    w.UInt16(p.Rows);
    w.UInt16(static_cast<int>(packed.Bytes().size()));
    for (uint8_t b : packed.Bytes()) w.Byte(b);
  }
  for (const TXmInstrument& in : m.Instruments) WriteInstrument(w, in);
  return w.Bytes();
}

}  // namespace forge
