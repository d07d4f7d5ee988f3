// player_handlers.cpp: the window handlers of the players and the high scores: the name asked on
// the first start, a new player, the change-player window with its rename and delete, the
// greeting on the title, and the high-score table with its clearing. The players store does the
// work on the file; these handlers read the windows' edits and grids and draw the results.
#include "app/engine_saves.h"
#include "app/screen_handlers.h"
#include "app/screen_windows.h"
#include "app/services.h"
#include "base/helpers.h"
#include "base/zel_exception.h"

namespace bf {

namespace {

constexpr const char* PlayersGrid = "WChangePlayer_GPlayers";
constexpr const char* ScoresGrid = "WHighScores_GHighScores";

}  // namespace

std::string WelcomeCaption(std::string_view word, std::string_view name) {
  std::string greeting = Trim(word);
  if (name.empty()) {
    // The word leads into the name ("Welcome,"); alone it ends without the comma.
    while (!greeting.empty() && (greeting.back() == ',' || greeting.back() == ':' || greeting.back() == ' '))
      greeting.pop_back();
    return greeting;
  }
  return greeting.empty() ? std::string(name) : greeting + " " + std::string(name);
}

void TScreenHandlers::ShowWelcome() {
  Windows.SetProp("WTitle_LWelcome", "Caption",
                  WelcomeCaption(Windows.GetProp("WResource_LWelcome", "Caption"), Saves.Players().CurrentName()));
}

void TScreenHandlers::LoadPlayer() {
  GuardOperation("Exception error in TZelGameEngine.LoadPlayer!", [&] {
    if (!Saves.ResumePlayer(Services.Game->Progress)) {
      AskNameOver(false);
      return;
    }
    ShowWelcome();
    ShowProgressCaptions();
  });
}

void TScreenHandlers::ShowProgressCaptions() {
  const TGameProgress& p = Services.Game->Progress;
  const std::string score = std::to_string(p.CurrentScore);
  const std::string level = std::to_string(p.CurrentScene) + " - " + std::to_string(p.CurrentLevel + 1);
  Windows.SetProp("WChangePlayer_LScoreCount", "Caption", score);
  Windows.SetProp("WGame_LScoreCount", "Caption", score);
  Windows.SetProp("WChangePlayer_LLevelCount", "Caption", level);
  Windows.SetProp("WGame_LLevelCount", "Caption", level);
  // Both mode marks are set, so a change of player never leaves both shown; a game not yet
  // begun shows neither.
  const bool begun = p.CurrentScene > 1 || p.CurrentLevel > 0;
  Windows.SetProp("WChangePlayer_TFNormal", "Visible", begun && p.GameMode == ModeNormal ? "true" : "false");
  Windows.SetProp("WChangePlayer_TFNoLose", "Visible", begun && p.GameMode != ModeNormal ? "true" : "false");
}

// With no player the name is asked, over the title when `titleBeneath`.
void TScreenHandlers::AskNameOver(bool titleBeneath) {
  // The title beneath greets no one rather than a player just deleted.
  ShowWelcome();
  if (titleBeneath) {
    Windows.HideModalList();
    Windows.ShowModal("WTitle");
  }
  Windows.SetProp("WYourName_EYourName", "Caption", "");
  if (!Windows.TopIs("WYourName")) Windows.ShowModal("WYourName");
}

// Enter does the same. With players already in the file the name joins them (or chooses the
// one of that name): the file is never made anew over them.
void TScreenHandlers::YourNameOk() {
  const TNameResult result = Saves.Players().EnterName(Windows.GetProp("WYourName_EYourName", "Caption"));
  if (result != TNameResult::Done) return;
  ShowWelcome();
  if (Windows.TopIs("WYourName")) CloseTop();
  LoadPlayer();
}

void TScreenHandlers::NewPlayerOk() {
  const TNameResult result = Saves.Players().Create(Windows.GetProp("WNewPlayer_ENewPlayer", "Caption"));
  if (result == TNameResult::Taken) Windows.ShowModal("WPlayerExist");
  if (result == TNameResult::Done) {
    Windows.HideModalList();
    Services.Game->SetGameState(StateTitle);
    Windows.ShowModal("WTitle");
    ShowWelcome();
    LoadPlayer();
  }
  Windows.SetProp("WNewPlayer_ENewPlayer", "Caption", "");
}

void TScreenHandlers::FillPlayersGrid() {
  GuardOperation("Exception error in TZelGameEngine.FillPlayersGrid!", [&] {
    if (!Saves.Players().HasDocument()) return;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& name : Saves.Players().GridNames()) rows.push_back({name});
    Windows.FillGrid(PlayersGrid, rows, Saves.Players().CurrentIndex());
  });
}

