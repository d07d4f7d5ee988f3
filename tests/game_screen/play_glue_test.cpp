// The demo and the rain's landing through the engine on the headless platform with a manual
// clock: a level recorded with the debug key plays from the title to its end and back without
// touching the player's files; a press, a key, the wheel or the loss of the foreground stops a
// demo, a mouse move does not; a demo that cannot play returns to the title with a logged
// reason; a rain drop's end colours its piece, but not after the level was started again.
#include <filesystem>
#include <functional>
#include <map>

#include "base/log.h"
#include "fx/effect_manager.h"
#include "platform/directories.h"
#include "tests/fx/effect_fixture.h"
#include "tests/game_screen/flow_fixture.h"

namespace {

// A text file's lines, ended by CR LF or LF.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : bftest::ReadFile(path)) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

class PlayGlue : public bftest::GameFlow {
 protected:
  void AddMembers(bf::TFileFolder& folder) override {
    // A drop that stays until it is deleted.
    folder.AddFile("efGreenDrop.xml", 0,
                   bf::TMemoryStream(bftest::EffectFile(
                       "", "", "<Particle Name=\"P\"><Parameter Name=\"Alpha\" Dim=\"1\"/></Particle>",
                       "<ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles></ParticleSystem>")));
  }
  void Debug() { bftest::WriteFile(User + "/options.cfg", "[Options]\r\nDebugMode=317\r\n"); }
  // Every file of the user directory but the log (the unpacked archive lies in a folder).
  std::map<std::string, std::string> UserFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(User))
      if (entry.is_regular_file() && entry.path().extension() != ".log")
        files[entry.path().filename().string()] = bftest::ReadFile(entry.path().string());
    return files;
  }
  void WriteDemo(const std::string& text) { bftest::WriteFile(User + "/Demo.dat", text); }
  // Back on the title, as the level's own way there leaves it.
  void ToTitle() {
    Engine->Interface()->HideModalList();
    Engine->Interface()->ShowModal("WTitle");
    Press("WExitToMainMenu_BOk_MouseUp");
    ASSERT_EQ(Engine->GameState(), bf::StateTitle);
  }
  bool Logged(const std::string& text) {
    for (const std::string& line : Lines(User + "/Brackenfold.log"))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // A demo of the second scene's level that waits a long time for its only input.
  static std::string WaitingDemo() {
    return "0\r\n<DemoStart scene=\"2\" level=\"0\" seed=\"5\" mode=\"2\" />\r\n<MouseMove x=\"10\" y=\"10\" time=\"50000\" />\r\n";
  }
};

TEST_F(PlayGlue, ARecordedLevelPlaysFromTheTitleToItsEndAndLeavesThePlayersFilesAlone) {
  Debug();
  bf::TZelGameEngine& engine = Start();
  bf::TGame& game = engine.Game();
  ASSERT_NO_FATAL_FAILURE(ReachPlay());
  // Ctrl+F4 starts the level afresh and records it; laying both pieces finishes it.
  Key(platform::VK_F4, platform::ssCtrl);
  for (int i = 0; i < 200 && engine.GameState() != bf::StatePlay; ++i) Pass(50);
  ASSERT_EQ(engine.GameState(), bf::StatePlay);
  for (int i = 0; i < 100; ++i) Pass(10);
  ASSERT_NO_FATAL_FAILURE(LayBothPieces());
  for (int i = 0; i < 300 && Top() != "WLevelComplete"; ++i) Pass(50);
  ASSERT_EQ(Top(), "WLevelComplete");
  Key(platform::VK_F4, platform::ssCtrl);
  const std::vector<std::string> lines = Lines(User + "/Demo.dat");
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[1].rfind("<DemoStart scene=\"2\" level=\"0\"", 0), 0u) << lines[1];
  ASSERT_NO_FATAL_FAILURE(ToTitle());

  const std::map<std::string, std::string> files = UserFiles();
  const bf::TGameProgress progress = game.Progress;
  Press("WTitle_BDemo_MouseUp");
  EXPECT_EQ(Top(), "WGame");
  EXPECT_TRUE(engine.ScreenHandlers().DemoPlaying());
  bool completed = false;
  for (int i = 0; i < 4000 && engine.ScreenHandlers().DemoPlaying(); ++i) {
    Pass(16);
    completed = completed || engine.GameState() == bf::StateLevelComplete;
  }
  EXPECT_FALSE(engine.ScreenHandlers().DemoPlaying());
  EXPECT_TRUE(completed) << "the demo did not finish its level";
  EXPECT_TRUE(Logged("Demo: " + std::to_string(lines.size()) + " of " + std::to_string(lines.size()) + " lines played"));
  EXPECT_EQ(engine.GameState(), bf::StateTitle);
  EXPECT_EQ(Top(), "WTitle");
  EXPECT_EQ(std::tie(game.Progress.CurrentScene, game.Progress.CurrentLevel, game.Progress.CurrentScore,
                     game.Progress.GlobalCurrentLevel, game.Progress.GameMode),
            std::tie(progress.CurrentScene, progress.CurrentLevel, progress.CurrentScore, progress.GlobalCurrentLevel,
                     progress.GameMode));
  EXPECT_EQ(UserFiles(), files);
  EXPECT_EQ(engine.Interface()->GetProp("WGame_LScoreCount", "Caption"), std::to_string(progress.CurrentScore));
  engine.FormDestroy();
}

