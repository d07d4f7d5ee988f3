// The window handlers' table: every name once, handlers not built yet logging once, and the ones
// of the game menu, help, hints and quitting.
#include "app/screen_handlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/presenter.h"
#include "app/screen_size.h"
#include "app/services.h"
#include "base/helpers.h"
#include "base/log.h"
#include "game/null_services.h"

namespace {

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
    Handlers = std::make_unique<bf::TScreenHandlers>(Services, Presenter, shell);
  }
  void Run(const std::string& name) { EXPECT_TRUE(Handlers->Table().Call(name)) << name; }
  int State() { return Services.Game->GameState(); }
  bool FullRedrawMarked() {
    const bf::TRects& r = Presenter.RedrawRects();
    return std::find(r.begin(), r.end(), bf::FullScreenRect()) != r.end();
  }

  bf::TNullAudio Audio;
  bf::TNullInterface Interface;
  bf::TNullEffects Effects;
  bf::TNullScreen Screen;
  bf::TNullMembers Members;
  bf::TEngineServices Services;
  bf::TPresenter Presenter{Services.Display};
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

TEST_F(ScreenHandlers, AHandlerNotBuiltYetLogsItsNameOnce) {
  bf::TLogCapture log;
  Run("WTitle_BHighScores_MouseUp");
  Run("WTitle_BHighScores_MouseUp");
  Run("WOptions_BOk_MouseUp");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"The window handler WTitle_BHighScores_MouseUp does nothing yet",
                                                   "The window handler WOptions_BOk_MouseUp does nothing yet"}));
  EXPECT_EQ(Calls, "");
}

TEST_F(ScreenHandlers, QuitAndTheLink) {
  Run("WTitle_BQuit_MouseUp");
  Run("WGameMenu_BQuit_MouseUp");
  Run("WTitle_LNimblewickLink_MouseUp");
  EXPECT_EQ(Calls, "close close open data/Nimblewick.url ");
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

}  // namespace
