// ogg_sample.h: an OGG Vorbis sample decoded once, from bytes in memory, into float frames at the
// mix rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bf {

struct TDecodedSample {
  int Channels = 1;         // 1 or 2; a mono sample is played on both sides
  std::vector<float> Data;  // interleaved, at MixRate
  size_t Frames() const { return Channels > 0 ? Data.size() / static_cast<size_t>(Channels) : 0; }
};

// Decodes the whole stream, resampling linearly to MixRate when its rate differs. Bad or
// oversized input (see audio_format.h) gives false with `error`; nothing throws.
bool DecodeOggSample(const uint8_t* bytes, size_t size, TDecodedSample& sample, std::string& error);

struct TOggJob {
  std::vector<uint8_t> Bytes;
  TDecodedSample Sample;
  std::string Error;
  bool Ok = false;
};

// Decodes every job, a few at once on threads of their own, since start-up waits for all of them.
// Once the decoded samples together pass `byteBudget`, further results are dropped with an error
// ("over budget"), which bounds the memory a hostile archive can take.
void DecodeOggSamples(std::vector<TOggJob>& jobs, size_t byteBudget);

}  // namespace bf
