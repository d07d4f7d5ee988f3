// audio_xm_writer.h: tracker modules in the XM layout (version 1.04, linear frequencies), one
// sample per instrument, written from a small model of orders, patterns and instruments.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace forge {

inline constexpr int XmNoteC4 = 49;  // XM notes run 1 (C-0) to 96; 97 releases the key
inline constexpr int XmKeyOff = 97;

struct TXmCell {
  int Note = 0;        // 0: none
  int Instrument = 0;  // 1-based, 0: none
  int Volume = -1;     // 0-64, -1: the sample's own
  int Effect = 0;
  int Param = 0;
};

struct TXmPattern {
  int Rows = 64;
  std::vector<TXmCell> Cells;  // Rows x channels, row by row
};

struct TXmInstrument {
  std::string Name;
  std::vector<int16_t> Data;  // 16-bit mono
  size_t LoopStart = 0;       // frames
  size_t LoopLength = 0;      // frames; 0: no loop
  int Volume = 64;
  int Panning = 128;
  // The pitch heard on C-4 is the sample's own pitch shifted by these.
  int RelativeNote = 0;
  int Finetune = 0;  // 1/128 semitone
  std::vector<std::pair<int, int>> Envelope;  // (tick, 0-64) points of the volume envelope; empty: none
  int SustainPoint = -1;
  int Fadeout = 0;
  // The instrument's own vibrato: sine, sweep in ticks, depth and rate in the layout's units.
  int VibratoSweep = 0;
  int VibratoDepth = 0;
  int VibratoRate = 0;
};

struct TXmModule {
  std::string Name;
  int Channels = 8;  // even
  int Speed = 6;     // ticks per row
  int Bpm = 125;
  int Restart = 0;
  std::vector<int> Orders;
  std::vector<TXmPattern> Patterns;
  std::vector<TXmInstrument> Instruments;
};

// The relative note and finetune that make a sample at `rate` Hz whose tone is `sampleHz` sound
// `c4Hz` on C-4.
std::pair<int, int> XmTuning(double sampleHz, int rate, double c4Hz);

// Throws std::runtime_error when the model breaks a limit of the layout.
std::vector<uint8_t> WriteXm(const TXmModule& module);

}  // namespace forge
