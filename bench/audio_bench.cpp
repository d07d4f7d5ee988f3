// audio_bench.cpp: the audio thread's work for one second of the title music with 16 voices, the
// decoding of every sample at start-up, and the content builder's audio step.
#include <benchmark/benchmark.h>

#include <array>

#include "audio/audio_format.h"
#include "audio/audio_mixer.h"
#include "audio/ogg_sample.h"
#include "audio/openmpt_music.h"
#include "tools/forge/audio_content.h"

namespace {

const std::vector<forge::TAudioMember>& Members() {
  static const std::vector<forge::TAudioMember> members = forge::MakeAudioMembers(BF_CONTENT_DIR);
  return members;
}

const forge::TAudioMember& Member(const std::string& name) {
  for (const forge::TAudioMember& m : Members())
    if (m.Name == name) return m;
  throw std::runtime_error("no member " + name);
}

bf::TDecodedSample Decode(const std::string& name) {
  const forge::TAudioMember& m = Member(name);
  bf::TDecodedSample s;
  std::string error;
  if (!bf::DecodeOggSample(m.Bytes.data(), m.Bytes.size(), s, error)) throw std::runtime_error(error);
  return s;
}

// One second of audio in the device's 1024-frame buffers: the title music and 16 voices of four
// ambience samples, restarted every second so all 16 always sound.
void BM_MixOneSecondModuleAnd16Voices(benchmark::State& state) {
  bf::TAudioMixer mixer;
  std::string error;
  const forge::TAudioMember& bgm = Member("vibe-bgm.mo3");
  const int music = mixer.AddMusic(bf::TOpenMptMusic::Load(bgm.Bytes.data(), bgm.Bytes.size(), error));
  std::vector<int> samples;
  for (const char* name : {"SeaShore.ogg", "Waves.ogg", "Wind.ogg", "Gulls.ogg"}) samples.push_back(mixer.AddSample(Decode(name)));
  mixer.PlayMusic(music, 0);
  std::array<float, 2 * 1024> buffer{};
  for (auto _ : state) {
    for (int id : samples)
      for (int v = 0; v < 4; ++v) mixer.PlaySample(id, 0.5f);
    for (int done = 0; done < bf::MixRate; done += 1024) {
      mixer.Render(buffer.data(), 1024);
      benchmark::DoNotOptimize(buffer);
    }
  }
}
BENCHMARK(BM_MixOneSecondModuleAnd16Voices)->Unit(benchmark::kMillisecond);

// As the start-up does it: every sample of the pack, a few at once.
void BM_DecodeAllSamples(benchmark::State& state) {
  std::vector<bf::TOggJob> jobs;
  for (const forge::TAudioMember& m : Members())
    if (m.Name.size() >= 4 && m.Name.compare(m.Name.size() - 4, 4, ".ogg") == 0) jobs.push_back({m.Bytes, {}, {}, false});
  for (auto _ : state) {
    for (bf::TOggJob& job : jobs) job.Sample = {};
    bf::DecodeOggSamples(jobs, bf::MaxDecodedSampleBytes);
    benchmark::DoNotOptimize(jobs);
  }
}
BENCHMARK(BM_DecodeAllSamples)->Unit(benchmark::kMillisecond);

void BM_LoadAllMusic(benchmark::State& state) {
  Members();
  for (auto _ : state) {
    for (const forge::TAudioMember& m : Members()) {
      if (m.Name.size() < 4 || m.Name.compare(m.Name.size() - 4, 4, ".mo3") != 0) continue;
      std::string error;
      benchmark::DoNotOptimize(bf::TOpenMptMusic::Load(m.Bytes.data(), m.Bytes.size(), error));
    }
  }
}
BENCHMARK(BM_LoadAllMusic)->Unit(benchmark::kMillisecond);

// A jump of the playing title music to another order, as every return to the title or the map
// makes; the audio thread waits for it while it holds the mixer's lock.
void BM_PlayMusicAtOrder(benchmark::State& state) {
  bf::TAudioMixer mixer;
  std::string error;
  const forge::TAudioMember& bgm = Member("vibe-bgm.mo3");
  const int music = mixer.AddMusic(bf::TOpenMptMusic::Load(bgm.Bytes.data(), bgm.Bytes.size(), error));
  int order = 0;
  for (auto _ : state) {
    order = (order + 7) % 24;
    mixer.PlayMusic(music, order);
  }
}
BENCHMARK(BM_PlayMusicAtOrder)->Unit(benchmark::kMicrosecond);

// The content builder's whole audio step: synthesis, Vorbis encoding and the modules.
void BM_ContentBuilderAudioStep(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(forge::MakeAudioMembers(BF_CONTENT_DIR));
}
BENCHMARK(BM_ContentBuilderAudioStep)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
