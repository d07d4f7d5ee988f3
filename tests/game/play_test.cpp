// A small level played from its file to the level-complete state through the public operations.
#include <gtest/gtest.h>

#include "base/helpers.h"
#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;

// Two layers: four frags at altitude 0 ((0,0), (1,1), (2,0), (2,2)), then (1,1) and (3,1) at
// altitude 1. Every new piece is a yellow "0".
const char* const SmallLevel =
    "<Tidewalk_Level NewFishkaPeriod=\"200\" DropSectionRegeneration=\"1000\">\r\n"
    "  <BackPicture x=\"0\">Back.jpg</BackPicture>\r\n"
    "  <PictureMap><Picture>Block.png</Picture></PictureMap>\r\n"
    "  <FishkaWeights><Fish Name=\"0\" Weight=\"1\"/></FishkaWeights>\r\n"
    "  <Probabilities><ColorWeights Normal=\"0\" Yellow=\"1\"/></Probabilities>\r\n"
    "  <Layers>\r\n"
    "    <Layer><Frags>0 4 1 9</Frags><PictureMap><Pic frag=\"4\" type=\"0\"/></PictureMap></Layer>\r\n"
    "    <Layer Altitude=\"1\"><Frags>4 5</Frags><PictureMap><Pic frag=\"5\" type=\"0\"/></PictureMap></Layer>\r\n"
    "  </Layers>\r\n"
    "</Tidewalk_Level>\r\n";

// A point of the stack area where a click takes a piece.
std::optional<bf::TPoint> PieceInSteck(bf::TGame& game) {
  for (int y = 599; y > 400; y -= 2)
    for (int x = 491; x < 800; x += 2)
      if (y > 1030 - x && game.SteckFishkaAtPoint(x, y) >= 0) return bf::TPoint{x, y};
  return std::nullopt;
}

// Places the held piece on the first empty frag of an active layer where it fits.
bool PlaceHeld(TGameFixture& f) {
  bf::TGame& game = *f.Game;
  for (size_t layer = 0; layer < game.Level.Layers.size(); ++layer) {
    const bf::TLayer& L = game.Level.Layers[layer];
    if (!L.Active) continue;
    for (int frag : L.Frags) {
      if (bf::Contains(L.PlacedFrags, frag)) continue;
      const bf::TPoint a = game.FragAnchor(frag);
      const bf::TPoint at{a.X + 27, a.Y + 23 - L.Altitude * bf::AltitudeStep};
      game.HandlePlayInput({bf::TPlayAction::Move, at});
      if (!game.CanPutFishka(game.Level.HeldFishka).Fits) continue;
      game.HandlePlayInput(game.ClickInput(at));
      return game.Level.HeldFishka < 0;
    }
  }
  return false;
}

TEST(Play, SmallLevelFromLoadToCompletion) {
  TGameFixture f({}, 2024);
  bf::TGame& game = *f.Game;
  f.Host.AddMember("Small.xml", SmallLevel);
  game.Progress.CurrentScene = 2;
  game.Progress.GameMode = bf::ModeNoLose;
  game.SceneLevels = {"Small.xml", "Next.xml"};
  uint32_t now = 5000;
  game.NowTick = now;
  ASSERT_TRUE(game.StartLevel(0));
  EXPECT_EQ(game.GameState(), bf::StateIntro);
  const auto tickUntil = [&](auto done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) game.TickGameState(now += 31);
  };
  tickUntil([&] { return game.GameState() == bf::StatePlay; }, 100);
  ASSERT_EQ(game.GameState(), bf::StatePlay);

  // Nobody plays: the stack fills up; in NoLose mode the overflow makes nothing and ends nothing.
  tickUntil([&] { return game.Level.Steck.IsFull(); }, 400);
  ASSERT_TRUE(game.Level.Steck.IsFull());
  const size_t pieces = game.Level.Fishkas.size();
  for (int i = 0; i < 50; ++i) game.TickGameState(now += 31);
  EXPECT_EQ(game.Level.Fishkas.size(), pieces);
  EXPECT_EQ(game.GameState(), bf::StatePlay);
  EXPECT_FALSE(f.Host.Called("window WGameOver"));

  int placed = 0;
  while (game.GameState() != bf::StateLevelComplete && placed < 10) {
    const auto at = PieceInSteck(game);
    ASSERT_TRUE(at.has_value());
    game.HandlePlayInput(game.ClickInput(*at));
    ASSERT_GE(game.Level.HeldFishka, 0);
    ASSERT_TRUE(PlaceHeld(f)) << "piece " << placed;
    ++placed;
    tickUntil([&] { return game.GameState() == bf::StatePlay || game.GameState() == bf::StateLevelComplete; }, 200);
  }
  EXPECT_EQ(placed, 6);
  EXPECT_EQ(game.GameState(), bf::StateLevelComplete);
  // Six pieces of one line end each, and one yellow group of three on the first layer.
  EXPECT_EQ(game.Progress.CurrentScore, 6 + 150);
  EXPECT_EQ(game.Progress.CurrentLevel, 1);
  EXPECT_TRUE(f.Host.Called("window WLevelComplete"));
  EXPECT_EQ(f.Host.CountCalls("sound LayerComplete.ogg"), 2);
  EXPECT_EQ(f.Host.CountCalls("sound ColorBonus.ogg"), 1);
}

}  // namespace
