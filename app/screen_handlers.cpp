// screen_handlers.cpp: the table of window handlers, what they share, and Enter and Escape.
#include "app/screen_handlers.h"

#include "app/presenter.h"
#include "app/screen_size.h"
#include "app/screen_windows.h"
#include "app/services.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/demo.h"
#include "ui/zel_form.h"

namespace bf {

// By window, as the interface document binds them to its buttons.
const std::array<TScreenHandlers::TRow, TScreenHandlers::Count> TScreenHandlers::Rows = {{
    {"WTitle_BStartGame_MouseUp", &TScreenHandlers::StartGame},
    {"WTitle_BHighScores_MouseUp", &TScreenHandlers::ShowHighScores},
    {"WTitle_BDemo_MouseUp", &TScreenHandlers::StartDemo},
    {"WTitle_BChangePlayer_MouseUp", &TScreenHandlers::OpenChangePlayer},
    {"WTitle_BQuit_MouseUp", &TScreenHandlers::CloseMainWindow},
    {"WTitle_LNimblewickLink_MouseUp", &TScreenHandlers::OpenLink},
    {"AddLogoMouseUp", &TScreenHandlers::OpenLogoLink},
    {"WContinue_BNewGame_MouseUp", &TScreenHandlers::NewGame},
    {"WContinue_BPlaySaved_MouseUp", &TScreenHandlers::PlaySaved},
    // The window closes by its own script.
    {"WContinue_BCancel_MouseUp", &TScreenHandlers::Nothing},
    {"WGameMode_BNormal_MouseUp", &TScreenHandlers::NormalModeChosen},
    {"WGameMode_BNoLose_MouseUp", &TScreenHandlers::NoLoseModeChosen},
    {"WBetweenLevel_BPlayGame_MouseUp", &TScreenHandlers::PlayFromMap},
    {"WGame_BMenu_MouseUp", &TScreenHandlers::OpenGameMenu},
    {"WGame_BQuit_MouseUp", &TScreenHandlers::OpenGameMenu},
    {"WGame_BHelp_MouseUp", &TScreenHandlers::OpenHelp},
    {"WGame_BMize_MouseUp", &TScreenHandlers::MinimizeWindow},
    {"WGame_BGenerateFish_MouseUp", &TScreenHandlers::GenerateFish},
    {"WGameMenu_BResume_MouseUp", &TScreenHandlers::ResumeFromMenu},
    {"WGameMenu_BQuit_MouseUp", &TScreenHandlers::CloseMainWindow},
    {"WQuit_BCancel_MouseUp", &TScreenHandlers::BackToPlayFromWindow},
    {"WHelp_BClose_MouseUp", &TScreenHandlers::BackToPlayFromWindow},
    {"WExitToMainMenu_BOk_MouseUp", &TScreenHandlers::ExitToTitle},
    {"WGameOver_BOk_MouseUp", &TScreenHandlers::LevelLostOk},
    {"WAbortLevel_BOk_MouseUp", &TScreenHandlers::LevelLostOk},
    {"WLevelComplete_BOk_MouseUp", &TScreenHandlers::LevelCompleteOk},
    {"WGameComplete_BOk_MouseUp", &TScreenHandlers::GameCompleteOk},
    {"WAfterGameComplete_BOk_MouseUp", &TScreenHandlers::AfterGameCompleteOk},
    {"WHighScores_BClear_MouseUp", &TScreenHandlers::AskClearHighScores},
    {"WClearHighScores_BOk_MouseUp", &TScreenHandlers::ClearHighScoresOk},
    {"WHint4_BOk_MouseUp", &TScreenHandlers::Hint4Ok},
    {"WHint6_BOk_MouseUp", &TScreenHandlers::Hint6Ok},
    {"WHint7_BOk_MouseUp", &TScreenHandlers::Hint7Ok},
    {"WHint10_BOk_MouseUp", &TScreenHandlers::Hint10Ok},
    {"WType_BOK_MouseUp", &TScreenHandlers::BackToPlayAfterTypes},
    {"WYourName_BOk_MouseUp", &TScreenHandlers::YourNameOk},
    {"WNewPlayer_BOk_MouseUp", &TScreenHandlers::NewPlayerOk},
    {"WChangePlayer_GPlayers_MouseDown", &TScreenHandlers::PlayerChosen},
    {"WChangePlayer_GPlayers_DblClick", &TScreenHandlers::PlayerChosenAndClose},
    {"WChangePlayer_BDone_MouseUp", &TScreenHandlers::PlayerChosen},
    {"WChangePlayer_BCancel_MouseUp", &TScreenHandlers::CancelChangePlayer},
    {"WChangePlayer_BRename_MouseUp", &TScreenHandlers::BeginRename},
    {"WChangePlayer_BDelete_MouseUp", &TScreenHandlers::AskDelete},
    {"WRenamePlayer_BOk_MouseUp", &TScreenHandlers::RenameOk},
    {"WDelete_BOk_MouseUp", &TScreenHandlers::DeleteOk},
    {"WOptions_BOk_MouseUp", &TScreenHandlers::OptionsOk},
    {"WOptions_BCancel_MouseUp", &TScreenHandlers::OptionsCancel},
    {"WOptions_SMusicVolume_Change", &TScreenHandlers::MusicVolumeChanged},
    {"WOptions_SSoundVolume_Change", &TScreenHandlers::SoundVolumeChanged},
    {"WLanguage_BOk_MouseUp", &TScreenHandlers::LanguageOk},
}};

// Copies the names out of Rows in table order, so index i here is row i there. It is static and
// needs no handlers object; the views point at string literals and stay valid for the whole run.
std::array<std::string_view, TScreenHandlers::Count> TScreenHandlers::Names() {
  std::array<std::string_view, Count> names;
  for (size_t i = 0; i < Count; ++i) names[i] = Rows[i].Name;
  return names;
}

// The parts are kept as references, so what they refer to must outlive this object. The shell is
// moved into the member, and the parameter must not be used after that.
TScreenHandlers::TScreenHandlers(TScreenParts parts, TScreenShell shell)
    : Services(parts.Services),
      Presenter(parts.Presenter),
      Windows(parts.Windows),
      Saves(parts.Saves),
      Options(parts.Options),
      Shell(std::move(shell)) {
  // Each row becomes a closure that holds this object's address, which is one reason the class
  // cannot be copied. The member pointer is copied into the closure and applied to this object
  // when a script calls the name.
  for (const TRow& row : Rows) {
    if (row.Run)
      Handlers.Add(row.Name, [this, run = row.Run] { (this->*run)(); });
    else
      Handlers.Add(row.Name, [this, name = row.Name] { NotBuiltYet(name); });
  }
}

// Logged is keyed by the name passed in, and insert reports true only for a new one. Three clicks
// on a logo with no OpenLogoLink thus write one line, and Alt+Enter and the options' OK share the
// single entry "ChangewindowMode".
void TScreenHandlers::NotBuiltYet(std::string_view name) {
  // Once a name, so a button clicked again and again does not fill the log.
  if (Logged.insert(std::string(name)).second) WriteLog("The window handler " + std::string(name) + " does nothing yet");
}

// Called without a test, so the shell must supply this function: calling an empty std::function
// throws std::bad_function_call.
void TScreenHandlers::CloseMainWindow() { Shell.CloseMainWindow(); }

// The file name is appended directly, so ProgramDir must already end with a separator.
void TScreenHandlers::OpenLink() { Shell.OpenLinkFile(Shell.ProgramDir + "Nimblewick.url"); }

void TScreenHandlers::OpenLogoLink() {
  if (Shell.OpenLogoLink)
    Shell.OpenLogoLink();
  else
    NotBuiltYet("AddLogoMouseUp");
}

// Draws nothing itself; it adds one rectangle covering the screen to the presenter's redraw list.
void TScreenHandlers::FullRedraw() { Presenter.MarkRedraw(FullScreenRect()); }

// The picture is chosen by the current game state, so a caller that changes state must set it
// before calling this. Without a game screen nothing happens.
void TScreenHandlers::RebuildBackground() {
  if (Services.Screen) Services.Screen->DrawGameStateBackground(Services.Game->GameState());
}

// Every return to the title or the map fades to the map's music at a random order.
void TScreenHandlers::ChangeToMapMusic() {
  TSoundModule& sounds = Services.Audio.Sounds();
  // The time passed is the sound module's own last pass tick, not a clock reading taken here.
  sounds.ChangeMusic("vibe-bgm.mo3", 1000, 0, static_cast<int>(Services.Random.Below(24)), 1000, sounds.LastPassTick());
}

// CurrentLevel counts from 0 but is shown from 1, while the scene number is shown as stored: scene
// 2 with CurrentLevel 4 ends in "2 - 5". The leading word is read from a resource window each
// time, so after a change of language the caption must be set again.
void TScreenHandlers::SetLevelCaption() {
  const TGameProgress& p = Services.Game->Progress;
  Windows.SetProp("WBetweenLevel_LLevel", "Caption",
                  Windows.GetProp("WResource_LLevel", "Caption") + " " + std::to_string(p.CurrentScene) + " - " +
                      std::to_string(p.CurrentLevel + 1));
}

void TScreenHandlers::CloseTop() { Windows.HideModal(); }

// The work runs in a lambda under GuardOperation, so a return inside it leaves only the lambda.
// The top window decides what a plain Enter does; with none of the four on top it does nothing.
void TScreenHandlers::CheckPressEnter(bool alt) {
  GuardOperation("Exception error in TZelGameEngine.CheckPressEnter!", [&] {
    if (alt) {
      // Only play has its clock paused, and this comes before the display is switched.
      if (Services.Game->GameState() == StatePlay) Shell.PauseGameClock();
      if (Shell.ChangeWindowMode)
        Shell.ChangeWindowMode();
      else
        NotBuiltYet("ChangewindowMode");
      // Alt+Enter ends here, so it does not also confirm a name window that happens to be open.
      return;
    }
    // The windows' OK buttons; the title and every other state alike.
    if (Windows.TopIs("WYourName")) {
      Call("WYourName_BOk_MouseUp");
    } else if (Windows.TopIs("WNewPlayer")) {
      // A name already taken makes this handler open WPlayerExist. The tests form an else-if
      // chain, so the same key press does not go on to close that message; it takes a second
      // Enter. The rename below relies on the same thing.
      Call("WNewPlayer_BOk_MouseUp");
      Windows.ClearScripts();
    } else if (Windows.TopIs("WRenamePlayer")) {
      Call("WRenamePlayer_BOk_MouseUp");
    } else if (Windows.TopIs("WPlayerExist")) {
      // Only the message closes, so the window that asked for the name is there again to be
      // corrected.
      CloseTop();
    }
  });
}

// The first three tests are separate, not alternatives, and each looks at the top window afresh. A
// window uncovered by one close is therefore tested by the lines after it, down to the game
// window, where the same press opens the menu.
void TScreenHandlers::CheckPressEscape() {
  GuardOperation("Exception error in TZelGameEngine.CheckPressEscape!", [&] {
    // A name taken while adding a player closes with the window that asked for it.
    if (Windows.TopIs("WNewPlayer")) CloseTop();
    if (Windows.TopIs("WPlayerExist")) CloseTop();
    if (Windows.TopIs("WDelete")) CloseTop();
    if (Windows.TopIs("WGame")) {
      // The menu is on top after this, so the test for WGameMenu has to stay an else: as a
      // separate if it would resume play within the same key press.
      ShowGameMenu();
    } else if (Windows.TopIs("WGameMenu")) {
      Call("WGameMenu_BResume_MouseUp");
      // Call runs just the table's handler, not the button's script, so the menu window is closed
      // here as a step of its own.
      CloseTop();
    }
  });
}

void TScreenHandlers::ShowGameMenu() {
  Call("WGame_BMenu_MouseUp");
  // Shown after the button's handler has run, since calling the handler by name does not run the
  // script that goes with a real click.
  Windows.ShowModal("WGameMenu");
}

bool TScreenHandlers::OpenGameMenuOverPlay() {
  // Without the menu's window play would wait for a Resume no one can press.
  const TZelInterfaceEngine* ui = Services.Interface.Interface();
  // The order matters: the interface pointer is tested before FindObject is called through it. The
  // dynamic_cast gives null both for a missing object and for one of that name that is no form, so
  // either case refuses the menu and leaves play untouched.
  if (Services.Game->GameState() != StatePlay || !ui || !dynamic_cast<const TZelForm*>(ui->FindObject("WGameMenu")))
    return false;
  ShowGameMenu();
  return true;
}

}  // namespace bf
