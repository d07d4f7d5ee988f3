// The game's flow through the engine on the headless platform, with the play archive of the test
// board and a small document of the flow's windows: from the title through the saved game's map
// into play,
// the game menu on Escape with no piece arriving while it is open, a level completed and the
// map of the next scene, a lost level taking its points back, and quitting from the title.
#include <gtest/gtest.h>

#include "app/game_engine.h"
#include "base/clock.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "saves/players_file.h"
#include "tests/game/game_fixture.h"
#include "tests/game_screen/play_archive.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/interface_text.h"

namespace {

using bf_test::Obj;
using bf_test::P;

// Every window of the flow as a bare form, and the labels the handlers write.
std::string FlowDocument() {
  std::string doc = "<ZelInterface Version=\"2.1\">\r\n";
  for (const char* form : {"WTitle", "WContinue", "WGameMode", "WBetweenLevel", "WGame", "WGameMenu", "WLevelComplete",
                           "WGameOver", "WExitToMainMenu", "WYourName", "WResource"})
    doc += Obj("TZelForm", form, "Screen", P("Width", "800") + P("Height", "600"));
  doc += Obj("TZelLabel", "WResource_LWelcome", "WResource", P("Caption", "Welcome"));
  doc += Obj("TZelLabel", "WResource_LLevel", "WResource", P("Caption", "Level"));
  doc += Obj("TZelLabel", "WTitle_LWelcome", "WTitle", P("Caption", ""));
  doc += Obj("TZelLabel", "WBetweenLevel_LLevel", "WBetweenLevel", P("Caption", ""));
  doc += Obj("TZelLabel", "WGame_LScoreCount", "WGame", P("Caption", ""));
  return doc + "</ZelInterface>\r\n";
}

class GameFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    Data = Dir.File("data");
    User = Dir.File("user");
    platform::CreateDirectories(Data);
    platform::CreateDirectories(User);
    auto folder = bf::TFileFolder::NewFolder(Data + "/game.zxc");
    bftest::AddPlayLevel(*folder, Lattice);
    // The third scene plays the same level.
    folder->AddFile("Scene3.xml", 0,
                    bf::TMemoryStream("<Tidewalk_Scene><Levels><Level Name=\"T1.xml\"/></Levels></Tidewalk_Scene>"));
    folder->AddFile("Brackenfold.li", 0, bf::TMemoryStream(FlowDocument()));
    folder->SaveFolder();
    // Ann is at the start of the second scene, whose levels have no lessons.
    bftest::WriteFile(User + "/players.dat",
                      bf::PlayersFileBytes({0, {{"Ann", bf::StoredState({2, 0, 1, 0, 0, bf::ModeNormal})}}}));
  }

  bf::TZelGameEngine& Start() {
    Engine = std::make_unique<bf::TZelGameEngine>(Host, Loop, platform::ResolveDirectories("", Data, User));
    EXPECT_TRUE(Engine->FormCreate());
    Host.InjectActivation(true);
    Pass(10);
    return *Engine;
  }
  void Pass(uint32_t ms) {
    Clock.Advance(ms);
    Loop.RunOnce(0);
  }
  // What a button's script does: its handler, then the interface runs on.
  void Press(const std::string& handler) {
    EXPECT_TRUE(Engine->ScreenHandlers().Table().Call(handler)) << handler;
    Pass(10);
  }
  void Key(int key, uint32_t shift = 0) {
    Host.InjectKey(key, shift);
    Pass(10);
  }
  std::string Top() { return Engine->Services().Interface.TopWindow(); }
  // From the title through the saved game's map into play.
  void ReachPlay() {
    Press("WTitle_BStartGame_MouseUp");
    ASSERT_EQ(Top(), "WContinue");
    Press("WContinue_BPlaySaved_MouseUp");
    ASSERT_EQ(Top(), "WBetweenLevel");
    Press("WBetweenLevel_BPlayGame_MouseUp");
    // The intro has begun (a level at the scene's start scrolls no way and slides its stack in).
    EXPECT_TRUE(Engine->GameState() == bf::StateIntro || Engine->GameState() == bf::StateElementsIn);
    EXPECT_EQ(Top(), "WGame");
    for (int i = 0; i < 100 && Engine->GameState() != bf::StatePlay; ++i) Pass(50);
    ASSERT_EQ(Engine->GameState(), bf::StatePlay);
  }
  void LayBothPieces();

  bf::TManualClock Clock{100000};
  bftest::TTempDir Dir;
  bftest::TLattice Lattice;
  std::string Data, User;
  platform::THeadlessPlatform Host;
  platform::TApplication Loop{Host};
  std::unique_ptr<bf::TZelGameEngine> Engine;
};

