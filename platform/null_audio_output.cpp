// null_audio_output.cpp: the output without a device.
#include "platform/null_audio_output.h"

namespace platform {

// Holds the callback until the owner calls Pull, which runs it in the caller's own thread; Open
// must succeed before Start has any effect.
bool TNullAudioOutput::Open(TAudioCallback callback, std::string& error) {
  if (!OpenError.empty()) {
    error = OpenError;
    return false;
  }
  Callback = std::move(callback);
  Opened = true;
  return true;
}

void TNullAudioOutput::Close() {
  Opened = Started = false;
  Callback = nullptr;
}

std::vector<float> TNullAudioOutput::Pull(int frames) {
  // Two floats per frame: 3 frames give 6 zeros, which remain as silence unless the callback
  // overwrites them.
  std::vector<float> out(static_cast<size_t>(frames > 0 ? frames : 0) * 2, 0.f);
  if (Started && Callback && frames > 0) Callback(out.data(), frames);
  return out;
}

}  // namespace platform
