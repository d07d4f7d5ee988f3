// null_audio_output.h: an output without a device. The game uses it to run silent; tests open it
// and pull frames from it by hand, as a device thread would.
#pragma once

#include <vector>

#include "platform/audio_output.h"

namespace platform {

class TNullAudioOutput : public IAudioOutput {
 public:
  // `openError` empty: Open succeeds; otherwise Open fails with that text.
  explicit TNullAudioOutput(std::string openError = "") : OpenError(std::move(openError)) {}

  bool Open(TAudioCallback callback, std::string& error) override;
  bool IsOpen() const override { return Opened; }
  void Start() override { Started = Opened; }
  void Pause() override { Started = false; }
  void Close() override;

  bool IsStarted() const { return Started; }
  // What a device would play next: `frames` stereo frames from the callback while started,
  // silence while paused or closed (the callback is not called then).
  std::vector<float> Pull(int frames);

 private:
  std::string OpenError;
  TAudioCallback Callback;
  bool Opened = false;
  bool Started = false;
};

}  // namespace platform
