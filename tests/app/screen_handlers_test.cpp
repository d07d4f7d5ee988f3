// The window handlers over a recording interface: the table (every name once, the ones not built
// yet logging once), the state transitions of the windows, Enter and Escape, the players' windows
// against a real players file, the end of the game with its high score, and the options.
#include "app/screen_handlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/engine_saves.h"
#include "app/options.h"
#include "app/presenter.h"
#include "app/screen_size.h"
#include "app/services.h"
#include "base/helpers.h"
#include "base/log.h"
#include "platform/events.h"
#include "platform/file_system.h"
#include "storage/stream_codec.h"
#include "game/null_services.h"
#include "saves/players_file.h"
#include "tests/app/recording_windows.h"
#include "tests/support/temp_dir.h"

namespace {

// The players file's codec works both ways.
std::string Decoded(const std::string& bytes) {
  bf::TMemoryStream source(bytes), target;
  bf::CodeStream(source, target, bf::SaveFileKey);
  return target.Text();
}

class ScreenHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Engine tests of this program leave the log in a directory they have removed.
    bf::SetLogDirectory("");
    Services.CreateGame({Audio, Interface, Effects, Screen, Members});
    bf::TScreenShell shell;
    shell.CloseMainWindow = [this] { Calls += "close "; };
    shell.PauseGameClock = [this] { Calls += "pause "; };
    shell.OpenLinkFile = [this](const std::string& path) { Calls += "open " + path + " "; };
    shell.ProgramDir = "data/";
    // Every scene has three levels.
    shell.LoadScene = [this](int scene) {
      Calls += "scene " + std::to_string(scene) + " ";
      Services.Game->SceneLevels = {"a", "b", "c"};
    };
    shell.StartLevel = [this](int index) {
      Calls += "start " + std::to_string(index) + " ";
      if (LevelStarts) Services.Game->SetGameState(bf::StateIntro);
      return LevelStarts;
    };
    shell.MakeSceneBack = [] {};
    shell.SaveOptions = [this] { Calls += "save-options "; };
    shell.ChangeWindowMode = [this] { Calls += "change-mode "; };
    shell.RecreateDisplay = [this] { Calls += "recreate "; };
    shell.MinimizeWindow = [this] { Calls += "minimize "; };
    shell.ReloadOptions = [this] { Options = SavedOptions; };
    shell.ConfirmLanguage = [this] { Calls += "confirm-language "; };
    shell.RestoreConfirmedLanguage = [this] { Calls += "restore-language "; };
    shell.ChooseLanguage = [this] { Calls += "choose-language "; };
    shell.OpenLogoLink = [this] { Calls += "logo "; };
    Windows.Props["WResource_LWelcome.Caption"] = "Welcome";
    Windows.Props["WResource_LLevel.Caption"] = "Level";
    Handlers = std::make_unique<bf::TScreenHandlers>(bf::TScreenParts{Services, Presenter, Windows, Saves, Options},
                                                     shell);
  }
  void Run(const std::string& name) { EXPECT_TRUE(Handlers->Table().Call(name)) << name; }
  int State() { return Services.Game->GameState(); }
  bf::TGameProgress& Progress() { return Services.Game->Progress; }
  bool FullRedrawMarked() {
    const bf::TRects& r = Presenter.RedrawRects();
    return std::find(r.begin(), r.end(), bf::FullScreenRect()) != r.end();
  }
  std::string PlayersFile() { return bftest::ReadFile(Dir.File("players.dat")); }
  // Players as the file holds them: names, and the current one.
  std::pair<std::vector<std::string>, int> FilePlayers() {
    const bf::TPlayersList list = bf::ReadPlayersFile(PlayersFile()).List;
    std::vector<std::string> names;
    for (const bf::TPlayer& p : list.Players) names.push_back(p.Name);
    return {names, list.CurrentPlayer};
  }
  void WritePlayers(const bf::TPlayersList& list) {
    bftest::WriteFile(Dir.File("players.dat"), bf::PlayersFileBytes(list));
    Saves.LoadPlayers(*Services.Game);
  }

  bf::TNullAudio Audio;
  bf::TNullInterface Interface;
  bf::TNullEffects Effects;
  bf::TNullScreen Screen;
  bf::TNullMembers Members;
  bf::TEngineServices Services;
  bf::TPresenter Presenter{Services.Display};
  bftest::TRecordingWindows Windows;
  bftest::TTempDir Dir;
  bf::TEngineSaves Saves{Dir.Path() + "/"};
  bf::TGameOptions Options, SavedOptions;
  bool LevelStarts = true;
  std::unique_ptr<bf::TScreenHandlers> Handlers;
  std::string Calls;
};

