// audio_music.cpp: instruments, then the patterns of each order: bass, a pad of the chord, a bell
// arpeggio, a melody from a seeded phrase generator, and soft drums where the description asks.
#include "tools/forge/audio_music.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/helpers.h"
#include "base/text_lines.h"
#include "tools/forge/audio_synth.h"

namespace forge {

namespace {

using namespace synth;

// Turns a short text description into a tracker module. ParseMusicDescription reads the lines into
// a TMusicDescription and checks it; ComposeModule then builds the instruments as 16-bit samples
// and asks one TComposer for a pattern per order. Pattern lays down the harmony, then the melody,
// then the drums, each in channels of its own. The composer's noise generator and its current
// melody step carry over from one pattern to the next, so the order of the calls and the number of
// random draws decide the notes.
constexpr int Rows = 64;
constexpr int Channels = 8;
enum TChannel { ChBass, ChPad1, ChPad2, ChPad3, ChArp, ChLead, ChKick, ChShaker };
// XM counts instruments from 1, as 0 in a cell means none. The list in ComposeModule must keep
// this order.
enum TInstrument { InPad = 1, InBass, InBell, InFlute, InPluck, InKick, InShaker };

// Loops hold whole cycles of a 100-frame period (441 Hz), so they repeat without a seam.
constexpr int Period = 100;
constexpr double LoopHz = double(Rate) / Period;
constexpr double C4Hz = 261.6256;

// The phase comes from an integer period, so it repeats exactly after `period` frames. PolyBlep
// rounds off the jump at the wrap, which would otherwise alias.
double SawAt(size_t k, int period) {
  const double t = static_cast<double>(k % static_cast<size_t>(period)) / period;
  return 2 * t - 1 - PolyBlep(t, 1.0 / period);
}

// Scales the loudest sample to `peak` of full range: 0.7 gives about 22937. Silence takes a scale
// of 0 instead of dividing by zero. `peak` must not exceed 1, or the cast to 16 bits would
// overflow.
std::vector<int16_t> ToPcm16(const TBuffer& pcm, double peak) {
  float max = 0;
  for (float v : pcm) max = std::max(max, std::fabs(v));
  std::vector<int16_t> out;
  out.reserve(pcm.size());
  const double scale = max > 0 ? peak * 32767 / max : 0;
  for (float v : pcm) out.push_back(static_cast<int16_t>(std::lround(v * scale)));
  return out;
}

// `sampleHz` is the pitch the samples have when played at Rate, and the tuning is worked out from
// it against C4. The drums pass C4Hz itself and are triggered at XmNoteC4.
TXmInstrument Tuned(const std::string& name, const TBuffer& pcm, double peak, double sampleHz) {
  TXmInstrument in;
  in.Name = name;
  in.Data = ToPcm16(pcm, peak);
  const auto [relative, fine] = XmTuning(sampleHz, Rate, C4Hz);
  in.RelativeNote = relative;
  in.Finetune = fine;
  return in;
}

// A warm pad: two saws a little apart (periods 100 and 101 beat slowly) and a sine below,
// low-passed. The filter runs over three loops and the last one is kept, already settled.
TXmInstrument Pad() {
  // 100 x 101 = 10100 frames hold 101 cycles of the first saw and 100 of the second, so both are
  // back at phase 0 together. A shorter loop would click where it wraps.
  const size_t loop = static_cast<size_t>(Period) * (Period + 1);
  TBuffer pcm(3 * loop);
  TBiquad low = TBiquad::LowPass(1500, 0.6);
  for (size_t k = 0; k < pcm.size(); ++k) {
    const double sub = std::sin(2 * Pi * static_cast<double>(k % Period) / Period);
    pcm[k] = low.Process(static_cast<float>(0.5 * SawAt(k, Period) + 0.5 * SawAt(k, Period + 1) + 0.6 * sub));
  }
  TXmInstrument in = Tuned("pad", TBuffer(pcm.end() - static_cast<std::ptrdiff_t>(loop), pcm.end()), 0.7, LoopHz);
  in.LoopStart = 0;
  in.LoopLength = loop;
  in.Envelope = {{0, 0}, {12, 64}, {40, 52}};
  in.SustainPoint = 2;
  in.Fadeout = 300;
  return in;
}

// A round bass: a sine with a little triangle, fading like a plucked string.
TXmInstrument Bass() {
  // One cycle is enough for a loop. The triangle runs from -1 up to 1 at the half and back to -1,
  // so its ends meet.
  TBuffer pcm(Period);
  for (int k = 0; k < Period; ++k) {
    const double t = static_cast<double>(k) / Period;
    pcm[static_cast<size_t>(k)] = static_cast<float>(std::sin(2 * Pi * t) + 0.25 * (t < 0.5 ? 4 * t - 1 : 3 - 4 * t));
  }
  TXmInstrument in = Tuned("bass", pcm, 0.9, LoopHz);
  in.LoopLength = Period;
  // No sustain point is set, so the level goes on falling while the note is held.
  in.Envelope = {{0, 0}, {1, 64}, {12, 44}, {60, 26}, {160, 12}};
  in.Fadeout = 800;
  return in;
}

TXmInstrument BellVoice() {
  const TBuffer pcm = Bell(LoopHz, 1.4, {{1, 1, 0.5}, {2.76, 0.3, 0.2}, {5.4, 0.1, 0.08}, {0.5, 0.15, 0.6}});
  return Tuned("bell", pcm, 0.8, LoopHz);
}

// A soft flute: a sine with a touch of its second and third harmonics, a gentle vibrato.
TXmInstrument Flute() {
  TBuffer pcm(Period);
  for (int k = 0; k < Period; ++k) {
    const double p = 2 * Pi * k / Period;
    // The harmonics are whole multiples of the base, so each one also ends its cycle at the loop's
    // end.
    pcm[static_cast<size_t>(k)] = static_cast<float>(std::sin(p) + 0.18 * std::sin(2 * p + 0.5) + 0.06 * std::sin(3 * p));
  }
  TXmInstrument in = Tuned("flute", pcm, 0.75, LoopHz);
  in.LoopLength = Period;
  in.Envelope = {{0, 0}, {5, 64}, {20, 54}};
  in.SustainPoint = 2;
  in.Fadeout = 900;
  in.VibratoSweep = 24;
  in.VibratoDepth = 3;
  in.VibratoRate = 12;
  return in;
}

TXmInstrument PluckVoice() {
  TNoise noise(Fnv1a("pluck"));
  TBuffer pcm = Pluck(LoopHz, 1.2, 0.5, noise);
  // Tuned from the period rounded to whole frames, not from LoopHz. Here 44100 / 441 is exactly
  // 100, so the two agree; with a LoopHz of 440 the period would still round to 100 and the tuning
  // stay at 441 Hz.
  return Tuned("pluck", pcm, 0.8, double(Rate) / std::lround(Rate / LoopHz));
}

TXmInstrument Kick() {
  TBuffer pcm(Frames(0.3));
  TOsc osc(TWave::Sine);
  for (size_t k = 0; k < pcm.size(); ++k) {
    const double t = static_cast<double>(k) / Rate;
    // The pitch drops from 135 Hz towards 45 Hz: after 0.04 s it is at about 78 Hz.
    pcm[k] = static_cast<float>(osc.Next(45 + 90 * std::exp(-t / 0.04)) * Strike(t, 0.002, 0.09));
  }
  return Tuned("kick", pcm, 0.8, C4Hz);
}

TXmInstrument Shaker() {
  TNoise noise(Fnv1a("shaker"));
  TBuffer pcm(Frames(0.07));
  TBiquad high = TBiquad::HighPass(6000);
  for (size_t k = 0; k < pcm.size(); ++k)
    pcm[k] = static_cast<float>(high.Process(noise.Next()) * Adsr(static_cast<double>(k) / Rate, 0.01, 0.02, 0.4, 0.03, 0.03));
  return Tuned("shaker", pcm, 0.5, C4Hz);
}

struct TChord {
  int Degree = 0;  // from 0
  bool Seventh = false;
};

// "5" gives degree 4 without a seventh and "57" the same degree with it. A lone "7" is the seventh
// degree, not a seventh chord.
TChord ParseChord(const std::string& word, const std::string& where) {
  TChord c;
  if (word.empty() || word[0] < '1' || word[0] > '7' || (word.size() > 1 && word.substr(1) != "7"))
    throw std::runtime_error(where + ": a chord is a scale degree 1 to 7, with 7 after it for a seventh: " + word);
  c.Degree = word[0] - '1';
  c.Seventh = word.size() > 1;
  return c;
}

class TComposer {
 public:
  // D is a reference, so the description must outlive the composer. A seed of 0 is replaced by 1.
  TComposer(const TMusicDescription& d) : D(d), Noise(d.Seed ? d.Seed : 1) {}

