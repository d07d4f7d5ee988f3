// sound_module.h: the game's side of music and sound. Every sample and music of the archive is
// kept in the music list by member name; the game plays them by name, fades music in and out,
// changes music after a fade, and runs a queue of delayed, repeating and burst sounds from the
// main loop. Ticks are the main loop's milliseconds; fades run on rendered audio, so a paused
// output freezes them with the music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_mixer.h"

namespace bf {

class TFileFolder;

enum class TMusicKind { Sample, Music };

struct TOneMusic {
  std::string Name;
  TMusicKind Kind = TMusicKind::Sample;
  int Id = -1;  // the mixer's id; -1 when nothing was decoded (silent, or the member is bad)
};

struct TSoundEffect {
  std::string Name;
  int64_t Next = 0;  // tick at which it is due
  bool Repeating = false;
  int Period = 0;       // ms between repetitions
  int BurstLength = 0;  // ms; at least 1: repetitions happen only inside bursts this long
  int BurstPause = 0;   // ms between bursts
  int64_t BurstStart = 0;
};

// A repeating sound comes at most this often: a level file without a period would otherwise
// replay it on every pass.
inline constexpr int MinRepeatPeriodMs = 100;

class TSoundModule {
 public:
  explicit TSoundModule(TAudioMixer& mixer) : Mixer(mixer) {}

  // Volumes 0 to 100; they also scale every music and sample at once.
  void SetVolumes(int musicVolume, int soundVolume);
  int MusicVolume() const { return MusicVol; }
  int SoundVolume() const { return SoundVol; }

  // Every member whose name ends in exactly "ogg" (a sample) or "mo3" (a music), in directory
  // order. With `decode` false (no device) only the names are listed. A member that does not
  // decode is logged and stays silent.
  void LoadMusicList(TFileFolder& folder, bool decode);

  // A sample plays at `soundVolume` unless that is 0; a music starts only when `musicVolume` is
  // not 0, fading in from 0 over `fadeMs` from `order`, and becomes the current music either way.
  // Names not in the list do nothing.
  void PlayMusicOrSound(const std::string& name, int musicVolume, int fadeMs, int order, int soundVolume);
  void PlaySound(const std::string& name);
  void StopMusic(bool samplesToo);
  // Fades the current music out; `name` starts at `order` with `fadeInMs` once the fade and the
  // delay have passed (TickMusicTimer).
  void ChangeMusic(const std::string& name, int fadeOutMs, int delayMs, int order, int fadeInMs, int64_t now);
  // `start` -1 means now.
  void AddSoundEffect(const std::string& name, int64_t start, int burstPause, int burstLength, int period,
                      bool repeating, int64_t now);
  void ClearSoundEffects() { Queue.clear(); }
  // Once a main-loop pass: the pending music change, then the queue.
  void TickMusicTimer(int64_t now);
  // The tick of the last pass, which requests made between passes count from.
  int64_t LastPassTick() const { return LastTick; }

  // The options window's sliders. Moving the music up from 0 starts the current music from
  // order 0 (it was never started while silent); a changed sound volume plays a sample of it once
  // the window is not being filled.
  void MusicVolumeChanged(int volume);
  void SoundVolumeChanged(int volume, bool loading);

  // Shutdown: everything stops, the list and the queue are emptied.
  void Clear();

  const std::string& CurrentMusicName() const { return CurrentMusic; }
  const std::vector<TOneMusic>& MusicList() const { return List; }
  const std::vector<TSoundEffect>& SoundEffects() const { return Queue; }
  bool MusicChangePending() const { return SwitchTime >= 0; }

 private:
  const TOneMusic* Find(const std::string& name) const;

  TAudioMixer& Mixer;
  int64_t LastTick = 0;
  int MusicVol = 100;
  int SoundVol = 100;
  std::vector<TOneMusic> List;
  std::string CurrentMusic;
  std::vector<TSoundEffect> Queue;
  // The pending change of music.
  std::string NextMusic;
  int64_t SwitchTime = -1;
  int NextFadeIn = 0;
  int NextOrder = 0;
};

}  // namespace bf