TEST_F(ScreenHandlers, EveryWindowHandlerIsInTheTableOnce) {
  std::set<std::string> lower;
  for (std::string_view name : bf::TScreenHandlers::Names()) lower.insert(bf::LowerCase(name));
  EXPECT_EQ(lower.size(), bf::TScreenHandlers::Count) << "names differ in more than letter case";
  EXPECT_EQ(Handlers->Table().Size(), bf::TScreenHandlers::Count);
  // Scripts name them in any letter case.
  for (const char* name : {"WTitle_BStartGame_MouseUp", "addlogomouseup", "WType_BOK_MouseUp",
                           "WChangePlayer_GPlayers_DblClick", "WOptions_SSoundVolume_Change", "WLANGUAGE_BOK_MOUSEUP"})
    EXPECT_TRUE(Handlers->Table().Has(name)) << name;
}

// A shell that leaves out one of its parts (as a test's may) leaves that handler doing nothing,
// said once in the log.
TEST_F(ScreenHandlers, AHandlerWhoseShellPartIsMissingLogsItsNameOnce) {
  bf::TLogCapture log;
  Handlers = std::make_unique<bf::TScreenHandlers>(bf::TScreenParts{Services, Presenter, Windows, Saves, Options},
                                                   bf::TScreenShell{});
  Run("AddLogoMouseUp");
  Run("AddLogoMouseUp");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"The window handler AddLogoMouseUp does nothing yet"}));
  EXPECT_EQ(Calls, "");
}

// A lesson window's OK goes back to play; the first lesson's window also ends that lesson, while
// the others leave the step for the lesson's next trigger.
TEST_F(ScreenHandlers, ALessonWindowsOkGoesOnWithTheLesson) {
  const struct {
    const char* Window;
    int Level, Step, StepAfter;
  } cases[] = {{"WHint4", 0, 6, 100}, {"WHint6", 1, 0, 0}, {"WHint10", 2, 1, 1}, {"WHint7", 2, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Window);
    Progress().CurrentScene = 1;
    Progress().CurrentLevel = c.Level;
    Services.Game->Level.TutorialStep = c.Step;
    Services.Game->SetGameState(bf::StateWindow);
    Run(std::string(c.Window) + "_BOk_MouseUp");
    EXPECT_EQ(State(), bf::StatePlay);
    EXPECT_EQ(Services.Game->Level.TutorialStep, c.StepAfter);
    EXPECT_TRUE(FullRedrawMarked());
  }
}

TEST_F(ScreenHandlers, QuitAndTheLink) {
  Run("WTitle_BQuit_MouseUp");
  Run("WGameMenu_BQuit_MouseUp");
  Run("WTitle_LNimblewickLink_MouseUp");
  Run("AddLogoMouseUp");
  EXPECT_EQ(Calls, "close close open data/Nimblewick.url logo ");
}

