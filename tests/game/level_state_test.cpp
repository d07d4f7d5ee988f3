// The level's state as one value: clearing a level leaves nothing of the last one, and the game
// state's changes reach their observers.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;

TEST(LevelState, ClearLevelGivesAFreshValueWhateverTheLevelHeld) {
  TGameFixture f;
  const int layer = f.AddLayer({{1, 1}, {3, 1}});
  f.Place(layer, 1, 1, "0");
  bf::TLevelState& L = f.Game->Level;
  L.Layers[layer].Lights = {{1, 2}};
  L.NewFishkaPeriod = 1;
  L.DropSectionRegeneration = 1;
  L.BackPicture = "B.jpg";
  L.BackPictureX = 1;
  L.CatPoint = {1, 1};
  L.CatRectA = L.CatRectB = {1, 1, 2, 2};
  L.Pictures = {{"P.png", 1, 1}};
  L.PlayMusic = "M.mo3";
  L.Weights = {1};
  L.FishkaWithBonus = L.QuestFishkaProb = 0.5;
  L.ColorWeights = L.BonusWeights = {1};
  L.LevelPictures = {"P.png"};
  L.Steck.Slots = {0};
  L.HeldFishka = 0;
  L.NextFishkaTime = L.LastActionTime = L.DropOpenTime = L.DropMagicUntil = L.MagicBlockingTime = 1;
  L.RecolourTime = L.NextAlertTime = L.BackgroundRebuildAt = L.FullRedrawAt = L.StepClock = 1;
  L.DropClosed = L.LevelFinished = L.StackAlarm = L.TutorialLock = L.HintHelp = L.ZeroWeightsWarned = true;
  L.TutorialStep = 1;
  L.Intro = {1, 1};
  L.Fall = {1, 1, 1};
  L.Reveal = {1, 1};
  L.Pan = {-1};
  ASSERT_FALSE(L == bf::TLevelState{});

  f.Game->ClearLevel();
  EXPECT_TRUE(f.Game->Level == bf::TLevelState{});
  EXPECT_TRUE(f.Host.Called("delete all effects"));
  EXPECT_TRUE(f.Host.Called("clear sounds"));
}

TEST(LevelState, EveryChangeOfTheGameStateReachesTheObserversOnce) {
  TGameFixture f;
  std::vector<std::pair<int, int>> seen;
  f.Game->ObserveGameState([&](int from, int to) { seen.push_back({from, to}); });
  f.Game->SetGameState(bf::StatePlay);
  f.Game->SetGameState(bf::StatePlay);
  f.Game->DebugCompleteLevel();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{bf::StateTitle, bf::StatePlay}, {bf::StatePlay, bf::StateLevelComplete}}));
}

}  // namespace

namespace {

// The screen draws after the rules' step, so a request names the state it was made for: the
// intro's end rebuilds the background of play although the step ends with the elements sliding in.
TEST(LevelState, ScreenRequestsCarryTheStateTheyWereMadeIn) {
  TGameFixture f;
  f.Game->SetGameState(bf::StateIntro);
  f.Game->TickGameState(1000);
  EXPECT_EQ(f.Game->GameState(), bf::StateElementsIn);
  EXPECT_EQ(f.Host.ScreenRequests, (std::vector<bf::TScreenRequest>{bf::TScreenRequest::Background(bf::StatePlay)}));
}

}  // namespace
