// game_audio.cpp: the device's lifetime around the mixer.
#include "audio/game_audio.h"

#include <string>

#include "base/log.h"

namespace bf {

// Connects the output device to the mixer through a callback that renders frames on demand, and
// orders shutdown so that the device closes before the audio it plays is freed.
TGameAudio::~TGameAudio() {
  if (Output) Output->Close();
}

void TGameAudio::Open(std::unique_ptr<platform::IAudioOutput> output, int musicVolume, int soundVolume) {
  Output = std::move(output);
  // Stays as the logged reason when `output` is null, since Open is then never called to replace
  // it.
  std::string error = "no audio output";
  if (Output && Output->Open([this](float* stereo, int frames) { Mix.Render(stereo, frames); }, error))
    Output->Start();
  else
    WriteLog("Audio output unavailable (" + error + "); the game runs silent");
  // Set even when silent, because the sound module's later volume changes compare against these
  // values.
  Module.SetVolumes(musicVolume, soundVolume);
}

void TGameAudio::Pause() {
  if (Output) Output->Pause();
}

void TGameAudio::Resume() {
  if (Output) Output->Start();
}

void TGameAudio::Close() {
  Module.StopMusic(true);
  // Must come before Clear, which frees the samples and musics the device's callback may still be
  // rendering.
  if (Output) Output->Close();
  Module.Clear();
}

}  // namespace bf
