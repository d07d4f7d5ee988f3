// audio_output.h: the sound device as the game sees it: opened once at 44100 Hz float stereo, it
// pulls frames from a callback on a thread of its own while it is started.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Fills `frames` interleaved stereo frames. Runs on the device's thread.
using TAudioCallback = std::function<void(float* stereo, int frames)>;

class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  // False with `error` when there is no usable device; the output then stays closed and every
  // other call does nothing.
  virtual bool Open(TAudioCallback callback, std::string& error) = 0;
  virtual bool IsOpen() const = 0;
  // The callback runs only between Start and Pause; a paused output keeps every position.
  virtual void Start() = 0;
  virtual void Pause() = 0;
  // Stops the callback for good; after it returns the callback is never called again.
  virtual void Close() = 0;
};

}  // namespace platform