TEST_F(ScreenHandlers, TheMenuAndHelpOverPlayAndBack) {
  struct TCase {
    const char* Open;
    const char* Calls;  // the game clock pauses for the menu, not for help
  };
  for (const TCase& c : {TCase{"WGame_BMenu_MouseUp", "pause "}, TCase{"WGame_BQuit_MouseUp", "pause "},
                         TCase{"WGame_BHelp_MouseUp", ""}}) {
    Services.Game->SetGameState(bf::StatePlay);
    Calls.clear();
    Presenter.Clear();
    Run(c.Open);
    EXPECT_EQ(State(), bf::StateWindow) << c.Open;
    EXPECT_EQ(Handlers->StateBeforeMenu(), bf::StatePlay) << c.Open;
    EXPECT_EQ(Calls, c.Calls) << c.Open;
    EXPECT_TRUE(FullRedrawMarked()) << c.Open;
    Presenter.Clear();
    Run("WGameMenu_BResume_MouseUp");
    EXPECT_EQ(State(), bf::StatePlay) << c.Open;
    EXPECT_TRUE(FullRedrawMarked()) << c.Open;
  }
}

TEST_F(ScreenHandlers, ResumeWithoutAMenuOpenedKeepsTheState) {
  Services.Game->SetGameState(bf::StateTitle);
  Run("WGameMenu_BResume_MouseUp");
  EXPECT_EQ(State(), bf::StateTitle);
}

TEST_F(ScreenHandlers, AHintsOkGoesBackToPlay) {
  for (const char* hint : {"WHint6_BOk_MouseUp", "WHint7_BOk_MouseUp", "WHint10_BOk_MouseUp"}) {
    Services.Game->SetGameState(bf::StateWindow);
    Presenter.Clear();
    Run(hint);
    EXPECT_EQ(State(), bf::StatePlay) << hint;
    EXPECT_TRUE(FullRedrawMarked()) << hint;
  }
}

// Each handler from a state and a stack of windows: the state it leaves, the windows then open,
// and the score it leaves (the level's points taken back where a level is lost or left).
TEST_F(ScreenHandlers, StateTransitionsOfTheWindows) {
  struct TCase {
    const char* Handler;
    int From;
    std::vector<std::string> Before;
    int Level;  // the level index when the handler runs
    int To;
    std::vector<std::string> After;
    int Score;  // with 500 at the level's start and 800 now
  };
  const std::vector<std::string> overPlay = {"WGame"};
  const TCase cases[] = {
      {"WTitle_BStartGame_MouseUp", bf::StateTitle, {"WTitle"}, 1, bf::StateTitle, {"WTitle", "WContinue"}, 800},
      // A new game starts from nothing: not even the old game's score.
      {"WTitle_BStartGame_MouseUp", bf::StateTitle, {"WTitle"}, 0, bf::StateMap, {"WBetweenLevel", "WGameMode"}, 0},
      {"WContinue_BNewGame_MouseUp", bf::StateTitle, {"WTitle", "WContinue"}, 2, bf::StateMap, {"WBetweenLevel", "WGameMode"}, 0},
      {"WContinue_BPlaySaved_MouseUp", bf::StateTitle, {"WTitle", "WContinue"}, 2, bf::StateMap, {"WBetweenLevel"}, 800},
      {"WBetweenLevel_BPlayGame_MouseUp", bf::StateMap, {"WBetweenLevel"}, 1, bf::StateIntro, {"WGame"}, 800},
      {"WGame_BMenu_MouseUp", bf::StatePlay, overPlay, 1, bf::StateWindow, overPlay, 800},
      {"WGameOver_BOk_MouseUp", bf::StateWindow, {"WGame", "WGameOver"}, 1, bf::StateMap, {"WBetweenLevel"}, 500},
      {"WAbortLevel_BOk_MouseUp", bf::StateWindow, {"WGame", "WGameMenu", "WAbortLevel"}, 1, bf::StateMap, {"WBetweenLevel"}, 500},
      {"WExitToMainMenu_BOk_MouseUp", bf::StateWindow, {"WTitle"}, 1, bf::StateTitle, {"WTitle"}, 500},
      {"WLevelComplete_BOk_MouseUp", bf::StateLevelComplete, {"WGame", "WLevelComplete"}, 2, bf::StateMap, {"WBetweenLevel"}, 800},
      // The scene's last level done: the next scene's map.
      {"WLevelComplete_BOk_MouseUp", bf::StateSceneFinish, {"WGame", "WLevelComplete"}, 3, bf::StateMap, {"WBetweenLevel"}, 800},
      {"WHint4_BOk_MouseUp", bf::StateWindow, overPlay, 1, bf::StatePlay, overPlay, 800},
      {"WType_BOK_MouseUp", bf::StateWindow, overPlay, 1, bf::StatePlay, overPlay, 800},
      {"WAfterGameComplete_BOk_MouseUp", bf::StateTitle, {"WAfterGameComplete"}, 0, bf::StateTitle, {"WTitle", "WHighScores"}, 800},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Handler) + " from " + std::to_string(c.From));
    Progress() = {1, c.Level, c.Level, 800, 500, bf::ModeNormal};
    Services.Game->SceneLevels = {"a", "b", "c"};
    Services.Game->SetGameState(c.From);
    Windows.Stack = c.Before;
    Presenter.Clear();
    Run(c.Handler);
    EXPECT_EQ(State(), c.To);
    EXPECT_EQ(Windows.Stack, c.After);
    EXPECT_EQ(Progress().CurrentScore, c.Score);
  }
  // The level caption of the map names the next scene after the last level of one.
  EXPECT_EQ(Progress().CurrentScene, 1);
  Progress() = {1, 3, 3, 800, 500, bf::ModeNormal};
  Services.Game->SetGameState(bf::StateLevelComplete);
  Run("WLevelComplete_BOk_MouseUp");
  EXPECT_EQ(std::make_pair(Progress().CurrentScene, Progress().CurrentLevel), std::make_pair(2, 0));
  EXPECT_EQ(Progress().PrevScore, 800);
  EXPECT_EQ(Windows.GetProp("WBetweenLevel_LLevel", "Caption"), "Level 2 - 1");
}

