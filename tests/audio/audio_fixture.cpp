// audio_fixture.cpp: the test sounds and the measures.
#include "tests/audio/audio_fixture.h"

#include <cmath>

#include "audio/audio_format.h"
#include "tools/forge/audio_ogg_writer.h"
#include "tools/forge/audio_xm_writer.h"

namespace bftest {

// Sounds of known pitch and level are generated here as raw floats, Ogg bytes or an XM module, and
// rendered output is measured to see whether they came through. The generators and the tone music
// share the same sine arithmetic. Both measures read the left channel of interleaved stereo and
// take their window in milliseconds from the start of the buffer.
constexpr double Pi = 3.14159265358979323846;

// Resetting the phase makes an order start at a zero crossing, whatever was played before.
void TToneMusic::SeekOrder(int order) {
  Order = order;
  Phase = 0;
}

void TToneMusic::Render(float* stereo, int frames) {
  // This is the phase advance per frame; order 12 doubles 440 Hz to 880 Hz.
  const double step = 2 * Pi * 440.0 * std::pow(2.0, Order / 12.0) / bf::MixRate;
  for (int f = 0; f < frames; ++f) {
    const auto v = static_cast<float>(0.5 * std::sin(Phase));
    stereo[2 * f] = stereo[2 * f + 1] = v;
    Phase += step;
  }
  // Wrapping keeps the phase small without a jump, so consecutive calls join smoothly.
  Phase = std::fmod(Phase, 2 * Pi);
}

std::vector<float> Sine(double hz, double amplitude, int ms, int rate) {
  // The product is widened before the division so that long sounds do not overflow int; 500 ms at
  // 22050 Hz gives 11025 values.
  std::vector<float> out(static_cast<size_t>(static_cast<long long>(ms) * rate / 1000));
  for (size_t k = 0; k < out.size(); ++k) out[k] = static_cast<float>(amplitude * std::sin(2 * Pi * hz * static_cast<double>(k) / rate));
  return out;
}

std::vector<uint8_t> OggOf(const std::vector<float>& pcm, int channels, int rate) {
  return forge::EncodeOggVorbis(pcm, channels, rate, 1234);
}

std::vector<uint8_t> ToneXm(int orders) {
  forge::TXmModule m;
  m.Name = "tones";
  m.Channels = 2;
  // One cycle of 100 frames, looped: a clean 441 Hz tone tuned to sound 261.63 Hz on C-4.
  forge::TXmInstrument sine;
  sine.Name = "sine";
  for (int k = 0; k < 100; ++k) sine.Data.push_back(static_cast<int16_t>(std::lround(16000 * std::sin(2 * Pi * k / 100))));
  sine.LoopStart = 0;
  sine.LoopLength = 100;
  const auto [relative, fine] = forge::XmTuning(441.0, 44100, 261.6256);
  sine.RelativeNote = relative;
  sine.Finetune = fine;
  m.Instruments.push_back(sine);
  for (int k = 0; k < orders; ++k) {
    forge::TXmPattern p;
    p.Rows = 16;
    p.Cells.resize(static_cast<size_t>(p.Rows * m.Channels));
    // A single note starts the pattern and the looped sample sustains it; pattern k sounds k
    // semitones above C-4.
    p.Cells[0] = {forge::XmNoteC4 + k, 1, 64, 0, 0};
    m.Patterns.push_back(p);
    m.Orders.push_back(k);
  }
  return forge::WriteXm(m);
}

std::vector<float> RenderMs(bf::TAudioMixer& mixer, int ms) {
  std::vector<float> out(static_cast<size_t>(bf::FramesForMs(ms)) * 2);
  mixer.Render(out.data(), bf::FramesForMs(ms));
  return out;
}

double RmsAt(const std::vector<float>& stereo, double fromMs, double lengthMs) {
  const auto from = static_cast<size_t>(fromMs * bf::MixRate / 1000);
  const auto count = static_cast<size_t>(lengthMs * bf::MixRate / 1000);
  double sum = 0;
  for (size_t f = from; f < from + count && 2 * f < stereo.size(); ++f) sum += double(stereo[2 * f]) * stereo[2 * f];
  // The divisor is the full window, so any part beyond the end of the buffer counts as silence.
  return std::sqrt(sum / static_cast<double>(count));
}

double FrequencyAt(const std::vector<float>& stereo, double fromMs, double lengthMs) {
  const auto from = static_cast<size_t>(fromMs * bf::MixRate / 1000);
  const auto to = from + static_cast<size_t>(lengthMs * bf::MixRate / 1000);
  // From the first rising crossing to the last one, with the crossing points interpolated.
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t f = from + 1; f < to && 2 * f < stereo.size(); ++f) {
    const float a = stereo[2 * (f - 1)], b = stereo[2 * f];
    if (a < 0 && b >= 0) {
      // The line between the two frames is solved for zero: a = -0.1 and b = 0.3 put the crossing
      // a quarter of a frame after f - 1.
      const double at = static_cast<double>(f - 1) + a / (a - b);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  // One crossing bounds no full period, so silence or too short a window gives 0.
  if (crossings < 2) return 0;
  // 101 crossings span 100 periods; over 8820 frames at 44100 Hz that is 500 Hz.
  return (crossings - 1) * bf::MixRate / (last - first);
}

}  // namespace bftest
