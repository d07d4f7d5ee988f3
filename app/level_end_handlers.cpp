// level_end_handlers.cpp: the window handlers at the end of a level and of the game: a level
// completed goes on to the map (or, after the last scene, to the end of the game), a level lost
// or given up takes its points back, the way back to the title, and the high score of a
// finished game.
#include "app/engine_saves.h"
#include "app/options.h"
#include "app/presenter.h"
#include "app/screen_handlers.h"
#include "app/screen_windows.h"
#include "app/services.h"
#include "base/zel_exception.h"
#include "saves/player_name.h"

namespace bf {

void TScreenHandlers::LevelCompleteOk() {
  GuardOperation("Exception error in TZelGameEngine.WLevelComplete_BOk_MouseUp!", [&] {
    TGame& game = *Services.Game;
    TGameProgress& p = game.Progress;
    const bool sceneDone = p.CurrentLevel >= static_cast<int>(game.SceneLevels.size());
    if (!sceneDone || p.CurrentScene < LastScene) {
      if (sceneDone) {
        ++p.CurrentScene;
        Shell.LoadScene(p.CurrentScene);
        p.CurrentLevel = 0;
      }
      // The score at the level's end is the next level's start; the player's progress is saved
      // as the game reaches the map (TEngineSaves::SaveAtLevelEnds).
      game.LevelCompleteConfirmed();
      Windows.HideModalList();
      Windows.ShowModal("WBetweenLevel");
      ChangeToMapMusic();
      SetLevelCaption();
      FullRedraw();
      return;
    }
    game.SetGameState(StateTitle);
    Windows.SetProp("WGameComplete_LYourScoreCount", "Caption", std::to_string(p.CurrentScore));
    Windows.SetProp("WGameComplete_EName", "Caption", Saves.Players().CurrentName());
    Windows.HideModalList();
    Windows.ShowModal("WGameComplete");
  });
}

// Game over and giving a level up cost the points earned since the last completed level.
void TScreenHandlers::LevelLostOk() {
  GuardOperation("Exception error in TZelGameEngine.WGameOver_BOk_MouseUp!", [&] {
    Services.Game->GameOverConfirmed();
    Windows.HideModalList();
    Windows.ShowModal("WBetweenLevel");
    ChangeToMapMusic();
    SetLevelCaption();
    FullRedraw();
  });
}

// The script has closed every window and opened the title. The points of the level left are
// taken back as when it is given up, so a level cannot be replayed for its points.
void TScreenHandlers::ExitToTitle() {
  TGame& game = *Services.Game;
  game.Progress.CurrentScore = game.Progress.PrevScore;
  game.SetGameState(StateTitle);
  RebuildBackground();
  ChangeToMapMusic();
  FullRedraw();
}

void TScreenHandlers::GameCompleteOk() {
  GuardOperation("Exception error in TZelGameEngine.WGameComplete_BOk_MouseUp!", [&] {
    TGameProgress& p = Services.Game->Progress;
    std::string name = CleanPlayerName(Windows.GetProp("WGameComplete_EName", "Caption"));
    if (name.empty()) name = "Player";
    Options.PlayerName = name;
    Saves.HighScores().Enter(name, p.CurrentScore);
    p.CurrentScore = 0;
    p.PrevScore = 0;
    p.CurrentScene = 1;
    p.CurrentLevel = 0;
    p.GlobalCurrentLevel = 0;
    Saves.SaveProgress(p);
    ShowHighScores();
    Windows.HideModalList();
    Windows.ShowModal("WTitle");
    Windows.ShowModal("WHighScores");
    ChangeToMapMusic();
  });
}

void TScreenHandlers::AfterGameCompleteOk() {
  Windows.HideModalList();
  Windows.ShowModal("WTitle");
  Windows.ShowModal("WHighScores");
  Services.Game->SetGameState(StateTitle);
  TSoundModule& sounds = Services.Audio.Sounds();
  sounds.AddSoundEffect("SeaShore.ogg", -1, 0, 0, 6000, true, sounds.LastPassTick());
  FullRedraw();
}

}  // namespace bf
