// game_audio.h: the audio of one run of the game: the output device, the mixer it pulls from and
// the sound module, opened at start-up and closed at shutdown. Without a usable device the game
// runs silent: the sound module still keeps its names, current music and queue, nothing renders.
#pragma once

#include <memory>

#include "audio/audio_mixer.h"
#include "audio/sound_module.h"
#include "platform/audio_output.h"

namespace bf {

class TGameAudio {
 public:
  TGameAudio() = default;
  ~TGameAudio();
  TGameAudio(const TGameAudio&) = delete;
  TGameAudio& operator=(const TGameAudio&) = delete;

  // Opens and starts `output` and sets the global volumes. An output that cannot open is said
  // once in the log ("Audio output unavailable (...); the game runs silent"); nothing else changes.
  void Open(std::unique_ptr<platform::IAudioOutput> output, int musicVolume, int soundVolume);
  bool Silent() const { return !Output || !Output->IsOpen(); }
  // Reads the music list; decodes only when there is a device to hear it.
  void LoadMusicList(TFileFolder& folder) { Module.LoadMusicList(folder, !Silent()); }
  // The game in the background: every position, fade and voice waits where it is.
  void Pause();
  void Resume();
  // Stops everything, closes the device, then frees the samples and musics.
  void Close();

  TSoundModule& Sounds() { return Module; }
  TAudioMixer& Mixer() { return Mix; }

 private:
  TAudioMixer Mix;
  TSoundModule Module{Mix};
  // Declared after the mixer: the device's thread calls into it until the output is gone.
  std::unique_ptr<platform::IAudioOutput> Output;
};

}  // namespace bf
