// tracker_module_fuzz.cpp: any bytes through the module loader, then a little music rendered at
// order 0 and at a later order, as the game starts its music.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_format.h"
#include "audio/audio_mixer.h"
#include "audio/openmpt_music.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto music = bf::TOpenMptMusic::Load(data, size, error);
  if (!music) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const int orders = music->OrderCount();
  FUZZ_CHECK(orders > 0);
  bf::TAudioMixer mixer;
  const int id = mixer.AddMusic(std::move(music));
  std::vector<float> out(static_cast<size_t>(bf::MixRate / 10) * 2);
  for (int order : {0, std::min(7, orders - 1), orders}) {
    mixer.PlayMusic(id, order);
    mixer.Render(out.data(), bf::MixRate / 10);
    for (float v : out) FUZZ_CHECK(v >= -1 && v <= 1);
  }
  return 0;
}
