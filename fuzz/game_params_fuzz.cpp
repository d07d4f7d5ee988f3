// game_params_fuzz.cpp: any bytes as "GameParams.xml", plain or enciphered.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tests/game/game_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bftest::TRecordingHost host;
  bf::TRandomSource random;
  bf::TGame game(host.Services(), random);
  try {
    game.ReadGameParams(std::vector<uint8_t>(data, data + size));
  } catch (const std::runtime_error&) {
    // a document without tags
  }
  return 0;
}
