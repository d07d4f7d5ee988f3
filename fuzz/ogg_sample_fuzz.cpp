// ogg_sample_fuzz.cpp: any bytes through the OGG sample loader and its memory callbacks.
#include <cmath>
#include <cstdint>
#include <string>

#include "audio/audio_format.h"
#include "audio/ogg_sample.h"
#include "fuzz/fuzz_check.h"

// libvorbisfile 1.3.7 loses 8 bytes on some damaged streams whose open fails, inside its own
// header reader; that is its matter, and ours is everything else.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bf::TDecodedSample sample;
  std::string error;
  if (!bf::DecodeOggSample(data, size, sample, error)) {
    FUZZ_CHECK(!error.empty() && sample.Data.empty());
    return 0;
  }
  FUZZ_CHECK(sample.Channels == 1 || sample.Channels == 2);
  FUZZ_CHECK(sample.Data.size() % static_cast<size_t>(sample.Channels) == 0);
  // 60 s at the lowest rate resamples to 60 s at the mix rate.
  FUZZ_CHECK(sample.Frames() <= static_cast<size_t>(bf::MaxSampleSeconds) * bf::MixRate + 1);
  for (float v : sample.Data) FUZZ_CHECK(std::isfinite(v) && v >= -1 && v <= 1);
  return 0;
}