void TScreenHandlers::OpenChangePlayer() {
  FillPlayersGrid();
  Saves.Players().BeginChange();
  LoadPlayer();
}

// A row picked (a click or Done): that player becomes current. Done with no row picked (no
// players left) asks a name over the title.
void TScreenHandlers::PlayerChosen() {
  const std::string chosen = Windows.SelectedText(PlayersGrid);
  if (!chosen.empty()) {
    Saves.Players().Choose(chosen);
    ShowWelcome();
  } else {
    AskNameOver(true);
  }
  LoadPlayer();
}

// Only the change-player window closes: when a name is asked instead, that window stays.
void TScreenHandlers::PlayerChosenAndClose() {
  PlayerChosen();
  if (Windows.TopIs("WChangePlayer")) CloseTop();
}

// The player current when the window opened is chosen again (under his new name after a rename;
// when he was deleted, the current player stays).
void TScreenHandlers::CancelChangePlayer() {
  Saves.Players().CancelChange();
  ShowWelcome();
  LoadPlayer();
}

void TScreenHandlers::BeginRename() {
  Windows.SetProp("WRenamePlayer_EPlayerName", "Caption", Saves.Players().CurrentName());
  Windows.SetProp("WRenamePlayer_EPlayerName", "Focused", "true");
}

void TScreenHandlers::RenameOk() {
  const TNameResult result = Saves.Players().Rename(Windows.GetProp("WRenamePlayer_EPlayerName", "Caption"));
  if (result == TNameResult::Unchanged) CloseTop();
  if (result == TNameResult::Taken) Windows.ShowModal("WPlayerExist");
  if (result != TNameResult::Done) return;
  ShowWelcome();
  LoadPlayer();
  FillPlayersGrid();
  CloseTop();
}

void TScreenHandlers::AskDelete() {
  if (!Windows.SelectedText(PlayersGrid).empty()) Windows.ShowModal("WDelete");
}

void TScreenHandlers::DeleteOk() {
  Saves.Players().Delete(Windows.SelectedText(PlayersGrid));
  if (!Saves.Players().CurrentName().empty()) {
    FillPlayersGrid();
    CloseTop();
    ShowWelcome();
    LoadPlayer();
  } else {
    AskNameOver(true);
  }
}

// The table of the file with the running scores of the players in mid-game. With no players
// file the name is asked.
void TScreenHandlers::ShowHighScores() {
  const THighScores& shown = Saves.HighScores().Shown(Saves.Players().List());
  if (!Saves.Players().HasDocument()) AskNameOver(false);
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i < shown.size(); ++i)
    rows.push_back({std::to_string(i + 1), shown[i].Name, std::to_string(shown[i].Score)});
  Windows.FillGrid(ScoresGrid, rows, 0);
}

void TScreenHandlers::AskClearHighScores() {
  if (!Saves.HighScores().Table().empty()) Windows.ShowModal("WClearHighScores");
}

void TScreenHandlers::ClearHighScoresOk() {
  Saves.HighScores().Clear();
  Windows.FillGrid(ScoresGrid, {}, 0);
}

}  // namespace bf
