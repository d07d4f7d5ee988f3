// demo_fuzz.cpp: any bytes as "Demo.dat", played on a small level for at most 5,000 passes of
// 16 ms: the stack and the board must stay whole, whatever the lines ask for.
#include <cstdint>
#include <string>

#include "fuzz/game_state_check.h"
#include "game/demo.h"
#include "tests/game/game_fixture.h"

namespace {

void CheckState(const bf::TGame& game) {
  bffuzz::CheckPieceReferences(game);
  const bf::TFishkas& pieces = game.Level.Fishkas;
  const bf::TIntegers& slots = game.Level.Steck.Slots;
  for (size_t k = 0; k < slots.size(); ++k) {
    if (slots[k] < 0) continue;
    const bf::TFishka& F = pieces[slots[k]];
    FUZZ_CHECK(F.Type >= 0 && F.Type < static_cast<int>(game.Tables.Types.size()));
    // A four-part piece fills four slots from an even position.
    if (game.Tables.Types[F.Type].PartCount > 1 && (k == 0 || slots[k - 1] != slots[k])) {
      FUZZ_CHECK(k % 2 == 0 && k + 3 < slots.size());
      for (size_t j = k; j < k + 4; ++j) FUZZ_CHECK(slots[j] == slots[k]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto lines = bf::SplitDemoText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!lines) return 0;
  bftest::TGameFixture f;
  bf::TGame& game = *f.Game;
  f.Host.AddMember("Demo.xml", bftest::DemoLevelXml());
  game.Tables.Params = {0, 0.5, 300, 2000};
  game.SceneLevels.assign(4, "Demo.xml");
  game.NowTick = 1000;
  bf::TDemoPlayback playback(*lines);
  if (!bf::StartDemoPlayback(game, playback)) return 0;
  int64_t now = game.NowTick;
  for (int pass = 0; pass < 5000 && !playback.Finished(); ++pass) {
    game.TickGameState(now += 16);
    CheckState(game);
  }
  bf::StopDemoPlayback(game);
  return 0;
}
