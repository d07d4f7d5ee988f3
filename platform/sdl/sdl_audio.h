// sdl_audio.h: the audio output over SDL2's audio device.
#pragma once

#include <memory>

#include "platform/audio_output.h"

namespace platform {

// An output on SDL's default device (SDL_AUDIODRIVER chooses the driver: "dummy" runs the callback
// and discards the sound, "disk" writes it to SDL_DISKAUDIOFILE).
std::unique_ptr<IAudioOutput> CreateSdlAudioOutput();

}  // namespace platform