TEST_F(PlayGlue, APressAKeyTheWheelOrLosingTheForegroundStopsADemoAndAMoveDoesNot) {
  const std::map<std::string, std::function<void(platform::THeadlessPlatform&)>> inputs = {
      {"left press", [](platform::THeadlessPlatform& host) { host.InjectClick(400, 300); }},
      {"right press", [](platform::THeadlessPlatform& host) { host.InjectClick(400, 300, platform::TMouseButton::Right); }},
      {"key", [](platform::THeadlessPlatform& host) { host.InjectKey('A', 0); }},
      {"wheel",
       [](platform::THeadlessPlatform& host) {
         platform::TEvent wheel;
         wheel.Kind = platform::TEventKind::MouseWheel;
         wheel.WheelDelta = 1;
         host.Inject(wheel);
       }},
      {"foreground lost", [](platform::THeadlessPlatform& host) { host.InjectActivation(false); }},
  };
  WriteDemo(WaitingDemo());
  bf::TZelGameEngine& engine = Start();
  const bf::TGameProgress progress = engine.Game().Progress;
  for (const auto& [what, inject] : inputs) {
    SCOPED_TRACE(what);
    Host.InjectActivation(true);
    Pass(10);
    Press("WTitle_BDemo_MouseUp");
    for (int i = 0; i < 20; ++i) Pass(50);
    ASSERT_TRUE(engine.ScreenHandlers().DemoPlaying());
    platform::TEvent move;
    move.Kind = platform::TEventKind::MouseMove;
    move.X = 123;
    move.Y = 45;
    Host.Inject(move);
    Pass(10);
    EXPECT_TRUE(engine.ScreenHandlers().DemoPlaying()) << "a move stopped it";
    EXPECT_NE(engine.Game().Cursor, (bf::TPoint{123, 45}));
    inject(Host);
    Pass(10);
    EXPECT_FALSE(engine.ScreenHandlers().DemoPlaying());
    EXPECT_EQ(engine.GameState(), bf::StateTitle);
    EXPECT_EQ(Top(), "WTitle");
    EXPECT_EQ(engine.Game().Progress.CurrentScene, progress.CurrentScene);
    EXPECT_EQ(engine.Game().Progress.CurrentLevel, progress.CurrentLevel);
  }
  engine.FormDestroy();
}

TEST_F(PlayGlue, ADemoThatCannotPlayReturnsToTheTitleWithItsReasonLogged) {
  const struct {
    const char* What;
    std::string File;  // empty: no file
    const char* Logged;
    int PassMs;
  } cases[] = {
      {"no file", "", "Demo: there is no Demo.dat to play", 10},
      {"empty file", "\r\n", "is a lesson", 10},  // line 0 reads as level 0 of scene 1
      {"a lesson", "1\r\n", "Demo: level 1 of scene 1 is a lesson and is not played", 10},
      {"no such level", "7\r\n<DemoStart scene=\"2\" level=\"7\" seed=\"1\" mode=\"2\" />\r\n", "does not start", 10},
      {"no such scene", "0\r\n<DemoStart scene=\"9\" level=\"0\" seed=\"1\" mode=\"2\" />\r\n", "Demo: scene 9", 10},
      {"a line that never comes", "0\r\n<DemoStart scene=\"2\" level=\"0\" seed=\"1\" mode=\"2\" />\r\n"
                                  "<MouseMove x=\"1\" y=\"1\" time=\"99999999999999999999\" />\r\n",
       "which the game never reached", 1000},
  };
  bf::TZelGameEngine& engine = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    platform::RemoveFile(User + "/Demo.dat");
    if (!c.File.empty()) WriteDemo(c.File);
    // The handler, then what the button's script does after it.
    ASSERT_TRUE(engine.ScreenHandlers().Table().Call("WTitle_BDemo_MouseUp"));
    Engine->Interface()->ChangeModal("WTitle", "WGame");
    for (int i = 0; i < 100 && (engine.ScreenHandlers().DemoPlaying() || Top() != "WTitle"); ++i) Pass(c.PassMs);
    EXPECT_FALSE(engine.ScreenHandlers().DemoPlaying());
    EXPECT_EQ(engine.GameState(), bf::StateTitle);
    EXPECT_EQ(Top(), "WTitle");
    EXPECT_TRUE(Logged(c.Logged));
  }
  engine.FormDestroy();
}