// Each frag takes a one-line piece from the stack, turned until it fits.
void GameFlow::LayBothPieces() {
  bf::TGame& game = Engine->Game();
  for (const auto& [cell, wanted] : {std::pair{std::pair{2, 2}, "2"}, std::pair{std::pair{3, 3}, "4"}}) {
    int slot = -1;
    for (int k = 0; k < game.Level.Steck.Size() && slot < 0; ++k) {
      const int piece = game.Level.Steck.Slots[k];
      if (piece >= 0 && game.Tables.Types[game.Level.Fishkas[piece].Type].Name.size() == 1 &&
          game.Tables.Types[game.Level.Fishkas[piece].Type].Name != "0")
        slot = k;
    }
    ASSERT_GE(slot, 0);
    const bf::TPoint at = bf::TGame::SlotPosition(slot);
    Host.InjectClick(at.X + 27, at.Y + 23);
    Pass(10);
    const bf::TPoint centre = Lattice.Centre(cell.first, cell.second);
    platform::TEvent move;
    move.Kind = platform::TEventKind::MouseMove;
    move.X = centre.X;
    move.Y = centre.Y;
    Host.Inject(move);
    Pass(10);
    for (int turn = 0; turn < 4 && game.Tables.Types[game.Level.Fishkas[game.Level.HeldFishka].Type].Name != wanted; ++turn) {
      Host.InjectClick(centre.X, centre.Y, platform::TMouseButton::Right);
      Pass(10);
    }
    Host.InjectClick(centre.X, centre.Y);
    Pass(10);
    ASSERT_EQ(game.Level.HeldFishka, -1);
  }
}

TEST_F(GameFlow, FromTheTitleIntoPlayThroughTheMenuToTheNextScenesMap) {
  bf::TZelGameEngine& engine = Start();
  bf::TGame& game = engine.Game();
  ASSERT_EQ(Top(), "WTitle");
  EXPECT_EQ(engine.Interface()->GetProp("WTitle_LWelcome", "Caption"), "Welcome Ann");
  ASSERT_NO_FATAL_FAILURE(ReachPlay());
  for (int i = 0; i < 100; ++i) Pass(10);  // the stack has filled up; pieces now come by period

  // The game menu on Escape: the clock stands, and no piece arrives however long it stays open.
  const size_t pieces = game.Level.Fishkas.size();
  const int64_t next = game.Level.NextFishkaTime;
  Key(platform::VK_ESCAPE);
  EXPECT_EQ(Top(), "WGameMenu");
  EXPECT_EQ(engine.GameState(), bf::StateWindow);
  for (int i = 0; i < 20; ++i) Pass(1000);
  EXPECT_EQ(game.Level.Fishkas.size(), pieces);
  Key(platform::VK_ESCAPE);
  EXPECT_EQ(Top(), "WGame");
  EXPECT_EQ(engine.GameState(), bf::StatePlay);
  EXPECT_EQ(game.Level.NextFishkaTime, next + 20000 + 10);

  // The level completed: its window, then on to the map of the next scene, with the progress saved.
  ASSERT_NO_FATAL_FAILURE(LayBothPieces());
  for (int i = 0; i < 300 && Top() != "WLevelComplete"; ++i) Pass(50);
  ASSERT_EQ(Top(), "WLevelComplete");
  for (int i = 0; i < 100; ++i) Pass(50);  // the picture is revealed and the scene pans
  const int score = game.Progress.CurrentScore;
  EXPECT_GT(score, 0);
  Press("WLevelComplete_BOk_MouseUp");
  EXPECT_EQ(engine.GameState(), bf::StateMap);
  EXPECT_EQ(Top(), "WBetweenLevel");
  EXPECT_EQ(engine.Interface()->GetProp("WBetweenLevel_LLevel", "Caption"), "Level 3 - 1");
  bf::TGameProgress saved;
  ASSERT_TRUE(engine.Saves().ResumePlayer(saved));
  EXPECT_EQ(std::tie(saved.CurrentScene, saved.CurrentLevel, saved.CurrentScore, saved.PrevScore),
            std::make_tuple(3, 0, score, score));

  // Back to the title (the window's script shows it) and quit from there.
  engine.Interface()->HideModalList();
  engine.Interface()->ShowModal("WTitle");
  Press("WExitToMainMenu_BOk_MouseUp");
  EXPECT_EQ(engine.GameState(), bf::StateTitle);
  Press("WTitle_BQuit_MouseUp");
  EXPECT_TRUE(Loop.IsTerminated());
  engine.FormDestroy();
}

