// game_engine_play.cpp: the scenes, and the development start straight into a level.
#include "app/game_engine.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/scene_levels.h"
#include "ui/zel_form.h"

namespace bf {

void TZelGameEngine::LoadScene(int scene) {
  std::optional<std::string> debugScene;
  if (Options.DebugEnabled() && !CommandLine.Arguments.empty()) debugScene = CommandLine.Arguments.front();
  bf::LoadScene(Game(), GameHost, scene, debugScene);
}

void TZelGameEngine::MakeSceneBack() { GameHost.MakeSceneBack(); }

bool TZelGameEngine::StartLevelWithPictures(int index) {
  TGame& game = Game();
  const std::string what = "level " + std::to_string(index) + " of scene " + std::to_string(game.Progress.CurrentScene);
  try {
    if (game.Tables.Board.Frags.empty()) throw ZelException("Can not play " + what + " without the board tables");
    game.NowTick = Loop.ReadTick();
    const std::vector<std::string> previous = game.Level.LevelPictures;
    if (!game.StartLevel(index)) throw ZelException("Can not start " + what);
    FinishLevelLoad(game, GameHost, GameHost, previous);
    GameHost.ChangeCatScreen(StatePlay, Loop.ReadTick());
    GameHost.DrawScreenRequests();
    WriteLog("Playing " + what);
    return true;
  } catch (const std::exception&) {
    // The error is in the log.
    return false;
  }
}

void TZelGameEngine::StartPlayFromCommandLine() {
  TGame& game = Game();
  game.Progress.CurrentScene = CommandLine.PlayScene;
  try {
    LoadScene(CommandLine.PlayScene);
  } catch (const std::exception&) {
    // The error is in the log; the game stays on the title.
    return;
  }
  // The levels before it count as finished, so the scene background shows their pictures.
  game.Progress.CurrentLevel = CommandLine.PlayLevel;
  if (StartLevelWithPictures(CommandLine.PlayLevel)) {
    // Play shows its own window in place of the title's.
    Windows.HideModalList();
    Windows.ShowModal("WGame");
  }
  FramePresenter.MarkRedraw(FullScreenRect());
}

void TZelGameEngine::OpenWindowFromCommandLine() {
  TZelInterfaceEngine* ui = Interface();
  if (!ui || !dynamic_cast<const TZelForm*>(ui->FindObject(CommandLine.Window))) {
    WriteLog("The interface has no window " + CommandLine.Window + " to open");
    return;
  }
  ui->ShowModal(CommandLine.Window);
}

}  // namespace bf
