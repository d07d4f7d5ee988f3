// ogg_sample.cpp: libvorbisfile over our own memory callbacks, then a linear resampling step.
#include "audio/ogg_sample.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

#include "audio/audio_format.h"

namespace bf {

namespace {

struct TMemoryReader {
  const uint8_t* Bytes;
  size_t Size;
  size_t Pos;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto& r = *static_cast<TMemoryReader*>(source);
  if (size == 0) return 0;
  const size_t wanted = size * count;
  const size_t n = wanted < r.Size - r.Pos ? wanted : r.Size - r.Pos;
  if (n > 0) std::memcpy(out, r.Bytes + r.Pos, n);
  r.Pos += n;
  return n / size;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<TMemoryReader*>(source)->Pos); }

// Linear interpolation between neighbouring frames; short effects need nothing finer.
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate) {
  const size_t inFrames = in.size() / static_cast<size_t>(channels);
  if (inFrames == 0) return {};
  const double step = static_cast<double>(fromRate) / MixRate;
  const auto outFrames = static_cast<size_t>(std::floor((static_cast<double>(inFrames) - 1) / step)) + 1;
  std::vector<float> out(outFrames * static_cast<size_t>(channels));
  for (size_t k = 0; k < outFrames; ++k) {
    const double at = static_cast<double>(k) * step;
    const auto i = static_cast<size_t>(at);
    const size_t j = i + 1 < inFrames ? i + 1 : i;
    const auto t = static_cast<float>(at - static_cast<double>(i));
    for (int c = 0; c < channels; ++c) {
      const float a = in[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      const float b = in[j * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      out[k * static_cast<size_t>(channels) + static_cast<size_t>(c)] = a + (b - a) * t;
    }
  }
  return out;
}

}  // namespace

bool DecodeOggSample(const uint8_t* bytes, size_t size, TDecodedSample& sample, std::string& error) {
  sample = {};
  if (size > MaxAudioMemberBytes) {
    error = "the sample is larger than 16 MiB";
    return false;
  }
  TMemoryReader reader{bytes, size, 0};
  // Read front to back, without a seek: on a seekable stream libvorbisfile opens every chained
  // link up front, and a damaged later link then loses the headers it had read (a leak inside
  // the library). Read this way a later link is met, and checked, while decoding; the length is
  // then unknown until the end, so the samples are not reserved ahead.
  const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, TellMemory};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
    error = "not an OGG Vorbis stream";
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  const int channels = info ? info->channels : 0;
  const long rate = info ? info->rate : 0;
  bool ok = true;
  if (channels < 1 || channels > 2) {
    error = "a sample has one or two channels, not " + std::to_string(channels);
    ok = false;
  } else if (rate < MinSampleRate || rate > MaxSampleRate) {
    error = "unsupported sample rate " + std::to_string(rate);
    ok = false;
  }
  std::vector<float> pcm;
  const size_t maxFrames = static_cast<size_t>(rate > 0 ? rate : 0) * MaxSampleSeconds;
  while (ok) {
    float** planes = nullptr;
    int section = 0;
    const long got = ov_read_float(&file, &planes, 4096, &section);
    if (got == 0) break;
    if (got < 0) {
      // A hole in the data is skipped as the decoder does; anything else ends the sample.
      if (got == OV_HOLE) continue;
      error = "damaged OGG Vorbis data";
      ok = false;
      break;
    }
    const vorbis_info* now = ov_info(&file, section);
    if (!now || now->channels != channels || now->rate != rate) {
      error = "the stream changes its format midway";
      ok = false;
      break;
    }
    if (pcm.size() / static_cast<size_t>(channels) + static_cast<size_t>(got) > maxFrames) {
      error = "the sample is longer than 60 s";
      ok = false;
      break;
    }
    for (long f = 0; f < got; ++f)
      for (int c = 0; c < channels; ++c) {
        const float v = planes[c][f];
        pcm.push_back(std::isfinite(v) ? (v > 1.f ? 1.f : v < -1.f ? -1.f : v) : 0.f);
      }
  }
  ov_clear(&file);
  if (!ok) return false;
  sample.Channels = channels;
  sample.Data = rate == MixRate ? std::move(pcm) : Resample(pcm, channels, static_cast<int>(rate));
  return true;
}

void DecodeOggSamples(std::vector<TOggJob>& jobs, size_t byteBudget) {
  std::atomic<size_t> next{0};
  std::atomic<size_t> used{0};
  auto work = [&] {
    for (size_t k = next++; k < jobs.size(); k = next++) {
      TOggJob& job = jobs[k];
      job.Ok = DecodeOggSample(job.Bytes.data(), job.Bytes.size(), job.Sample, job.Error);
      if (!job.Ok) continue;
      const size_t bytes = job.Sample.Data.size() * sizeof(float);
      if (used.fetch_add(bytes) + bytes > byteBudget) {
        job.Sample = {};
        job.Ok = false;
        job.Error = "over budget";
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads && t < jobs.size(); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace bf
