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

void TZelGameEngine::StartPlayFromCommandLine() {
  const int scene = CommandLine.PlayScene;
  const int level = CommandLine.PlayLevel;
  const std::string what = "level " + std::to_string(level) + " of scene " + std::to_string(scene);
  TGame& game = Game();
  try {
    if (game.Tables.Board.Frags.empty()) throw ZelException("Can not play " + what + " without the board tables");
    game.NowTick = Loop.ReadTick();
    game.Progress.CurrentScene = scene;
    LoadScene(scene);
    // The levels before it count as finished, so the scene background shows their pictures.
    game.Progress.CurrentLevel = level;
    const std::vector<std::string> previous = game.Level.LevelPictures;
    if (!game.StartLevel(level)) throw ZelException("Can not start " + what);
    FinishLevelLoad(game, GameHost, GameHost, previous);
    GameHost.DrawScreenRequests();
    // Play shows its own window in place of the title's.
    if (TZelInterfaceEngine* ui = Interface()) {
      ui->HideModalList();
      ui->ShowModal("WGame");
    }
    WriteLog("Playing " + what);
  } catch (const std::exception&) {
    // The error is in the log; the game stays on the title.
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
