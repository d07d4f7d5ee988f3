// audio_content.cpp: sounds and music in the order the pack lists them, each checked against the
// limits the game loads within.
#include "tools/forge/audio_content.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <thread>

#include "platform/file_system.h"
#include "tools/forge/audio_music.h"
#include "tools/forge/audio_ogg_writer.h"
#include "tools/forge/audio_sounds.h"
#include "tools/forge/audio_synth.h"

namespace forge {

namespace {

constexpr double MaxEffectSeconds = 1.5;
constexpr double MaxAmbienceSeconds = 6;
constexpr double MaxPeak = 0.891;  // -1 dBFS

void CheckSound(const TSynthSound& s) {
  float peak = 0;
  for (float v : s.Pcm) peak = std::max(peak, std::fabs(v));
  if (!(peak <= MaxPeak) || peak <= 0) throw std::runtime_error(s.Name + ": the peak must lie between silence and -1 dBFS");
  // Short sounds keep the start-up decoding quick and never drag behind what they belong to.
  const double seconds = static_cast<double>(s.Pcm.size()) / synth::Rate;
  if (seconds > (s.Ambience ? MaxAmbienceSeconds : MaxEffectSeconds))
    throw std::runtime_error(s.Name + ": " + std::to_string(seconds) + " s is longer than its kind may be");
}

}  // namespace

std::vector<TAudioMember> MakeAudioMembers(const std::string& contentDir) {
  // Sounds are made and encoded a few at once; each lands in its own place, so the order of the
  // pack and every byte stay the same.
  std::vector<TAudioMember> members(SoundCount());
  std::vector<std::exception_ptr> failures(members.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < members.size(); k = next++) {
      try {
        const TSynthSound s = MakeSound(k);
        CheckSound(s);
        members[k] = {s.Name, EncodeOggVorbis(s.Pcm, 1, synth::Rate, synth::Fnv1a(s.Name))};
      } catch (...) {
        failures[k] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < std::clamp(std::thread::hardware_concurrency(), 1u, 4u); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  const std::string musicDir = platform::JoinPath(contentDir, "music");
  std::vector<std::string> files = platform::ListFiles(musicDir);
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".txt") != 0) continue;
    const std::string path = platform::JoinPath(musicDir, file);
    const std::optional<std::string> text = platform::ReadFileText(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    const TMusicDescription description = ParseMusicDescription(*text, path);
    members.push_back({description.Name, WriteXm(ComposeModule(description))});
  }
  return members;
}

}  // namespace forge