  // The XM note of scale step `step` (0 = the tonic of the melody's octave) moved by octaves.
  int Note(int step, int octave = 0) const {
    const int n = static_cast<int>(D.Scale.size());
    // Rounds down for negative steps too, so that the scale index stays within 0 to n - 1. With
    // seven notes, step -1 gives octave -1 and index 6: in C major at key 49 that is 49 - 12 + 11
    // = 48.
    const int o = (step >= 0 ? step / n : -((-step + n - 1) / n));
    return D.Key + 12 * (o + octave) + D.Scale[static_cast<size_t>(step - o * n)];
  }

  TXmPattern Pattern(const std::vector<TChord>& chords) {
    TXmPattern p;
    p.Rows = Rows;
    p.Cells.assign(static_cast<size_t>(Rows * Channels), {});
    // Needs at least one chord and a count that divides 64, which the parser checks. Four chords
    // get 16 rows each.
    const int length = Rows / static_cast<int>(chords.size());
    for (size_t c = 0; c < chords.size(); ++c) {
      const int start = static_cast<int>(c) * length;
      Harmony(p, chords[c], start, length);
    }
    Melody(p, chords, length);
    if (D.Drums) Drums(p);
    return p;
  }

 private:
  TXmCell& At(TXmPattern& p, int row, int channel) { return p.Cells[static_cast<size_t>(row * Channels + channel)]; }