TEST_F(ScreenHandlers, TheLastLevelOfTheLastSceneEndsTheGame) {
  WritePlayers({0, {{"Zoe", std::nullopt}}});
  Progress() = {bf::LastScene, 3, 40, 9100, 8000, bf::ModeNormal};
  Services.Game->SceneLevels = {"a", "b", "c"};
  Services.Game->SetGameState(bf::StateLevelComplete);
  Run("WLevelComplete_BOk_MouseUp");
  EXPECT_EQ(State(), bf::StateTitle);
  EXPECT_EQ(Windows.Stack, std::vector<std::string>{"WGameComplete"});
  EXPECT_EQ(Windows.GetProp("WGameComplete_LYourScoreCount", "Caption"), "9100");
  EXPECT_EQ(Windows.GetProp("WGameComplete_EName", "Caption"), "Zoe");

  Run("WGameComplete_BOk_MouseUp");
  EXPECT_EQ(Windows.Stack, (std::vector<std::string>{"WTitle", "WHighScores"}));
  EXPECT_EQ(Saves.HighScores().Table(), (bf::THighScores{{"Zoe", 9100, false}}));
  EXPECT_EQ(Windows.Grids["WHighScores_GHighScores"], (std::vector<std::vector<std::string>>{{"1", "Zoe", "9100"}}));
  // The player starts a new game next time.
  bf::TGameProgress saved;
  ASSERT_TRUE(Saves.ResumePlayer(saved));
  EXPECT_EQ(std::tie(saved.CurrentScene, saved.CurrentLevel, saved.CurrentScore), std::make_tuple(1, 0, 0));
}

