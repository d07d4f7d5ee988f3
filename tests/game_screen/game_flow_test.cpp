// The game's flow through the engine on the headless platform, with the play archive of the test
// board and a small document of the flow's windows: from the title through the saved game's map
// into play,
// the game menu on Escape with no piece arriving while it is open, a level completed and the
// map of the next scene, a lost level taking its points back, and quitting from the title.
#include "tests/game_screen/flow_fixture.h"

namespace {

using bftest::GameFlow;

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