  void Harmony(TXmPattern& p, const TChord& chord, int start, int length) {
    const int root = chord.Degree;
    At(p, start, ChBass) = {Note(root, -2), InBass, 60, 0, 0};
    // The bass fills in only where the chord lasts long enough: a 32-row chord has the root on row
    // 0, the fifth on 16 and the root an octave higher on 24; a 16-row chord has just rows 0 and
    // 8.
    if (length >= 16) At(p, start + length / 2, ChBass) = {Note(root + 4, -2), InBass, 44, 0, 0};
    if (length >= 32) {
      At(p, start + length / 4 + length / 2, ChBass) = {Note(root, -1), InBass, 36, 0, 0};
    }
    // The seventh takes the place of the fifth, so the pad still fits its three channels.
    const int top = chord.Seventh ? root + 6 : root + 4;
    At(p, start, ChPad1) = {Note(root, -1), InPad, 30, 0, 0};
    At(p, start, ChPad2) = {Note(root + 2, -1), InPad, 28, 0, 0};
    At(p, start, ChPad3) = {Note(top, -1), InPad, 26, 0, 0};
    // The bell walks the chord upwards and back, softly, a note a beat (two in drummed tracks).
    const int step = D.Drums ? 2 : 4;
    // Scale steps above the root: third, fifth, octave, tenth and back. The walk restarts with
    // each chord, so a 16-row chord without drums hears only the first four.
    static const int Walk[8] = {0, 2, 4, 7, 9, 7, 4, 2};
    for (int r = 0, k = 0; r < length; r += step, ++k) {
      const int tone = root + Walk[k % 8];
      At(p, start + r, ChArp) = {Note(tone, 0), InBell, (r % 16 == 0) ? 38 : 28, 0, 0};
    }
  }

