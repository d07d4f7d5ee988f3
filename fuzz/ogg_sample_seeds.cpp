// ogg_sample_seeds.cpp: seeds for the OGG sample target, from the content builder's own encoder.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/seed_writer.h"
#include "tools/forge/audio_ogg_writer.h"

namespace {

// Builds a quiet tone with samples interleaved by channel, as k runs outside c. Channel c advances
// by 0.05 * (c + 1) a frame, so the second channel sounds at twice the pitch of the first and a
// swap of channels would show.
std::string Ogg(int channels, int rate, double seconds, uint32_t serial) {
  std::vector<float> pcm;
  const auto frames = static_cast<size_t>(seconds * rate);
  for (size_t k = 0; k < frames; ++k)
    for (int c = 0; c < channels; ++c) pcm.push_back(static_cast<float>(0.5 * std::sin(0.05 * static_cast<double>(k) * (c + 1))));
  const std::vector<uint8_t> bytes = forge::EncodeOggVorbis(pcm, channels, rate, serial);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  bffuzz::WriteSeed(dir, "mono", Ogg(1, 44100, 0.1, 1));
  bffuzz::WriteSeed(dir, "stereo_22050", Ogg(2, 22050, 0.1, 2));
  // Zero seconds gives zero frames, so the encoder receives no samples.
  bffuzz::WriteSeed(dir, "empty", Ogg(1, 8000, 0, 3));
  return 0;
}
