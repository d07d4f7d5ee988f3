// audio_fixture.h: small sounds and modules made in the test, a tone source whose pitch tells its
// order, and the measures the audio tests read rendered frames with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/music_source.h"

namespace bftest {

// A sine of amplitude 0.5 at 440 Hz x 2^(order / 12): the pitch says which order plays.
class TToneMusic : public bf::IMusicSource {
 public:
  explicit TToneMusic(int orders) : Orders(orders) {}
  int OrderCount() const override { return Orders; }
  void SeekOrder(int order) override;
  void Render(float* stereo, int frames) override;
  int Order = 0;

 private:
  int Orders;
  double Phase = 0;
};

// Mono float PCM of a sine at `hz` with `amplitude`, `ms` long, at `rate`.
std::vector<float> Sine(double hz, double amplitude, int ms, int rate = 44100);
// An OGG Vorbis member of that PCM (channels interleaved).
std::vector<uint8_t> OggOf(const std::vector<float>& pcm, int channels = 1, int rate = 44100);
// An XM module of `orders` orders in which order k plays a sine on note C-4 + k (261.6 Hz x
// 2^(k / 12)), one pattern per order.
std::vector<uint8_t> ToneXm(int orders);

// `ms` of the mixer's output, interleaved stereo.
std::vector<float> RenderMs(bf::TAudioMixer& mixer, int ms);
// RMS of the left channel over [fromMs, fromMs + lengthMs).
double RmsAt(const std::vector<float>& stereo, double fromMs, double lengthMs);
// Frequency from the left channel's rising zero crossings over [fromMs, fromMs + lengthMs).
double FrequencyAt(const std::vector<float>& stereo, double fromMs, double lengthMs);

}  // namespace bftest
