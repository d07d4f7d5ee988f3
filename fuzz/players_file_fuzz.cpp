// players_file_fuzz.cpp: any bytes as a players file, coded or plain. A file that reads is
// written again and reads back to the same players, coded and as plain text.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "saves/players_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bf::TPlayersRead read = bf::ReadPlayersFile(bytes);
  if (!read.Damage.empty()) return 0;
  FUZZ_CHECK(read.List.CurrentPlayer >= -1);
  for (const bf::TPlayer& player : read.List.Players) {
    if (!player.State) continue;
    const auto& scene = (*player.State)[0];
    const auto& mode = (*player.State)[5];
    FUZZ_CHECK(!scene || (*scene >= 1 && *scene <= bf::LastScene));
    FUZZ_CHECK(!mode || *mode == 1 || *mode == 2);
  }
  const bf::TPlayersRead coded = bf::ReadPlayersFile(bf::PlayersFileBytes(read.List));
  FUZZ_CHECK(coded.Damage.empty());
  FUZZ_CHECK(coded.List == read.List);
  const bf::TPlayersRead plain = bf::ReadPlayersFile(bf::PlayersText(read.List));
  FUZZ_CHECK(plain.Damage.empty());
  FUZZ_CHECK(plain.List == read.List);
  return 0;
}
