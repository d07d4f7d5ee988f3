// The builder's proving player in Normal mode, where an overflow ends the game: on a small level
// whose pieces come quickly and often fit nowhere (crossings, a plate with no room for them), it
// must lay, throw and set off pieces fast enough to finish from every seed.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"
#include "tools/forge/rules_bot.h"

namespace {

// Six plates in a ring around an empty middle and two above; a new piece every 600 ms, a third of
// them crossings that never fit here, and bombs. Nobody playing, it runs over in seconds.
const char* const CrowdedLevel =
    "<Tidewalk_Level NewFishkaPeriod=\"400\" DropSectionRegeneration=\"1500\">\r\n"
    "  <CatPoint x=\"200\" y=\"400\"/>\r\n"
    "  <FishkaWeights><Fish Name=\"0\" Weight=\"1\"/><Fish Name=\"1\" Weight=\"2\"/><Fish Name=\"12\" Weight=\"2\"/>"
    "<Fish Name=\"13\" Weight=\"1\"/><Fish Name=\"1234\" Weight=\"3\"/>"
    "<Fish Name=\"Bomb\" Weight=\"1\"/></FishkaWeights>\r\n"
    "  <Probabilities><ColorWeights Normal=\"1\" Yellow=\"0\" Green=\"0\"/>"
    "<BonusWeights Flake=\"0\" Sun=\"0\" Water=\"0\" Boom=\"0\"/></Probabilities>\r\n"
    "  <Layers>\r\n"
    "    <Layer><Frags>0 1 4 5 8 9</Frags></Layer>\r\n"
    "    <Layer Altitude=\"1\"><Frags>4 5</Frags></Layer>\r\n"
    "  </Layers>\r\n"
    "</Tidewalk_Level>\r\n";

TEST(RulesBot, FinishesACrowdedLevelInNormalModeFromEverySeed) {
  for (uint64_t seed : {0u, 1u, 7u, 19u, 42u, 77u, 2024u}) {
    SCOPED_TRACE(seed);
    const bool nobody = seed == 0;  // the level left alone, to show that it can be lost
    bftest::TGameFixture f({}, nobody ? 1 : seed);
    bf::TGame& g = *f.Game;
    f.Host.AddMember("Crowded.xml", CrowdedLevel);
    g.Progress = {2, 0, 0, 0, 0, bf::ModeNormal};
    g.SceneLevels = {"Crowded.xml"};
    g.NowTick = 5000;
    ASSERT_TRUE(g.StartLevel(0));
    f.MeasurePictures();
    forge::TRulesBot bot(g);
    int64_t now = g.NowTick;
    for (int i = 0; i < 10 * 60 * 1000 / 20 && !g.Level.LevelFinished && !f.Host.Called("window WGameOver"); ++i) {
      g.TickGameState(now += 20);
      if (!nobody) bot.Pass();
    }
    EXPECT_EQ(f.Host.Called("window WGameOver"), nobody);
    EXPECT_EQ(g.Level.LevelFinished, !nobody);
    if (!nobody) {
      EXPECT_GE(bot.Moves(), 8);  // the eight plates, and what it threw or set off
    }
  }
}

}  // namespace
