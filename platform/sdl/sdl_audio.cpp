// sdl_audio.cpp: SDL2's audio device at 44100 Hz float stereo, 1024-frame buffers. SDL converts
// when the hardware wants another format, so the callback always sees this one.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

namespace platform {

namespace {

// Plays sound by letting SDL pull samples from a callback the caller supplies. Open stores the
// callback and opens the device paused; Start lets SDL call Pull on its audio thread, which
// forwards each buffer. Close undoes Open and also runs from the destructor, since SDL holds a raw
// pointer to this object.
class TSdlAudioOutput : public IAudioOutput {
 public:
  ~TSdlAudioOutput() override { Close(); }

  bool Open(TAudioCallback callback, std::string& error) override {
    // An output that is already open keeps its first callback; the new one is ignored.
    if (Device != 0) return true;
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Brackenfold");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("SDL audio: ") + SDL_GetError();
      return false;
    }
    Callback = std::move(callback);
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &TSdlAudioOutput::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (Device == 0) {
      error = std::string("SDL audio: ") + SDL_GetError();
      Callback = nullptr;
      // Balances SDL_InitSubSystem here, because Close returns early when no device was opened.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  }

  bool IsOpen() const override { return Device != 0; }

  void Start() override {
    if (Device != 0) SDL_PauseAudioDevice(Device, 0);
  }

  void Pause() override {
    if (Device != 0) SDL_PauseAudioDevice(Device, 1);
  }

  void Close() override {
    if (Device == 0) return;
    SDL_PauseAudioDevice(Device, 1);
    // Returns once the callback has finished its last buffer.
    SDL_CloseAudioDevice(Device);
    Device = 0;
    // Cleared only after the device is closed, since Pull may read it until then.
    Callback = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  static void SDLCALL Pull(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<TSdlAudioOutput*>(user);
    // A frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (self->Callback)
      self->Callback(reinterpret_cast<float*>(stream), frames);
    else
      SDL_memset(stream, 0, static_cast<size_t>(bytes));
  }

  SDL_AudioDeviceID Device = 0;
  TAudioCallback Callback;
};

}  // namespace

std::unique_ptr<IAudioOutput> CreateSdlAudioOutput() { return std::make_unique<TSdlAudioOutput>(); }

}  // namespace platform
