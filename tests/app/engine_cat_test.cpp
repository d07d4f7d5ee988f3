// engine_cat_test.cpp: the rules' cat and the effect manager's over the headless platform: the
// rules switch an animation and the manager plays it, an effect's end reaches the rules, and each
// screen holds only its own cat sheets and effects.
#include <gtest/gtest.h>

#include <string>

#include "app/game_host.h"
#include "fx/effect_manager.h"
#include "graphics/surf_engine.h"
#include "tests/app/engine_fixture.h"

namespace {

// A cat effect of one frame standing still, playing `sheet`, with an optional lifetime in seconds.
std::string CatEffect(const std::string& sheet, const std::string& lifetime = "") {
  return "<ParticleEffect Name=\"Cat\"" + (lifetime.empty() ? std::string() : " Lifetime=\"" + lifetime + "\"") +
         "><Functions><Function Name=\"A\" Dim=\"1\" Type=\"constant\"><Value>(1)</Value></Function></Functions>"
         "<Morphs><Morph Name=\"A\" Dim=\"1\"><Functions><Function Name=\"A\"/></Functions></Morph></Morphs>"
         "<Particles><Particle Name=\"P\"><Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"A\"/></Particle></Particles>"
         "<ParticleSystems><ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles><Resource>" +
         sheet + "</Resource></ParticleSystem></ParticleSystems></ParticleEffect>";
}

std::string SmallPng() {
  bf::TPicture p;
  p.Width = 4;
  p.Height = 4;
  p.HasAlpha = true;
  p.Colour.assign(p.PixelCount() * 3, 200);
  p.Alpha.assign(p.PixelCount(), 255);
  const std::vector<uint8_t> png = bf::EncodePng(p);
  return std::string(png.begin(), png.end());
}

class EngineCat : public bftest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::map<std::string, std::string> members{{"efCatIdle.xml", CatEffect("cat_idle1.png")},
                                               {"efCatFlake.xml", CatEffect("cat_flake1.png", "2")},
                                               {"efCatScared.xml", CatEffect("cat_scared1.png", "3")},
                                               {"efCatWalk.xml", CatEffect("cat_walking1.png")}};
    for (const char* sheet : {"cat_idle1", "cat_flake1", "cat_play1", "cat_otrah1", "cat_scared1", "cat_walking1"})
      members[std::string(sheet) + ".png"] = SmallPng();
    WriteArchive(members);
  }
  bool Loaded(const std::string& sheet) { return Engine().Services().Display.Surfaces()->SurfaceIndex(sheet) >= 0; }
  bf::TEffectManager& Effects() { return *Engine().Services().Effects; }
};

TEST_F(EngineCat, TheRulesDecideTheManagerPlaysAndEachScreenKeepsOnlyItsSheets) {
  ASSERT_TRUE(Start());
  bf::TGame& game = Engine().Game();
  // The title: the walk alone.
  EXPECT_TRUE(Loaded("cat_walking1.png"));
  EXPECT_FALSE(Loaded("cat_idle1.png"));
  EXPECT_NE(Effects().CatEffect(bf::CatWalk), nullptr);

  // A level with flakes and frights: the rest and those two reactions, the walk gone with its effect.
  game.Level.BonusWeights = {1, 0, 0, 1};
  game.SetGameState(bf::StateWindow);  // over play, where the rules' timers need no level
  Engine().GameServicesHost().ChangeCatScreen(bf::StatePlay, 5000);
  for (const char* sheet : {"cat_idle1.png", "cat_flake1.png", "cat_scared1.png"}) EXPECT_TRUE(Loaded(sheet)) << sheet;
  for (const char* sheet : {"cat_walking1.png", "cat_play1.png", "cat_otrah1.png"}) EXPECT_FALSE(Loaded(sheet)) << sheet;
  EXPECT_EQ(Effects().CatEffect(bf::CatWalk), nullptr);
  ASSERT_NE(Effects().CatEffect(game.Cat.Animation), nullptr);

  // The rules switch, the manager plays the same animation and answers its lifetime.
  game.NowTick = 5000;
  game.SetCatAnimation(2, -1);
  EXPECT_EQ(game.Cat.Lifetime, 2000);
  ASSERT_NE(Effects().CatEffect(2), nullptr);
  EXPECT_EQ(Effects().CatEffect(2)->EffectStart, 5000u);
  // The rules' own return to rest comes half a second before the effect's end.
  Engine().TickTimer(6501);
  EXPECT_TRUE(game.Cat.AtRest());
  EXPECT_EQ(Effects().CatEffect(1)->EffectStart, 6501u);

  // With nothing scheduled, the cat is back at rest when its effect ends.
  game.NowTick = 7000;
  game.SetCatAnimation(5, -1);
  game.Cat.SwitchTime = -1;
  Engine().TickTimer(9999);
  EXPECT_EQ(game.Cat.Animation, 5);
  Engine().TickTimer(10001);
  EXPECT_TRUE(game.Cat.AtRest());

  // A reaction the level does not bring loads its sheet when it starts.
  game.NowTick = 10500;
  game.SetCatAnimation(4, -1);
  EXPECT_TRUE(Loaded("cat_otrah1.png"));
  Engine().TickTimer(10501);
  // A reaction whose file is missing plays nothing and is over at once.
  game.NowTick = 11000;
  game.SetCatAnimation(3, -1);
  EXPECT_EQ(Effects().CatEffect(3), nullptr);
  Engine().TickTimer(11001);
  EXPECT_TRUE(game.Cat.AtRest());

  // The map frees every sheet and leaves no cat effect behind; the title brings the walk back.
  game.SetGameState(bf::StateMap);
  for (const char* sheet : {"cat_idle1.png", "cat_flake1.png", "cat_scared1.png", "cat_walking1.png", "cat_otrah1.png"})
    EXPECT_FALSE(Loaded(sheet)) << sheet;
  for (int animation = 1; animation <= bf::CatAnimationCount; ++animation)
    EXPECT_EQ(Effects().CatEffect(animation), nullptr) << animation;
  EXPECT_TRUE(Engine().GameServicesHost().CatSheetsInMemory().Loaded().empty());
  game.SetGameState(bf::StateTitle);
  EXPECT_TRUE(Loaded("cat_walking1.png"));
  EXPECT_NE(Effects().CatEffect(bf::CatWalk), nullptr);
  Stop();
}

}  // namespace
