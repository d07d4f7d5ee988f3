// Layers: activation, the falling picture, the level-complete reveal, the scene pan, guide lines
// and the score kept across a lost level.
#include <gtest/gtest.h>

#include "base/helpers.h"
#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;

// Fills every empty frag of a layer with "0" pieces and runs the completion check.
void Fill(TGameFixture& f, int layer) {
  bf::TLayer& L = f.Game->Level.Layers[layer];
  for (int frag : L.Frags) {
    // Frags that already hold a piece are skipped, so no frag is entered twice and the three
    // parallel lists grow together.
    if (bf::Contains(L.PlacedFrags, frag)) continue;
    L.PlacedFrags.push_back(frag);
    L.PlacedTypes.push_back(0);
    // The piece goes straight into the lists without the game's fit test, so neighbouring lines
    // cannot stop a layer from being filled.
    L.PlacedFishkas.push_back(f.SteckPiece("0"));
  }
  f.Game->CheckLevelComplete();
}

// Every case completes layer 0 and looks at the inactive layers from index 2 on. In the first,
// layers 2 and 3 both qualify and only 2 wakes. In the second, layer 2 has the same altitude as
// the completed layer, so 3 wakes instead. In the third, layer 2 also covers (3,1), which layer 1
// has not completed, so none wakes.
TEST(Layers, ActivationTakesAtMostOneQualifyingLayerInListOrder) {
  using TCells = std::vector<std::pair<int, int>>;
  struct TCase {
    const char* Name;
    std::vector<std::pair<int, TCells>> Layers;  // inactive layers after the two below: altitude, cells
    int Activated;                               // index of the newly activated layer, -1 for none
  };
  // Layer 0 (altitude 0) holds (1,1) and is completed; layer 1 (altitude 0) holds (3,1) and stays incomplete.
  const TCase cases[] = {
      {"first qualifying", {{1, {{1, 1}}}, {1, {{1, 1}}}}, 2},
      {"not higher", {{0, {{5, 1}}}, {1, {{1, 1}}}}, 3},
      {"blocked by the incomplete lower layer", {{1, {{1, 1}, {3, 1}}}}, -1},
  };
  for (const TCase& c : cases) {
    TGameFixture f;
    f.AddLayer({{1, 1}});
    f.AddLayer({{3, 1}});
    for (const auto& [altitude, cells] : c.Layers) f.AddLayer(cells, altitude, false);
    Fill(f, 0);
    EXPECT_TRUE(f.Game->Level.Layers[0].Complete) << c.Name;
    EXPECT_FALSE(f.Game->Level.Layers[0].Active);
    EXPECT_EQ(f.Game->Level.Fall.NewActiveLayer, c.Activated) << c.Name;
    int active = 0;
    // Counting starts at 2 because layer 1 was added active and would spoil the sum.
    for (size_t i = 2; i < f.Game->Level.Layers.size(); ++i) active += f.Game->Level.Layers[i].Active;
    EXPECT_EQ(active, c.Activated >= 0 ? 1 : 0) << c.Name;
    // The fall state follows a completed layer even when no new layer was activated.
    EXPECT_EQ(f.Game->GameState(), bf::StateLayerFall);
    EXPECT_TRUE(f.Host.Called("sound LayerComplete.ogg"));
  }
}

