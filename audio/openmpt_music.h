// openmpt_music.h: a tracker module played by libopenmpt, which tells the format by its content
// (XM, IT and MO3 data all load, whatever the member's name says).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/music_source.h"

struct openmpt_module;

namespace bf {

class TOpenMptMusic : public IMusicSource {
 public:
  // Loads a module from memory (the bytes are not needed afterwards). It loops forever. Gives
  // nothing and sets `error` for data that is no module, is over 16 MiB or has no orders;
  // libopenmpt's own messages of the load are appended to `error` as well.
  static std::unique_ptr<TOpenMptMusic> Load(const uint8_t* bytes, size_t size, std::string& error);
  ~TOpenMptMusic() override;
  TOpenMptMusic(const TOpenMptMusic&) = delete;
  TOpenMptMusic& operator=(const TOpenMptMusic&) = delete;

  int OrderCount() const override { return Orders; }
  void SeekOrder(int order) override;
  void Render(float* stereo, int frames) override;
  // The order being played, for tests and checks.
  int CurrentOrder() const;

 private:
  struct TLoadLog;
  static void CollectMessage(const char* message, void* user);
  TOpenMptMusic(openmpt_module* module, std::unique_ptr<TLoadLog> log, int orders);
  openmpt_module* Module;
  std::unique_ptr<TLoadLog> Log;
  int Orders;
};

}  // namespace bf