// A full stack loses the level: its window, and the points earned in it are taken back.
TEST_F(GameFlow, ALostLevelTakesItsPointsBack) {
  bf::TZelGameEngine& engine = Start();
  bf::TGame& game = engine.Game();
  ASSERT_NO_FATAL_FAILURE(ReachPlay());
  game.RescueBombUsed = true;  // the first scene's one rescue from a full stack
  game.Progress.PrevScore = 400;
  game.Progress.CurrentScore = 700;
  for (int i = 0; i < 200 && Top() != "WGameOver"; ++i) Pass(1000);
  ASSERT_EQ(Top(), "WGameOver");
  Press("WGameOver_BOk_MouseUp");
  EXPECT_EQ(engine.GameState(), bf::StateMap);
  EXPECT_EQ(Top(), "WBetweenLevel");
  EXPECT_EQ(game.Progress.CurrentScore, 400);
  EXPECT_EQ(engine.Interface()->GetProp("WGame_LScoreCount", "Caption"), "400");

  // Given up from the game menu, then a minute on the map: the next level's timers (the idle
  // helper's last action, the next piece) count from its own start; the time paused before does
  // not carry over into it.
  for (int i = 0; i < 30; ++i) Pass(10);
  Press("WBetweenLevel_BPlayGame_MouseUp");
  for (int i = 0; i < 100 && engine.GameState() != bf::StatePlay; ++i) Pass(50);
  for (int i = 0; i < 100; ++i) Pass(10);
  Key(platform::VK_ESCAPE);
  Press("WAbortLevel_BOk_MouseUp");
  EXPECT_EQ(engine.GameState(), bf::StateMap);
  for (int i = 0; i < 60; ++i) Pass(1000);
  Press("WBetweenLevel_BPlayGame_MouseUp");
  for (int i = 0; i < 100 && engine.GameState() != bf::StatePlay; ++i) Pass(50);
  ASSERT_EQ(engine.GameState(), bf::StatePlay);
  EXPECT_LE(game.Level.LastActionTime, int64_t{Clock.Value()});
  EXPECT_LE(game.Level.NextFishkaTime, int64_t{Clock.Value()} + game.Level.NewFishkaPeriod);
  engine.FormDestroy();
}

// The debug keys complete the level only in a debug setup, with Ctrl held, in play.
TEST_F(GameFlow, DebugKeysWorkOnlyInADebugSetup) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "normal");
    bftest::WriteFile(User + "/options.cfg", debug ? "[Options]\r\nDebugMode=317\r\n" : "[Options]\r\nDebugMode=316\r\n");
    bf::TZelGameEngine& engine = Start();
    Key(platform::VK_F1, platform::ssCtrl);
    EXPECT_EQ(engine.GameState(), bf::StateTitle);
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    Key(platform::VK_F1);
    EXPECT_EQ(engine.GameState(), bf::StatePlay) << "without Ctrl";
    Key(platform::VK_F1, platform::ssCtrl);
    EXPECT_EQ(engine.GameState(), debug ? bf::StateLevelComplete : bf::StatePlay);
    EXPECT_EQ(Top(), debug ? "WLevelComplete" : "WGame");
    engine.FormDestroy();
    Engine.reset();
  }
}

}  // namespace
