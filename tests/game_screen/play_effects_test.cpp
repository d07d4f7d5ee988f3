// The effects in the running engine on the headless platform: the intro's slide of the stack, the
// game's own cursor following the mouse with the system's arrow hidden, and a level change that
// takes the level's effects away.
#include <gtest/gtest.h>

#include "app/game_engine.h"
#include "base/clock.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "tests/fx/effect_fixture.h"
#include "tests/game/game_fixture.h"
#include "tests/game_screen/play_archive.h"
#include "tests/support/temp_dir.h"

namespace {

// One particle showing `picture` at its record's place, for ever.
std::string Still(const std::string& picture) {
  return bftest::EffectFile("", "", "<Particle Name=\"P\"><Parameter Name=\"Alpha\" Dim=\"1\"/></Particle>",
                            "<ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles><Resource>" +
                                picture + "</Resource></ParticleSystem>");
}

class PlayEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    Data = Dir.File("data");
    platform::CreateDirectories(Data);
    auto folder = bf::TFileFolder::NewFolder(Data + "/game.zxc");
    bftest::AddPlayLevel(*folder, Lattice);
    const auto add = [&](const std::string& name, const std::string& bytes) {
      folder->AddFile(name, 0, bf::TMemoryStream(bytes));
    };
    for (const std::string& file : bf::TEffectManager::PrototypeFiles())
      add(file, file == "efMove.xml" ? bftest::FlightEffect() : Still("Dot.png"));
    add("efMouseCursor.xml", Still("Cursor.png"));
    add("surfaces.dat", "Cursor.png\r\nStack.png\r\nDot.png\r\n");
    using bftest::GreyPng;
    add("Cursor.png", GreyPng(30, 42, 0xC0));
    add("Stack.png", GreyPng(340, 416, 0x90));
    add("Dot.png", GreyPng(1, 1, 0x20));
    folder->SaveFolder();
    Engine = std::make_unique<bf::TZelGameEngine>(Host, Loop, platform::ResolveDirectories("", Data, Dir.File("user")));
    bf::TCommandLine line;
    line.PlayScene = 1;
    Engine->SetCommandLine(line);
    ASSERT_TRUE(Engine->FormCreate());
    Host.InjectActivation(true);
  }

  void Pass(uint32_t ms) {
    Clock.Advance(ms);
    Loop.RunOnce(0);
  }
  void MoveMouse(int x, int y) {
    platform::TEvent event;
    event.Kind = platform::TEventKind::MouseMove;
    event.X = x;
    event.Y = y;
    Host.Inject(event);
    Pass(10);
  }
  int Shown(int x, int y) const {
    const bf::TSurface* frame = Engine->Services().Display.Surfaces()->FindSurface("MemorySurface");
    return frame->Bits[static_cast<size_t>(y) * frame->Pitch + static_cast<size_t>(x) * 4];
  }

  bf::TManualClock Clock{100000};
  bftest::TTempDir Dir;
  bftest::TLattice Lattice;
  std::string Data;
  platform::THeadlessPlatform Host;
  platform::TApplication Loop{Host};
  std::unique_ptr<bf::TZelGameEngine> Engine;
};

TEST_F(PlayEffects, TheStackSlidesInAndRestsAtItsPlace) {
  for (int i = 0; i < 400 && Engine->GameState() != bf::StateElementsIn; ++i) Pass(10);
  ASSERT_EQ(Engine->GameState(), bf::StateElementsIn);
  // Its centre runs from (970,399) to (629,399) in a second: half way its left edge is at 630.
  Pass(500);
  EXPECT_EQ(Shown(630, 191), 0x90);
  EXPECT_EQ(Shown(630, 190), 0x40);
  EXPECT_EQ(Shown(629, 191), 0x40);
  for (int i = 0; i < 100 && Engine->GameState() != bf::StatePlay; ++i) Pass(10);
  EXPECT_EQ(Shown(459, 191), 0x90);  // at rest, where play draws it
}

TEST_F(PlayEffects, TheGamesCursorFollowsTheMouseAndTheSystemsArrowIsHidden) {
  for (int i = 0; i < 400 && Engine->GameState() != bf::StatePlay; ++i) Pass(10);
  ASSERT_EQ(Engine->GameState(), bf::StatePlay);
  EXPECT_FALSE(Host.CursorVisible);
  MoveMouse(300, 200);
  EXPECT_EQ(Shown(300, 200), 0xC0);  // the hot spot is the picture's top-left pixel
  EXPECT_EQ(Shown(329, 241), 0xC0);
  EXPECT_EQ(Shown(299, 200), 0x40);
  MoveMouse(150, 100);
  EXPECT_EQ(Shown(150, 100), 0xC0);
  EXPECT_EQ(Shown(300, 200), 0x40);  // the old place is recomposed
}

TEST_F(PlayEffects, ALevelChangeTakesTheLevelsEffectsAway) {
  for (int i = 0; i < 400 && Engine->GameState() != bf::StatePlay; ++i) Pass(10);
  bf::TEffectManager& effects = *Engine->Services().Effects;
  bf::TEffectRequest request;
  request.File = "efSparkle.xml";
  ASSERT_TRUE(effects.CreateZelEffectFromFile(bf::TEffectList::Level, request));
  ASSERT_TRUE(effects.CreateZelEffectFromFile(bf::TEffectList::Screen, request));
  Engine->Game().ClearLevel();
  EXPECT_EQ(effects.Count(bf::TEffectList::Level), 0);
  EXPECT_EQ(effects.Count(bf::TEffectList::Screen), 0);
}

}  // namespace