// A level that does not start leaves the player on the map.
TEST_F(ScreenHandlers, ALevelThatCannotStartStaysOnTheMap) {
  LevelStarts = false;
  Services.Game->SceneLevels = {"a"};
  Services.Game->SetGameState(bf::StateMap);
  Windows.Stack = {"WBetweenLevel"};
  Run("WBetweenLevel_BPlayGame_MouseUp");
  EXPECT_EQ(State(), bf::StateMap);
  EXPECT_EQ(Windows.Stack, std::vector<std::string>{"WBetweenLevel"});
  EXPECT_EQ(Calls, "start 0 ");
}

// Quit's cancel and help's close over play go back to the state the window was opened in: a
// falling layer or the intro goes on.
TEST_F(ScreenHandlers, AWindowOverPlayGoesBackToTheStateItOpenedIn) {
  for (int from : {bf::StatePlay, bf::StateLayerFall, bf::StateIntro}) {
    for (const auto& [open, close] : {std::pair{"WGame_BQuit_MouseUp", "WQuit_BCancel_MouseUp"},
                                      std::pair{"WGame_BHelp_MouseUp", "WHelp_BClose_MouseUp"}}) {
      SCOPED_TRACE(std::string(open) + " in " + std::to_string(from));
      Services.Game->SetGameState(from);
      Windows.Stack = {"WGame"};
      Run(open);
      EXPECT_EQ(State(), bf::StateWindow);
      Run(close);  // the window's script has closed it
      EXPECT_EQ(State(), from);
    }
  }
  // From the game menu's quit the menu stays, and so does the state.
  Services.Game->SetGameState(bf::StateWindow);
  Windows.Stack = {"WGame", "WGameMenu"};
  Run("WQuit_BCancel_MouseUp");
  EXPECT_EQ(State(), bf::StateWindow);
}

TEST_F(ScreenHandlers, EnterAndEscapeInTheWindows) {
  WritePlayers({0, {{"Ann", std::nullopt}}});
  struct TCase {
    std::vector<std::string> Before;
    int Key;  // VK_RETURN or VK_ESCAPE
    int From;
    std::vector<std::string> After;
    int To;
  };
  const TCase cases[] = {
      {{"WGame"}, platform::VK_ESCAPE, bf::StatePlay, {"WGame", "WGameMenu"}, bf::StateWindow},
      {{"WGame", "WGameMenu"}, platform::VK_ESCAPE, bf::StateWindow, {"WGame"}, bf::StatePlay},
      {{"WGame"}, platform::VK_ESCAPE, bf::StateLayerFall, {"WGame", "WGameMenu"}, bf::StateWindow},
      {{"WGame", "WGameMenu"}, platform::VK_ESCAPE, bf::StateWindow, {"WGame"}, bf::StateLayerFall},
      // A taken name closes with the window that asked for it.
      {{"WTitle", "WChangePlayer", "WNewPlayer", "WPlayerExist"}, platform::VK_ESCAPE, bf::StateTitle, {"WTitle", "WChangePlayer", "WNewPlayer"}, bf::StateTitle},
      {{"WTitle", "WChangePlayer", "WNewPlayer"}, platform::VK_ESCAPE, bf::StateTitle, {"WTitle", "WChangePlayer"}, bf::StateTitle},
      {{"WTitle", "WChangePlayer", "WDelete"}, platform::VK_ESCAPE, bf::StateTitle, {"WTitle", "WChangePlayer"}, bf::StateTitle},
      {{"WTitle", "WOptions"}, platform::VK_ESCAPE, bf::StateTitle, {"WTitle", "WOptions"}, bf::StateTitle},
      {{"WTitle", "WPlayerExist"}, platform::VK_RETURN, bf::StateTitle, {"WTitle"}, bf::StateTitle},
      {{"WGame"}, platform::VK_RETURN, bf::StatePlay, {"WGame"}, bf::StatePlay},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE((c.Key == platform::VK_RETURN ? "Enter over " : "Escape over ") + c.Before.back() + " in " +
                 std::to_string(c.From));
    Services.Game->SetGameState(c.From);
    Windows.Stack = c.Before;
    Calls.clear();
    if (c.Key == platform::VK_RETURN)
      Handlers->CheckPressEnter(false);
    else
      Handlers->CheckPressEscape();
    EXPECT_EQ(Windows.Stack, c.After);
    EXPECT_EQ(State(), c.To);
  }
}

