// level_fuzz.cpp: any bytes as a level file on a small board: load it, then play a few pieces on
// it; every piece the layers, the stack and the cursor name must exist.
#include <cstdint>
#include <string>

#include "base/zel_exception.h"
#include "fuzz/game_state_check.h"
#include "tests/game/game_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bftest::TGameFixture f;
  f.Host.AddMember("Fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
  bf::TGame& game = *f.Game;
  game.Progress.CurrentScene = 2;
  game.SetGameState(bf::StatePlay);
  try {
    if (!game.LoadLevelFromXML("Fuzz.xml")) return 0;
  } catch (const bf::ZelException&) {
    return 0;
  }
  bffuzz::CheckPieceReferences(game);
  uint32_t now = 1000;
  for (int round = 0; round < 8 && game.GameState() == bf::StatePlay; ++round) {
    game.TickGameState(now += 31);
    for (int slot = 0; slot < static_cast<int>(game.Level.Steck.Slots.size()) && game.Level.HeldFishka < 0; ++slot) {
      const bf::TPoint at = bf::TGame::SlotPosition(slot);
      game.HandlePlayInput(game.ClickInput({at.X + 10, at.Y + 10}));
    }
    if (game.Level.HeldFishka < 0) continue;
    for (size_t layer = 0; layer < game.Level.Layers.size() && game.Level.HeldFishka >= 0; ++layer) {
      for (int frag : game.Level.Layers[layer].Frags) {
        const bf::TPoint a = game.FragAnchor(frag);
        game.HandlePlayInput(game.ClickInput({a.X + 27, a.Y + 23 - game.Level.Layers[layer].Altitude * bf::AltitudeStep}));
        if (game.Level.HeldFishka < 0) break;
      }
    }
    bffuzz::CheckPieceReferences(game);
  }
  return 0;
}