TEST(Layers, FallStepsLandingWaitAndTheNextPiece) {
  TGameFixture f;
  const int layer = f.AddLayer({{1, 1}});
  // This second layer stays incomplete, so the landing leads back to play and not to the end of
  // the level.
  f.AddLayer({{3, 1}});
  f.Game->Level.Layers[layer].PicMap = {{f.Lattice.Frag(1, 1), 0}};
  f.Game->Level.NewFishkaPeriod = 4000;
  Fill(f, layer);
  // Offsets and speeds are set after Fill, so the fall starts from known numbers whatever the
  // completion check put there.
  f.Game->Level.Layers[layer].FallOffsets = {500};
  f.Game->Level.Layers[layer].FallSpeeds = {0};
  uint32_t now = 10000;
  // Ticks are 31 ms apart because a step needs more than 10 ms and is due by 31. The speed starts
  // at 0 and grows by 1 a step, so 32 steps cover 0 + 1 + ... + 31 = 496 of the 500, leaving 4.
  for (int step = 0; step < 32; ++step) f.Game->TickLayerFallTimer(now += 31);
  EXPECT_EQ(f.Game->Level.Layers[layer].FallOffsets[0], 4);
  EXPECT_FALSE(f.Host.Called("sound BlockDown.ogg"));
  f.Game->TickLayerFallTimer(now += 10);  // before the 30 ms step: nothing
  EXPECT_EQ(f.Game->Level.Layers[layer].FallOffsets[0], 4);
  // 10 + 21 makes 31 ms since the last step. The next move would be larger than the 4 left, so the
  // offset stops at 0.
  f.Game->TickLayerFallTimer(now += 21);
  EXPECT_EQ(f.Game->Level.Layers[layer].FallOffsets[0], 0);
  EXPECT_TRUE(f.Host.Called("sound BlockDown.ogg"));
  f.Game->TickLayerFallTimer(now += 31);
  // The landing wait starts on the step after the picture has arrived, not on the arrival itself.
  EXPECT_EQ(f.Game->Level.Fall.LandingTime, now + 750);
  EXPECT_EQ(f.Game->Level.Fall.Layer, -1);
  EXPECT_TRUE(f.Host.Called("delete effects SparkleLayer"));
  const uint32_t landing = now + 750;
  while (now <= landing) f.Game->TickLayerFallTimer(now += 31);
  EXPECT_EQ(f.Game->GameState(), bf::StatePlay);
  // The period counts from the tick that noticed the end of the wait, not from LandingTime: 750 ms
  // takes 25 ticks of 31 ms, so now is 25 ms past it.
  EXPECT_EQ(f.Game->Level.NextFishkaTime, now + 4000);
  EXPECT_EQ(f.Game->Level.Fall.LandingTime, -1);
}

// No PicMap is set, so there is nothing to drop and the first tick at 1000 already sets the
// landing to 1750. The wait must be exceeded, hence 1751. Layer 1 is then active but incomplete,
// so play goes on; filling it repeats the same path and ends the level.
TEST(Layers, LayerWithoutPictureLandsAtOnceAndTheLastCompletesTheLevel) {
  TGameFixture f;
  f.Game->SceneLevels = {"a.xml", "b.xml"};
  f.AddLayer({{1, 1}});
  f.AddLayer({{1, 1}}, 1, false);
  f.Game->Progress.CurrentScore = 40;
  Fill(f, 0);
  ASSERT_TRUE(f.Game->Level.Layers[1].Active);
  f.Game->TickLayerFallTimer(1000);
  EXPECT_EQ(f.Game->Level.Fall.LandingTime, 1750);
  f.Game->TickLayerFallTimer(1751);
  EXPECT_EQ(f.Game->GameState(), bf::StatePlay);
  Fill(f, 1);
  f.Game->TickLayerFallTimer(2000);
  f.Game->TickLayerFallTimer(2751);
  EXPECT_EQ(f.Game->GameState(), bf::StateLevelComplete);
  EXPECT_TRUE(f.Game->Level.LevelFinished);
  EXPECT_EQ(f.Game->Progress.CurrentLevel, 1);
  EXPECT_EQ(f.Game->Progress.GlobalCurrentLevel, 1);
  // The reveal begins 3000 ms after the tick that completed the level.
  EXPECT_EQ(f.Game->Level.Reveal.NextTime, 2751 + 3000);
  EXPECT_TRUE(f.Host.Called("window WLevelComplete"));
  EXPECT_TRUE(f.Host.Called("sound LevelComplete.ogg"));
  EXPECT_TRUE(f.Host.Called("delete first effect AccelerateDP"));
  EXPECT_EQ(f.Host.Effects.back().PathScript, "Set Linear; Set Timing 1; Path (737,550) (862,650); Ending Stop;");
}