// A first start asks the name; Enter makes the player, the file holds him and the title greets him.
TEST_F(ScreenHandlers, TheFirstStartAsksTheNameAndMakesThePlayer) {
  Saves.LoadPlayers(*Services.Game);
  Windows.Stack = {"WTitle"};
  Handlers->LoadPlayer();
  EXPECT_EQ(Windows.Stack, (std::vector<std::string>{"WTitle", "WYourName"}));
  Windows.Props["WYourName_EYourName.Caption"] = "  ";
  Handlers->CheckPressEnter(false);
  EXPECT_EQ(Windows.TopWindow(), "WYourName") << "a blank name is no name";
  Windows.Props["WYourName_EYourName.Caption"] = "Ann";
  Handlers->CheckPressEnter(false);
  EXPECT_EQ(Windows.Stack, std::vector<std::string>{"WTitle"});
  EXPECT_EQ(Decoded(PlayersFile()),
            "<PlayersListXML CurrentPlayer=\"0\">\r\n\t<Player Name=\"Ann\" />\r\n</PlayersListXML>\r\n");
  EXPECT_EQ(Windows.GetProp("WTitle_LWelcome", "Caption"), "Welcome Ann");
}

// With Ann and Bob: open the change-player window, delete Bob, then Cancel: Ann is still there
// and current. A new player with a name taken changes nothing.
TEST_F(ScreenHandlers, ChangingPlayersLosesNoOne) {
  WritePlayers({0, {{"Ann", std::nullopt}, {"Bob", std::nullopt}}});
  Windows.Stack = {"WTitle", "WChangePlayer"};
  Run("WTitle_BChangePlayer_MouseUp");
  EXPECT_EQ(Windows.Grids["WChangePlayer_GPlayers"], (std::vector<std::vector<std::string>>{{"Ann"}, {"Bob"}}));
  Windows.SetProp("WChangePlayer_GPlayers", "Position", "1");
  Run("WChangePlayer_BDelete_MouseUp");
  EXPECT_EQ(Windows.TopWindow(), "WDelete");
  Run("WDelete_BOk_MouseUp");
  EXPECT_EQ(Windows.Stack, (std::vector<std::string>{"WTitle", "WChangePlayer"}));
  EXPECT_EQ(FilePlayers(), std::make_pair(std::vector<std::string>{"Ann"}, 0));
  Windows.HideModal();
  Run("WChangePlayer_BCancel_MouseUp");
  EXPECT_EQ(FilePlayers(), std::make_pair(std::vector<std::string>{"Ann"}, 0));
  EXPECT_EQ(Windows.GetProp("WTitle_LWelcome", "Caption"), "Welcome Ann");

  const std::string before = PlayersFile();
  Windows.Stack = {"WTitle", "WChangePlayer", "WNewPlayer"};
  Windows.Props["WNewPlayer_ENewPlayer.Caption"] = "Ann";
  Run("WNewPlayer_BOk_MouseUp");
  EXPECT_EQ(Windows.TopWindow(), "WPlayerExist");
  EXPECT_EQ(PlayersFile(), before);
  EXPECT_EQ(Windows.GetProp("WNewPlayer_ENewPlayer", "Caption"), "");
  Windows.Props["WNewPlayer_ENewPlayer.Caption"] = "Cleo";
  Run("WNewPlayer_BOk_MouseUp");
  EXPECT_EQ(Windows.Stack, std::vector<std::string>{"WTitle"});
  EXPECT_EQ(State(), bf::StateTitle);
  EXPECT_EQ(FilePlayers(), std::make_pair(std::vector<std::string>{"Ann", "Cleo"}, 1));
  EXPECT_EQ(Windows.GetProp("WTitle_LWelcome", "Caption"), "Welcome Cleo");

  // Deleting the last players asks a new name over the title.
  Windows.Stack = {"WTitle", "WChangePlayer", "WDelete"};
  for (int left = 2; left > 0; --left) {
    Run("WTitle_BChangePlayer_MouseUp");
    Windows.SetProp("WChangePlayer_GPlayers", "Position", "0");
    Run("WDelete_BOk_MouseUp");
  }
  EXPECT_EQ(Windows.Stack, (std::vector<std::string>{"WTitle", "WYourName"}));
  EXPECT_EQ(FilePlayers().first, std::vector<std::string>{});
  EXPECT_EQ(Windows.GetProp("WTitle_LWelcome", "Caption"), "Welcome") << "no deleted player is greeted";
}