  // Bars of 16 rows: a rhythm from a small book, pitches that move by steps, chord tones on the
  // strong rows, a rest now and then, and a long note to end the order.
  void Melody(TXmPattern& p, const std::vector<TChord>& chords, int chordLength) {
    static const std::vector<std::vector<int>> Rhythms = {
        {0, 4, 8, 12}, {0, 6, 8, 12}, {0, 8, 10, 12}, {0, 4, 6, 8}, {0, 12}, {0, 3, 4, 8, 12}, {0, 8}};
    const int instrument = D.Lead == "pluck" ? InPluck : D.Lead == "bell" ? InBell : InFlute;
    for (int bar = 0; bar < Rows / 16; ++bar) {
      const bool last = bar == Rows / 16 - 1;
      // The last bar is never a rest and makes no draw here or for its rhythm. Changing how many
      // numbers are drawn changes the melody from that point on.
      if (!last && static_cast<int>(Noise.NextBits() % 100) < D.Rest) continue;
      const std::vector<int>& rhythm = last ? Rhythms[6] : Rhythms[Noise.NextBits() % Rhythms.size()];
      for (size_t k = 0; k < rhythm.size(); ++k) {
        const int row = bar * 16 + rhythm[k];
        const TChord& chord = chords[static_cast<size_t>(row / chordLength)];
        const int move = static_cast<int>(Noise.NextBits() % 5) - 2;
        // The line moves by at most two steps and stays within 0 to 9, the tonic up to the tenth.
        Step = std::clamp(Step + move, 0, 9);
        // Rows 0 and 8 of a bar snap to the chord. The snapped value is kept, so the next move
        // starts from it.
        if (rhythm[k] % 8 == 0) Step = NearestChordTone(Step, chord);
        At(p, row, ChLead) = {Note(Step, 0), instrument, rhythm[k] == 0 ? 50 : 44, 0, 0};
        const int end = k + 1 < rhythm.size() ? bar * 16 + rhythm[k + 1] : bar * 16 + 16;
        // The flute is looped and would sound until the next note, so it is released a row before
        // it. A note on row 0 with the next on row 6 gets its key-off on row 5. Gaps of three rows
        // or fewer get none, nor does the note that reaches the pattern's end.
        if (instrument == InFlute && end - row > 3 && end < Rows) At(p, end - 1, ChLead) = {XmKeyOff, 0, -1, 0, 0};
      }
    }
  }

  // Tones are tried from low to high and only a strictly nearer one wins, so a tie goes to the
  // lower. For degree 4 and step 5, both 4 and 6 are one step away and 4 is returned. The seventh
  // is not counted as a chord tone.
  int NearestChordTone(int step, const TChord& chord) const {
    int best = step, distance = 99;
    for (int base = -7; base <= 14; base += 7)
      for (int t : {0, 2, 4}) {
        const int s = chord.Degree + t + base;
        if (s >= 0 && s <= 9 && std::abs(s - step) < distance) {
          best = s;
          distance = std::abs(s - step);
        }
      }
    return best;
  }

  void Drums(TXmPattern& p) {
    for (int r = 0; r < Rows; r += 8) At(p, r, ChKick) = {XmNoteC4, InKick, r % 16 == 0 ? 44 : 32, 0, 0};
    // The two shaker loops use rows 4, 12, 20 and 2, 10, 18 and so on, so they never overwrite
    // each other in their shared channel.
    for (int r = 4; r < Rows; r += 8) At(p, r, ChShaker) = {XmNoteC4, InShaker, 22, 0, 0};
    for (int r = 2; r < Rows; r += 8) At(p, r, ChShaker) = {XmNoteC4, InShaker, 10, 0, 0};
  }

