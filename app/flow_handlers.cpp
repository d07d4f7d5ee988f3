// flow_handlers.cpp: the window handlers of the way into play: the title's start, a new or the
// saved game, the mode, the map's play button, and the windows over play (the game menu, help,
// quit's cancel, the hints) with the game clock paused while the menu is open.
#include "app/engine_saves.h"
#include "app/presenter.h"
#include "app/screen_handlers.h"
#include "app/screen_windows.h"
#include "app/services.h"
#include "base/zel_exception.h"

namespace bf {

void TScreenHandlers::StartGame() {
  const TGameProgress& p = Services.Game->Progress;
  if (p.CurrentLevel > 0 || p.CurrentScene > 1)
    Windows.ShowModal("WContinue");
  else
    NewGame();
}

// A new game starts from nothing: the old game's score is not carried into it.
void TScreenHandlers::NewGame() {
  GuardOperation("Exception error in TZelGameEngine.WContinue_BNewGame_MouseUp!", [&] {
    TGameProgress& p = Services.Game->Progress;
    p.CurrentScene = 1;
    Shell.LoadScene(1);
    p.CurrentLevel = 0;
    p.GlobalCurrentLevel = 0;
    p.CurrentScore = 0;
    p.PrevScore = 0;
    Services.Game->SetGameState(StateMap);
    Windows.HideModalList();
    Windows.ShowModal("WBetweenLevel");
    Windows.ShowModal("WGameMode");
    SetLevelCaption();
    FullRedraw();
  });
}

void TScreenHandlers::PlaySaved() {
  GuardOperation("Exception error in TZelGameEngine.WContinue_BPlaySaved_MouseUp!", [&] {
    Shell.LoadScene(Services.Game->Progress.CurrentScene);
    Services.Game->SetGameState(StateMap);
    Windows.HideModalList();
    Windows.ShowModal("WBetweenLevel");
    SetLevelCaption();
    FullRedraw();
  });
}

void TScreenHandlers::NormalModeChosen() {
  Services.Game->Progress.GameMode = ModeNormal;
  Saves.SaveProgress(Services.Game->Progress);
}

void TScreenHandlers::NoLoseModeChosen() {
  Services.Game->Progress.GameMode = ModeNoLose;
  Saves.SaveProgress(Services.Game->Progress);
}

void TScreenHandlers::PlayFromMap() {
  GuardOperation("Exception error in TZelGameEngine.WBetweenLevel_BPlay_MouseUp!", [&] {
    TGame& game = *Services.Game;
    TGameProgress& p = game.Progress;
    if (p.CurrentLevel < static_cast<int>(game.SceneLevels.size())) {
      game.SetGameState(StateIntro);
    } else {
      ++p.CurrentScene;
      Shell.LoadScene(p.CurrentScene);
      p.CurrentLevel = 0;
      game.SetGameState(StatePlay);
    }
    // A level that cannot start leaves the player on the map rather than in an intro of nothing.
    if (!Shell.StartLevel(p.CurrentLevel)) {
      game.SetGameState(StateMap);
      return;
    }
    Shell.MakeSceneBack();
    RebuildBackground();
    Windows.HideModalList();
    Windows.ShowModal("WGame");
    FullRedraw();
  });
}

// The frame is composed by the pass that follows the event, from the marked full screen; composing
// it here as well would only copy the same areas twice.
void TScreenHandlers::OpenGameMenu() {
  Shell.PauseGameClock();
  SavedState = Services.Game->GameState();
  Services.Game->SetGameState(StateWindow);
  FullRedraw();
}

// Help keeps the game clock running.
void TScreenHandlers::OpenHelp() {
  SavedState = Services.Game->GameState();
  Services.Game->SetGameState(StateWindow);
  FullRedraw();
}

void TScreenHandlers::ResumeFromMenu() {
  // A menu shown without being opened from a state (a development start) leaves the state alone.
  if (SavedState == 0) return;
  Services.Game->SetGameState(SavedState);
  RebuildBackground();
  FullRedraw();
}

// The bar's minimise button; the lost foreground that follows opens the game menu over play.
void TScreenHandlers::MinimizeWindow() {
  if (Services.Game->GameState() == StatePlay) Shell.PauseGameClock();
  if (Shell.MinimizeWindow)
    Shell.MinimizeWindow();
  else
    NotBuiltYet("WGame_BMize_MouseUp");
}

void TScreenHandlers::GenerateFish() { Services.Game->GenerateFishButton(); }

// The rules go back to play under a fresh background (the first lesson's window ends its lesson).
void TScreenHandlers::LessonWindowOk(const std::string& window) {
  Services.Game->TutorialWindowConfirmed(window);
  FullRedraw();
}

void TScreenHandlers::BackToPlayAfterTypes() {
  Services.Game->SetGameState(StatePlay);
  RebuildBackground();
}

// Quit's cancel and help's close go back to the state the window was opened from, which is play
// or a falling layer or the intro: forcing play would drop a falling layer or skip the intro.
void TScreenHandlers::BackToPlayFromWindow() {
  if (!Windows.TopIs("WGame")) return;
  Services.Game->SetGameState(SavedState != 0 ? SavedState : static_cast<int>(StatePlay));
  FullRedraw();
}

}  // namespace bf