// CurrentLevel 1 of two scene levels leaves one to play, while 2 leaves none. Both runs reveal the
// picture in the same steps and differ in the last wait and in what follows it.
TEST(Layers, RevealTimingsWithAndWithoutMoreLevels) {
  for (bool more : {true, false}) {
    TGameFixture f;
    f.Game->SceneLevels = {"a.xml", "b.xml"};
    f.Game->Progress.CurrentLevel = more ? 1 : 2;
    f.AddLayer({{1, 1}});
    f.AddLayer({{3, 1}});
    f.Game->SetGameState(bf::StateLevelComplete);
    f.Game->Level.Reveal.Index = -2;
    f.Game->Level.Reveal.NextTime = 3000;
    struct TStep {
      uint32_t Now;
      int Index;
      int64_t Next;
    };
    // A step needs a tick later than NextTime, so 3000 changes nothing and 3001 does. Each new
    // time counts from the actual tick: 3001 + 500 = 3501. After index 1, the last of the two
    // layers, the wait ends at 7003 with more levels and at 5003 without.
    const TStep steps[] = {{3000, -2, 3000}, {3001, -1, 3501}, {3502, 0, 4002}, {4003, 1, 4003 + (more ? 3000 : 1000)}};
    for (const TStep& s : steps) {
      f.Game->TickLevelCompleteTimer(s.Now);
      EXPECT_EQ(f.Game->Level.Reveal.Index, s.Index) << s.Now;
      EXPECT_EQ(f.Game->Level.Reveal.NextTime, s.Next) << s.Now;
    }
    EXPECT_EQ(f.Host.CallsStartingWith("reveal "), (std::vector<std::string>{"reveal -1", "reveal 0", "reveal 1"}));
    // 8000 lies past both end times, so one tick serves both runs. Only the run without further
    // levels enters the scene finish and starts its music.
    f.Game->TickLevelCompleteTimer(8000);
    EXPECT_EQ(f.Game->Level.Reveal.Index, -1);
    EXPECT_EQ(f.Game->GameState(), more ? bf::StateLevelComplete : bf::StateSceneFinish);
    EXPECT_EQ(f.Host.CallsStartingWith("music vibe-bgm.mo3").size(), more ? 0u : 1u);
  }
}

TEST(Layers, ScenePanTurnsAtBothEnds) {
  TGameFixture f;
  f.Game->Level.BackPicture = "Scene.jpg";
  f.Host.PictureSizes["Scene.jpg"] = {900, 600};  // the pan runs from 0 to 109
  // The size must be entered in the host first, because this call hands the host's sizes to the
  // rules.
  f.MeasurePictures();
  f.Game->Level.BackPictureX = 105;
  f.Game->Level.Pan.Direction = 1;
  std::vector<int> xs;
  uint32_t now = 1000;
  for (int i = 0; i < 4; ++i) {
    f.Game->TickSceneFinish(now += 31);
    xs.push_back(f.Game->Level.BackPictureX);
  }
  // The pan moves 2 a step. From 109 the next step would pass the end, so the picture stands still
  // for one tick while the direction turns, and then goes back to 107.
  EXPECT_EQ(xs, (std::vector<int>{107, 109, 109, 107}));
  // The same holds at the left end: 1 - 2 falls below 0 and is held at 0, and the following step
  // moves right to 2.
  f.Game->Level.BackPictureX = 1;
  f.Game->TickSceneFinish(now += 31);
  EXPECT_EQ(f.Game->Level.BackPictureX, 0);
  f.Game->TickSceneFinish(now += 31);
  EXPECT_EQ(f.Game->Level.BackPictureX, 2);
}