// The translated word leads into the name; without one it stands alone, without its comma.
TEST_F(ScreenHandlers, TheGreetingReadsWellWithAndWithoutAName) {
  struct TCase {
    const char* Word;
    const char* Name;
    const char* Expected;
  };
  const TCase cases[] = {
      {"Welcome,", "Ann", "Welcome, Ann"},
      {"Welcome,", "", "Welcome"},
      {"Welcome", "Ann", "Welcome Ann"},
      {"Добро пожаловать,", "", "Добро пожаловать"},
      {"Bienvenue ,", "", "Bienvenue"},
      {"", "Ann", "Ann"},
  };
  for (const TCase& c : cases) EXPECT_EQ(bf::WelcomeCaption(c.Word, c.Name), c.Expected) << c.Word << "|" << c.Name;

  // The first start: the title under the name window greets no one yet.
  Windows.Props["WResource_LWelcome.Caption"] = "Welcome,";
  Saves.LoadPlayers(*Services.Game);
  Windows.Stack = {"WTitle"};
  Handlers->LoadPlayer();
  EXPECT_EQ(Windows.GetProp("WTitle_LWelcome", "Caption"), "Welcome");
  Windows.Props["WYourName_EYourName.Caption"] = "Ann";
  Handlers->CheckPressEnter(false);
  EXPECT_EQ(Windows.GetProp("WTitle_LWelcome", "Caption"), "Welcome, Ann");
}

// The display boxes on OK: full screen asked for switches the mode; in full screen the depth box
// makes the display anew at the other depth; the bar's button minimises.
TEST_F(ScreenHandlers, TheDisplayBoxesAndTheMinimiseButton) {
  struct TCase {
    int FullScreenMode, Bits;
    const char* FullBox;
    const char* DeepBox;
    const char* Calls;
    int BitsAfter;
  };
  const TCase cases[] = {
      {0, 32, "true", "", "change-mode ", 32},
      {1, 32, "false", "true", "change-mode ", 32},
      {1, 32, "true", "false", "save-options recreate ", 16},
      {1, 16, "true", "true", "save-options recreate ", 32},
      {1, 32, "true", "true", "", 32},
      // In a window the depth box is hidden and means nothing.
      {0, 32, "false", "false", "", 32},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.FullScreenMode) + " " + std::to_string(c.Bits) + " " + c.FullBox + " " + c.DeepBox);
    Options.FullScreenMode = c.FullScreenMode;
    Options.BitsPerPixel = c.Bits;
    Windows.Props["WOptions_CBFullScreen.Checked"] = c.FullBox;
    Windows.Props["WOptions_CB32bitColor.Checked"] = c.DeepBox;
    Calls.clear();
    Run("WOptions_BOk_MouseUp");
    EXPECT_EQ(Calls, std::string("confirm-language save-options ") + c.Calls);
    EXPECT_EQ(Options.BitsPerPixel, c.BitsAfter);
  }
  for (const int state : {bf::StatePlay, bf::StateLayerFall}) {
    Services.Game->SetGameState(state);
    Calls.clear();
    Run("WGame_BMize_MouseUp");
    EXPECT_EQ(Calls, state == bf::StatePlay ? "pause minimize " : "minimize ");
  }
}

