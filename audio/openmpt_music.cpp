// openmpt_music.cpp: libopenmpt's C interface, with its messages kept only while loading.
#include "audio/openmpt_music.h"

#include <libopenmpt/libopenmpt.h>

#include <atomic>
#include <cstring>

#include "audio/audio_format.h"

namespace bf {

// Messages are wanted while the module loads on the caller's thread; once it plays on the audio
// thread they are dropped, because keeping them would allocate there.
struct TOpenMptMusic::TLoadLog {
  std::atomic<bool> Collect{true};
  std::string Messages;
};

void TOpenMptMusic::CollectMessage(const char* message, void* user) {
  auto* log = static_cast<TLoadLog*>(user);
  if (!log->Collect.load(std::memory_order_relaxed) || !message) return;
  if (log->Messages.size() > 4096) return;
  if (!log->Messages.empty()) log->Messages += "; ";
  log->Messages += message;
}

TOpenMptMusic::TOpenMptMusic(openmpt_module* module, std::unique_ptr<TLoadLog> log, int orders)
    : Module(module), Log(std::move(log)), Orders(orders) {}

TOpenMptMusic::~TOpenMptMusic() { openmpt_module_destroy(Module); }

std::unique_ptr<TOpenMptMusic> TOpenMptMusic::Load(const uint8_t* bytes, size_t size, std::string& error) {
  if (size > MaxAudioMemberBytes) {
    error = "the module is larger than 16 MiB";
    return nullptr;
  }
  auto log = std::make_unique<TLoadLog>();
  // Plugins would run code the module names; none of ours uses them.
  const openmpt_module_initial_ctl ctls[] = {{"load.skip_plugins", "1"}, {nullptr, nullptr}};
  int code = 0;
  const char* message = nullptr;
  openmpt_module* module = openmpt_module_create_from_memory2(bytes, size, CollectMessage, log.get(),
                                                              openmpt_error_func_store, nullptr, &code, &message, ctls);
  if (!module) {
    error = message ? message : "not a tracker module";
    openmpt_free_string(message);
    if (!log->Messages.empty()) error += " (" + log->Messages + ")";
    return nullptr;
  }
  openmpt_free_string(message);
  const int orders = openmpt_module_get_num_orders(module);
  if (orders <= 0) {
    openmpt_module_destroy(module);
    error = "the module has no orders";
    return nullptr;
  }
  openmpt_module_set_repeat_count(module, -1);
  error = log->Messages;
  log->Collect.store(false);
  return std::unique_ptr<TOpenMptMusic>(new TOpenMptMusic(module, std::move(log), orders));
}

void TOpenMptMusic::SeekOrder(int order) { openmpt_module_set_position_order_row(Module, order, 0); }

int TOpenMptMusic::CurrentOrder() const { return openmpt_module_get_current_order(Module); }

void TOpenMptMusic::Render(float* stereo, int frames) {
  size_t done = 0;
  const auto wanted = static_cast<size_t>(frames);
  // A module that ends despite the endless repeat (a damaged one) leaves silence behind it.
  while (done < wanted) {
    const size_t got = openmpt_module_read_interleaved_float_stereo(Module, MixRate, wanted - done, stereo + 2 * done);
    if (got == 0) break;
    done += got;
  }
  if (done < wanted) std::memset(stereo + 2 * done, 0, (wanted - done) * 2 * sizeof(float));
}

}  // namespace bf