// Ctrl+F4 records and F5 to F8 start the cat's reactions only in a debug setup.
TEST_F(PlayGlue, TheDemoAndCatDebugKeysWorkOnlyInADebugSetup) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "normal");
    if (debug) Debug();
    bf::TZelGameEngine& engine = Start();
    bf::TGame& game = engine.Game();
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    for (const int key : {platform::VK_F5, platform::VK_F6, platform::VK_F7, platform::VK_F8}) {
      game.Cat = bf::TCatState{};
      Key(key);
      EXPECT_EQ(game.Cat.Scheduled, debug ? key - platform::VK_F5 + 2 : bf::CatRest) << key;
    }
    Key(platform::VK_F4, platform::ssCtrl);
    EXPECT_EQ(engine.ScreenHandlers().DemoRecording(), debug);
    for (int i = 0; i < 200 && engine.GameState() != bf::StatePlay; ++i) Pass(50);
    Key(platform::VK_F4, platform::ssCtrl);
    EXPECT_FALSE(engine.ScreenHandlers().DemoRecording());
    EXPECT_EQ(platform::FileExists(User + "/Demo.dat"), debug);
    engine.FormDestroy();
    Engine.reset();
  }
}

// Leaving play ends a recording and keeps what it recorded.
TEST_F(PlayGlue, LeavingPlayEndsARecording) {
  Debug();
  bf::TZelGameEngine& engine = Start();
  ASSERT_NO_FATAL_FAILURE(ReachPlay());
  Key(platform::VK_F4, platform::ssCtrl);
  ASSERT_TRUE(engine.ScreenHandlers().DemoRecording());
  for (int i = 0; i < 200 && engine.GameState() != bf::StatePlay; ++i) Pass(50);
  ASSERT_NO_FATAL_FAILURE(ToTitle());
  EXPECT_FALSE(engine.ScreenHandlers().DemoRecording());
  const std::vector<std::string> lines = Lines(User + "/Demo.dat");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2].rfind("<DemoSync state=\"1\"", 0), 0u) << lines[2];
  engine.FormDestroy();
}

// The end of a rain drop colours the piece under it; a drop made before the level started again
// lands on nothing, though a piece lies on the same plate again.
TEST_F(PlayGlue, ARainDropsEndColoursItsPieceButNotAfterTheLevelStartedAgain) {
  bf::TZelGameEngine& engine = Start();
  bf::TGame& game = engine.Game();
  ASSERT_NO_FATAL_FAILURE(ReachPlay());
  for (int i = 0; i < 100; ++i) Pass(10);
  ASSERT_NO_FATAL_FAILURE(LayPiece({2, 2}, "2"));
  const int frag = Lattice.Frag(2, 2);
  const auto piece = [&] { return game.Level.Layers[0].PlacedFishkas[game.Level.Layers[0].PlacedIndex(frag)]; };
  bf::TEffectManager& effects = *engine.Services().Effects;
  const auto drop = [&](const std::string& landing) {
    bf::TEffectRequest request;
    request.Name = "Star";
    request.File = "efGreenDrop.xml";
    request.CallbackData = landing;
    request.OnDelete = bf::TEffectCallback::RainLanding;
    ASSERT_TRUE(effects.CreateZelEffectFromFile(bf::TEffectList::Screen, request));
    effects.DeleteAllScreenEffectByName(bf::TEffectList::Screen, "Star");
  };
  const std::string landing = "0 " + std::to_string(frag) + " 2 " + std::to_string(game.LevelSerial);
  drop(landing);
  EXPECT_EQ(game.Level.Fishkas[piece()].Colour, 2);

  ASSERT_TRUE(engine.StartLevelWithPictures(0));
  for (int i = 0; i < 200 && engine.GameState() != bf::StatePlay; ++i) Pass(50);
  for (int i = 0; i < 100; ++i) Pass(10);
  ASSERT_NO_FATAL_FAILURE(LayPiece({2, 2}, "2"));
  game.Level.Fishkas[piece()].Colour = 1;
  drop(landing);
  EXPECT_EQ(game.Level.Fishkas[piece()].Colour, 1);
  engine.FormDestroy();
}

}  // namespace