TEST(Layers, GuideLinesShowWhereLinesArrive) {
  TGameFixture f;
  const int layer = f.AddLayer({{0, 0}, {1, 1}, {2, 0}, {2, 2}});
  // Piece "124" sends lines over NE to (2,0), SE to (2,2) and NW to (0,0). A light names the
  // border on the receiving frag, which is the opposite one: 1 arrives at 3, 2 at 4 and 4 at 2.
  f.Place(layer, 1, 1, "124");
  f.Game->RemaleLayerLights(layer);
  const std::vector<bf::TLight> expected{
      {f.Lattice.Frag(0, 0), 2}, {f.Lattice.Frag(2, 0), 3}, {f.Lattice.Frag(2, 2), 4}};
  EXPECT_EQ(f.Game->Level.Layers[layer].Lights, expected);
}

TEST(Layers, GameOverCostsThePointsSinceTheLastCompletedLevel) {
  TGameFixture f;
  f.Game->Progress.CurrentScore = 120;
  // Confirming a completed level stores the current score as PrevScore. The 55 points gained
  // afterwards, up to 175, are lost when the game over is confirmed.
  f.Game->LevelCompleteConfirmed();
  EXPECT_EQ(f.Game->Progress.PrevScore, 120);
  f.Game->Progress.CurrentScore = 175;
  f.Game->Progress.CurrentLevel = 2;
  f.Game->GameOverConfirmed();
  EXPECT_EQ(f.Game->Progress.CurrentScore, 120);
  EXPECT_EQ(f.Game->GameState(), bf::StateMap);
  EXPECT_TRUE(f.Host.Called("WGame_LScoreCount.Caption=120"));
  // The caption counts levels from 1, so CurrentLevel 2 shows as 3.
  EXPECT_TRUE(f.Host.Called("WGame_LLevelCount.Caption=1 - 3"));
}

TEST(Layers, IntroScrollsToTheLevelThenSlidesTheElementsIn) {
  TGameFixture f;
  f.Host.AddMember("L0.xml", "<Tidewalk_Level><BackPicture x=\"140\">B.jpg</BackPicture><Layers><L><Frags>0 1 2</Frags></L>"
                             "</Layers><FishkaWeights><Fish Name=\"1\" Weight=\"1\"/></FishkaWeights></Tidewalk_Level>");
  f.Game->SceneLevels = {"L0.xml"};
  // Set before StartLevel, because the intro scrolls from the old position to the x of 140 that
  // the new level file gives.
  f.Game->Level.BackPictureX = 100;  // where the previous level stood
  ASSERT_TRUE(f.Game->StartLevel(0));
  EXPECT_TRUE(f.Host.Called("WGame_LLevelCount.Caption=1 - 1"));
  std::vector<int> xs;
  uint32_t now = 1000;
  while (f.Game->GameState() == bf::StateIntro) {
    f.Game->TickGameState(now += 31);
    xs.push_back(f.Game->Level.Intro.ScrollX);
  }
  // The scroll moves 8 a tick and reaches 140 on the fifth. The sixth tick finds it there and
  // changes the state, which is why 140 appears twice.
  EXPECT_EQ(xs, (std::vector<int>{108, 116, 124, 132, 140, 140}));
  EXPECT_EQ(f.Game->GameState(), bf::StateElementsIn);
  EXPECT_EQ(f.Host.Effects.back().Picture, "DropSection.png");
  // The slide lasts 990 ms and has to be exceeded: the tick at exactly 990 still belongs to it,
  // and the one after starts play.
  const uint32_t end = now + 990;
  f.Game->TickGameState(end);
  EXPECT_EQ(f.Game->GameState(), bf::StateElementsIn);
  f.Game->TickGameState(end + 1);
  EXPECT_EQ(f.Game->GameState(), bf::StatePlay);
  EXPECT_TRUE(f.Host.Called("WGame_BGenerateFish.Visible=true"));
  // Scene 1, level 0: the tutorial's first two pieces are in the stack.
  ASSERT_EQ(f.Game->Level.Steck.Slots.size(), 2u);
  EXPECT_EQ(f.Game->Level.Fishkas[f.Game->Level.Steck.Slots[0]].Type, 6);
  EXPECT_EQ(f.Game->Level.Fishkas[f.Game->Level.Steck.Slots[1]].Type, 13);
  EXPECT_EQ(f.Game->Level.TutorialStep, 1);
}

}  // namespace