  const TMusicDescription& D;
  TNoise Noise;
  int Step = 4;
};

}  // namespace

TMusicDescription ParseMusicDescription(const std::string& text, const std::string& source) {
  TMusicDescription d;
  int lineNumber = 0;
  for (const std::string& raw : bf::SplitLines(text)) {
    ++lineNumber;
    // Anything after '#' is dropped; without one, find gives npos and the whole line is kept.
    const std::string line = bf::Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    const std::string where = source + ":" + std::to_string(lineNumber);
    const std::string key = bf::WordAt(line, 1);
    const int words = bf::WordCount(line);
    const std::string value = words >= 2 ? bf::WordAt(line, 2) : "";
    if (key == "name") {
      d.Name = value;
    } else if (key == "bpm") {
      d.Bpm = bf::StrToIntOrZero(value);
    } else if (key == "key") {
      d.Key = bf::StrToIntOrZero(value);
    } else if (key == "seed") {
      d.Seed = static_cast<uint32_t>(bf::StrToIntOrZero(value));
    } else if (key == "drums") {
      d.Drums = value == "on";
    } else if (key == "lead") {
      d.Lead = value;
    } else if (key == "rest") {
      d.Rest = bf::StrToIntOrZero(value);
    } else if (key == "scale") {
      if (value == "major") d.Scale = {0, 2, 4, 5, 7, 9, 11};
      else if (value == "minor") d.Scale = {0, 2, 3, 5, 7, 8, 10};
      else if (value == "dorian") d.Scale = {0, 2, 3, 5, 7, 9, 10};
      else if (value == "mixolydian") d.Scale = {0, 2, 4, 5, 7, 9, 10};
      else throw std::runtime_error(where + ": unknown scale " + value);
    } else if (key == "order") {
      std::vector<std::string> chords;
      for (int w = 2; w <= words; ++w) {
        chords.push_back(bf::WordAt(line, w));
        // The result is thrown away: the call is made here so that a bad chord is reported with
        // its line number. ComposeModule parses the words again.
        ParseChord(chords.back(), where);
      }
      if (chords.empty() || Rows % static_cast<int>(chords.size()) != 0)
        throw std::runtime_error(where + ": an order holds 1, 2 or 4 chords");
      d.Orders.push_back(chords);
    } else {
      throw std::runtime_error(where + ": unknown line " + key);
    }
  }
  // These checks wait until the whole text is read, so the lines may come in any order. The size
  // test comes first because size() - 4 would wrap round on a shorter name.
  if (d.Name.size() < 4 || d.Name.compare(d.Name.size() - 4, 4, ".mo3") != 0)
    throw std::runtime_error(source + ": the name of a music ends in .mo3");
  if (d.Orders.empty()) throw std::runtime_error(source + ": a music needs orders");
  if (d.Scale.empty()) throw std::runtime_error(source + ": no scale");
  if (d.Bpm < 32 || d.Bpm > 255) throw std::runtime_error(source + ": bpm is 32 to 255");
  if (d.Key < 25 || d.Key > 72) throw std::runtime_error(source + ": key is an XM note from 25 to 72");
  if (d.Lead != "flute" && d.Lead != "pluck" && d.Lead != "bell") throw std::runtime_error(source + ": lead is flute, pluck or bell");
  return d;
}

TXmModule ComposeModule(const TMusicDescription& d) {
  TXmModule m;
  m.Name = d.Name.substr(0, d.Name.size() - 4);
  m.Channels = Channels;
  m.Speed = 6;
  m.Bpm = d.Bpm;
  // Same order as TInstrument, whose values start at 1; that is why the panning below subtracts 1.
  m.Instruments = {Pad(), Bass(), BellVoice(), Flute(), PluckVoice(), Kick(), Shaker()};
  // One composer serves all orders, so the melody carries on from pattern to pattern and equal
  // chord lines can still get different tunes.
  TComposer composer(d);
  for (const std::vector<std::string>& order : d.Orders) {
    std::vector<TChord> chords;
    for (const std::string& word : order) chords.push_back(ParseChord(word, d.Name));
    // The pattern's index is taken before the pattern is added. No pattern is shared between
    // orders.
    m.Orders.push_back(static_cast<int>(m.Patterns.size()));
    m.Patterns.push_back(composer.Pattern(chords));
  }
  // Pan the voices apart a little: the bell left of centre, the lead right.
  m.Instruments[InBell - 1].Panning = 96;
  m.Instruments[InFlute - 1].Panning = 150;
  m.Instruments[InPluck - 1].Panning = 150;
  return m;
}

}  // namespace forge
