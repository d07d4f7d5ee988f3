// screen_handlers.cpp: the table of window handlers and the ones the game flow has so far.
#include "app/screen_handlers.h"

#include "app/presenter.h"
#include "app/screen_size.h"
#include "app/services.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "ui/zel_form.h"

namespace bf {

// By window, as the interface document binds them to its buttons.
const std::array<TScreenHandlers::TRow, TScreenHandlers::Count> TScreenHandlers::Rows = {{
    {"WTitle_BStartGame_MouseUp", nullptr},
    {"WTitle_BHighScores_MouseUp", nullptr},
    {"WTitle_BDemo_MouseUp", nullptr},
    {"WTitle_BChangePlayer_MouseUp", nullptr},
    {"WTitle_BQuit_MouseUp", &TScreenHandlers::CloseMainWindow},
    {"WTitle_LNimblewickLink_MouseUp", &TScreenHandlers::OpenLink},
    {"AddLogoMouseUp", nullptr},
    {"WContinue_BNewGame_MouseUp", nullptr},
    {"WContinue_BPlaySaved_MouseUp", nullptr},
    // The window closes by its own script.
    {"WContinue_BCancel_MouseUp", &TScreenHandlers::Nothing},
    {"WGameMode_BNormal_MouseUp", nullptr},
    {"WGameMode_BNoLose_MouseUp", nullptr},
    {"WBetweenLevel_BPlayGame_MouseUp", nullptr},
    {"WGame_BMenu_MouseUp", &TScreenHandlers::OpenGameMenu},
    {"WGame_BQuit_MouseUp", &TScreenHandlers::OpenGameMenu},
    {"WGame_BHelp_MouseUp", &TScreenHandlers::OpenHelp},
    {"WGame_BMize_MouseUp", nullptr},
    {"WGame_BGenerateFish_MouseUp", nullptr},
    {"WGameMenu_BResume_MouseUp", &TScreenHandlers::ResumeFromMenu},
    {"WGameMenu_BQuit_MouseUp", &TScreenHandlers::CloseMainWindow},
    {"WQuit_BCancel_MouseUp", &TScreenHandlers::BackToPlayFromWindow},
    {"WHelp_BClose_MouseUp", &TScreenHandlers::BackToPlayFromWindow},
    {"WExitToMainMenu_BOk_MouseUp", nullptr},
    {"WGameOver_BOk_MouseUp", nullptr},
    {"WAbortLevel_BOk_MouseUp", nullptr},
    {"WLevelComplete_BOk_MouseUp", nullptr},
    {"WGameComplete_BOk_MouseUp", nullptr},
    {"WAfterGameComplete_BOk_MouseUp", nullptr},
    {"WHighScores_BClear_MouseUp", nullptr},
    {"WClearHighScores_BOk_MouseUp", nullptr},
    {"WHint4_BOk_MouseUp", nullptr},
    {"WHint6_BOk_MouseUp", &TScreenHandlers::BackToPlay},
    {"WHint7_BOk_MouseUp", &TScreenHandlers::BackToPlay},
    {"WHint10_BOk_MouseUp", &TScreenHandlers::BackToPlay},
    {"WType_BOK_MouseUp", nullptr},
    {"WYourName_BOk_MouseUp", nullptr},
    {"WNewPlayer_BOk_MouseUp", nullptr},
    {"WChangePlayer_GPlayers_MouseDown", nullptr},
    {"WChangePlayer_GPlayers_DblClick", nullptr},
    {"WChangePlayer_BDone_MouseUp", nullptr},
    {"WChangePlayer_BCancel_MouseUp", nullptr},
    {"WChangePlayer_BRename_MouseUp", nullptr},
    {"WChangePlayer_BDelete_MouseUp", nullptr},
    {"WRenamePlayer_BOk_MouseUp", nullptr},
    {"WDelete_BOk_MouseUp", nullptr},
    {"WOptions_BOk_MouseUp", nullptr},
    {"WOptions_BCancel_MouseUp", nullptr},
    {"WOptions_SMusicVolume_Change", nullptr},
    {"WOptions_SSoundVolume_Change", nullptr},
    {"WLanguage_BOk_MouseUp", nullptr},
}};

std::array<std::string_view, TScreenHandlers::Count> TScreenHandlers::Names() {
  std::array<std::string_view, Count> names;
  for (size_t i = 0; i < Count; ++i) names[i] = Rows[i].Name;
  return names;
}

TScreenHandlers::TScreenHandlers(TEngineServices& services, TPresenter& presenter, TScreenShell shell)
    : Services(services), Presenter(presenter), Shell(std::move(shell)) {
  for (const TRow& row : Rows) {
    if (row.Run)
      Handlers.Add(row.Name, [this, run = row.Run] { (this->*run)(); });
    else
      Handlers.Add(row.Name, [this, name = row.Name] { NotBuiltYet(name); });
  }
}

void TScreenHandlers::NotBuiltYet(std::string_view name) {
  // Once a name, so a button clicked again and again does not fill the log.
  if (Logged.insert(std::string(name)).second) WriteLog("The window handler " + std::string(name) + " does nothing yet");
}

void TScreenHandlers::CloseMainWindow() { Shell.CloseMainWindow(); }

void TScreenHandlers::OpenLink() { Shell.OpenLinkFile(Shell.ProgramDir + "Nimblewick.url"); }

void TScreenHandlers::FullRedraw() { Presenter.MarkRedraw(FullScreenRect()); }

void TScreenHandlers::RebuildBackground() {
  if (Services.Screen) Services.Screen->DrawGameStateBackground(Services.Game->GameState());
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

void TScreenHandlers::BackToPlay() {
  Services.Game->SetGameState(StatePlay);
  RebuildBackground();
  FullRedraw();
}

void TScreenHandlers::BackToPlayFromWindow() {
  if (!TopIs("WGame")) return;
  Services.Game->SetGameState(StatePlay);
  FullRedraw();
}

bool TScreenHandlers::TopIs(std::string_view window) const { return Services.Interface.IsTopWindow(window); }

void TScreenHandlers::CloseTop() {
  if (TZelInterfaceEngine* ui = Services.Interface.Interface()) ui->HideModal();
}

void TScreenHandlers::CheckPressEnter(bool alt) {
  GuardOperation("Exception error in TZelGameEngine.CheckPressEnter!", [&] {
    if (alt) {
      if (Services.Game->GameState() == StatePlay) Shell.PauseGameClock();
      if (Shell.ChangeWindowMode)
        Shell.ChangeWindowMode();
      else
        NotBuiltYet("ChangewindowMode");
      return;
    }
    // The windows' OK buttons; the title and every other state alike for the first name.
    if (TopIs("WYourName")) {
      Call("WYourName_BOk_MouseUp");
    } else if (TopIs("WNewPlayer")) {
      Call("WNewPlayer_BOk_MouseUp");
      if (TZelInterfaceEngine* ui = Services.Interface.Interface()) ui->ClearScripts();
    } else if (TopIs("WRenamePlayer")) {
      Call("WRenamePlayer_BOk_MouseUp");
    } else if (TopIs("WPlayerExist")) {
      CloseTop();
    }
  });
}

void TScreenHandlers::CheckPressEscape() {
  GuardOperation("Exception error in TZelGameEngine.CheckPressEscape!", [&] {
    // A name taken while adding a player closes with the window that asked for it.
    if (TopIs("WNewPlayer")) CloseTop();
    if (TopIs("WPlayerExist")) CloseTop();
    if (TopIs("WDelete")) CloseTop();
    if (TopIs("WGame")) {
      ShowGameMenu();
    } else if (TopIs("WGameMenu")) {
      Call("WGameMenu_BResume_MouseUp");
      CloseTop();
    }
  });
}

void TScreenHandlers::ShowGameMenu() {
  Call("WGame_BMenu_MouseUp");
  if (TZelInterfaceEngine* ui = Services.Interface.Interface()) ui->ShowModal("WGameMenu");
}

bool TScreenHandlers::OpenGameMenuOverPlay() {
  // Without the menu's window play would wait for a Resume no one can press.
  const TZelInterfaceEngine* ui = Services.Interface.Interface();
  if (Services.Game->GameState() != StatePlay || !ui || !dynamic_cast<const TZelForm*>(ui->FindObject("WGameMenu")))
    return false;
  ShowGameMenu();
  return true;
}

}  // namespace bf
