// game_engine_play.cpp: the player's mouse in play, the scenes, and the development start
// straight into a level.
#include "app/game_engine.h"
#include "app/game_host.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "screen/scene.h"
#include "base/clock.h"

namespace bf {

void TZelGameEngine::FormMouseDown(platform::TMouseButton button, uint32_t shift, int x, int y) {
  GuardOperation("Exception error in TZelGameEngine.FormMouseDown", [&] {
    if (GameState != StatePlay) return;
    if (button == platform::TMouseButton::Left) {
      if (!Game->LevelFinished) Game->LeftMouseDownInGamePlay(x, y);
    } else if (button == platform::TMouseButton::Right) {
      Game->RotateHeldFishka((shift & platform::ssShift) != 0);
    }
    RedrawRects.push_back({0, 0, ScreenW, ScreenH});
  });
}

void TZelGameEngine::FormMouseMove(int x, int y) {
  GuardOperation("Exception error in TZelGameEngine.MouseMove! " + std::to_string(GameState), [&] {
    CursorPos = {x, y};
    // The frame marks the held piece's old and new places, so a move needs no full redraw.
    if (GameState == StatePlay) Game->MouseMoveInGamePlay(x, y);
  });
}

void TZelGameEngine::FormMouseWheel(int delta) {
  GuardOperation("Exception error in TZelGameEngine.FormMouseWheel", [&] {
    if (GameState == StatePlay && Game->HeldFishka >= 0) Game->MouseWheelInGamePlay(delta);
  });
}

void TZelGameEngine::LoadScene(int scene) {
  std::optional<std::string> debugScene;
  if (Options.DebugEnabled() && !CommandLine.Arguments.empty()) debugScene = CommandLine.Arguments.front();
  bf::LoadScene(*Game, *GameHost, scene, debugScene);
}

void TZelGameEngine::MakeSceneBack() { GameHost->MakeSceneBack(); }

void TZelGameEngine::StartPlayFromCommandLine() {
  const int scene = CommandLine.PlayScene;
  const int level = CommandLine.PlayLevel;
  const std::string what = "level " + std::to_string(level) + " of scene " + std::to_string(scene);
  try {
    if (Game->Tables.Frags.empty()) throw ZelException("Can not play " + what + " without the board tables");
    Game->NowTick = bf::TickCount();
    Game->CurrentScene = scene;
    LoadScene(scene);
    // The levels before it count as finished, so the scene background shows their pictures.
    Game->CurrentLevel = level;
    if (!Game->StartLevel(level)) throw ZelException("Can not start " + what);
    WriteLog("Playing " + what);
  } catch (const std::exception&) {
    // The error is in the log; the game stays on the title.
  }
  RedrawRects.push_back({0, 0, ScreenW, ScreenH});
}

}  // namespace bf
