// audio_mixer.h: the mixer of our own. The game thread adds samples and musics and changes their
// state; the audio thread calls Render for every buffer the device wants. Render takes no memory,
// touches no file and writes no log: every voice lives in a fixed pool made when its sample is
// added.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/music_source.h"
#include "audio/ogg_sample.h"

namespace bf {

class TAudioMixer {
 public:
  // One sample plays at most this many times at once; a further play restarts the voice that has
  // played longest.
  static constexpr int VoicesPerSample = 5;
  // Music is rendered in pieces of this many frames.
  static constexpr int MusicChunkFrames = 1024;

  // Heavy work (decoding, loading modules) happens before these; they only take ownership.
  int AddSample(TDecodedSample sample);
  int AddMusic(std::unique_ptr<IMusicSource> music);
  // Drops every sample and music (ids are invalid afterwards).
  void Clear();

  // Volumes are gains, 1 = as recorded. Unknown ids are ignored.
  void PlaySample(int id, float volume);
  void StopSample(int id);
  void StopAllSamples();
  // Plays from the first row of `order`; an order the music does not have starts it at order 0.
  // A music that already plays jumps there.
  void PlayMusic(int id, int order);
  void StopMusic(int id);
  // Sets the gain at once and cancels a slide.
  void SetMusicVolume(int id, float gain);
  // A linear slide from the present gain to `target` over `ms` of rendered audio; it replaces a
  // running slide from where that one stands. A slide to 0 does not stop the music.
  void SlideMusicVolume(int id, float target, int ms);
  // Scale every music and every sample voice.
  void SetGlobalVolumes(float music, float samples);

  // The audio thread's call: `frames` interleaved stereo frames within [-1, 1] (a soft knee above
  // 0.75 instead of clipping).
  void Render(float* stereo, int frames);

  // State for tests and checks.
  int ActiveVoices(int sampleId) const;
  float MusicGain(int musicId) const;
  bool MusicPlaying(int musicId) const;

 private:
  struct TVoice {
    bool Active = false;
    size_t Position = 0;  // frames played
    float Volume = 0;
  };
  struct TSampleSlot {
    TDecodedSample Sample;
    std::array<TVoice, VoicesPerSample> Voices;
  };
  struct TMusicSlot {
    std::unique_ptr<IMusicSource> Source;
    bool Playing = false;
    float Gain = 1;
    float Target = 1;
    float Step = 0;
    int64_t SlideFrames = 0;  // frames left of the slide
  };
  void MixMusic(TMusicSlot& music, float* stereo, int frames);
  void MixVoice(const TDecodedSample& sample, TVoice& voice, float* stereo, int frames) const;

  mutable std::mutex Lock;
  std::vector<std::unique_ptr<TSampleSlot>> Samples;
  std::vector<TMusicSlot> Musics;
  float MusicGlobal = 1;
  float SampleGlobal = 1;
  std::array<float, 2 * MusicChunkFrames> Chunk{};
};

}  // namespace bf