// Options: a slider moved and then Cancel gives the saved volumes back; OK keeps the hints box.
TEST_F(ScreenHandlers, OptionsCancelAndOk) {
  SavedOptions.MusicVolume = 70;
  SavedOptions.SoundVolume = 40;
  Options = SavedOptions;
  Handlers->FillOptionsWindow();
  EXPECT_EQ(Windows.GetProp("WOptions_SMusicVolume", "Position"), "70");
  EXPECT_EQ(Windows.GetProp("WOptions_CB32bitColor", "Visible"), "false");
  Windows.Props["WOptions_SMusicVolume.Position"] = "25";
  Run("WOptions_SMusicVolume_Change");
  EXPECT_EQ(Options.MusicVolume, 25);
  EXPECT_EQ(Services.Audio.Sounds().MusicVolume(), 25);
  Calls.clear();
  Run("WOptions_BCancel_MouseUp");
  EXPECT_EQ(Calls, "restore-language ") << "a language tried in the window goes back too";
  EXPECT_EQ(Options.MusicVolume, 70);
  EXPECT_EQ(Services.Audio.Sounds().MusicVolume(), 70);
  EXPECT_EQ(Windows.GetProp("WOptions_SMusicVolume", "Position"), "70");

  Windows.Props["WOptions_CBTurnOffHints.Checked"] = "true";
  Calls.clear();
  Run("WOptions_BOk_MouseUp");
  EXPECT_EQ(Options.TurnOffHint, 1);
  EXPECT_EQ(Calls, "confirm-language save-options ");

  // The language window's OK shows the language checked and closes.
  Windows.Stack = {"WTitle", "WOptions", "WLanguage"};
  Calls.clear();
  Run("WLanguage_BOk_MouseUp");
  EXPECT_EQ(Calls, "choose-language ");
  EXPECT_EQ(Windows.Stack, (std::vector<std::string>{"WTitle", "WOptions"}));
}

// The table shows the finished games with the running scores of players in mid-game; Clear asks
// first, and only when there is something to clear.
TEST_F(ScreenHandlers, TheHighScoreTableAndItsClearing) {
  Windows.Stack = {"WTitle", "WHighScores"};
  Run("WTitle_BHighScores_MouseUp");
  EXPECT_EQ(Windows.Stack, (std::vector<std::string>{"WTitle", "WHighScores", "WYourName"})) << "no players: a name is asked";
  WritePlayers({0, {{"Ann", bf::StoredState({2, 1, 4, 1200, 1000, 2})}, {"Bob", std::nullopt}}});
  Saves.HighScores().Enter("Zoe", 3000);
  Windows.Stack = {"WTitle", "WHighScores"};
  Run("WTitle_BHighScores_MouseUp");
  EXPECT_EQ(Windows.Grids["WHighScores_GHighScores"],
            (std::vector<std::vector<std::string>>{{"1", "Zoe", "3000"}, {"2", "Ann", "1200"}}));
  Run("WHighScores_BClear_MouseUp");
  EXPECT_EQ(Windows.TopWindow(), "WClearHighScores");
  Windows.HideModal();
  Run("WClearHighScores_BOk_MouseUp");
  EXPECT_TRUE(Windows.Grids["WHighScores_GHighScores"].empty());
  EXPECT_FALSE(platform::FileExists(Dir.File("HighScores.dat")));
  EXPECT_TRUE(platform::FileExists(Dir.File("HighScores.dat.bak")));
  Run("WHighScores_BClear_MouseUp");
  EXPECT_EQ(Windows.TopWindow(), "WHighScores") << "an empty table has nothing to clear";
}

}  // namespace
