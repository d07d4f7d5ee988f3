// Placement rules: the fit test, probing of four-part pieces, layers, colour groups, score,
// taking back and the star.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;

// A piece laid before the check. The digits of a type name are the sides its lines reach: "2" on
// (0,0) meets "4" on (1,1), so 2 points down to the right and 4 up to the left, while 3 from (1,1)
// points to (0,2).
struct TPlaced {
  int I, J;
  const char* Type;
};

// The layer used below: (0,0), (1,1), (2,0), (2,2); (0,2) is on the board but not in the layer.
int DiamondLayer(TGameFixture& f) { return f.AddLayer({{0, 0}, {1, 1}, {2, 0}, {2, 2}}); }

// A line needs a frag of the layer on its far side and, once that frag is occupied, a line coming
// back; a side without a line must not face one. An empty frag of the layer accepts either. In
// scene 1 a refusal names its reason through the hint.
TEST(Placement, FitTestCases) {
  struct TCase {
    std::vector<TPlaced> Placed;
    int I, J;
    const char* Type;
    int Scene;
    bool Fits;
    const char* Hint;  // warning shown, "" for none
  };
  const TCase cases[] = {
      {{}, 1, 1, "0", 1, true, ""},
      {{}, 1, 1, "4", 1, true, ""},                             // a line towards an empty frag of the layer
      {{}, 1, 1, "3", 1, false, "WGame_HWarning2"},             // a line off the layer
      {{{0, 0, "2"}}, 1, 1, "0", 1, false, "WGame_HWarning1"},  // the neighbour's line meets none
      {{{0, 0, "2"}}, 1, 1, "4", 1, true, ""},
      {{{0, 0, "0"}}, 1, 1, "4", 1, false, "WGame_HWarning1"},  // our line meets none
      {{}, 0, 0, "1", 1, false, "WGame_HWarning1"},             // a border without any neighbouring frag
      {{{1, 1, "12"}}, 0, 0, "0", 1, true, ""},                 // "0" at the edge of the figure
      {{{0, 0, "2"}}, 1, 1, "0", 2, false, ""},                 // warnings belong to scene 1
  };
  for (const TCase& c : cases) {
    TGameFixture f;
    const int layer = DiamondLayer(f);
    for (const TPlaced& p : c.Placed) f.Place(layer, p.I, p.J, p.Type);
    f.Game->Progress.CurrentScene = c.Scene;
    f.Game->Cursor = {100, 200};
    const bool fits = f.Game->InspectConnects(f.Lattice.Frag(c.I, c.J), f.Type(c.Type), true, layer);
    EXPECT_EQ(fits, c.Fits) << c.Type << " on " << c.I << "," << c.J;
    const auto hints = f.Host.CallsStartingWith("hint ");
    // The hint is expected 23 above the cursor, so (100,200) gives 100,177. A case without a hint
    // demands that no recorded call begins with "hint ".
    if (*c.Hint == '\0')
      EXPECT_TRUE(hints.empty()) << hints.front();
    else
      EXPECT_EQ(hints, std::vector<std::string>{std::string("hint ") + c.Hint + " at 100,177 -1"});
  }
}

// The cursor is the middle of the four-part piece, and each part's centre lies half a frag from
// it: from (436,273) the top is at (436,250), the left at (409,273), the right at (463,273) and
// the bottom at (436,296). The anchor is the upper left corner of the whole box: 436 - 54 = 382
// and 273 - 46 = 227.
TEST(Placement, FourPartPieceProbesTopLeftRightBottom) {
  TGameFixture f;
  const int layer = f.AddLayer({{2, 0}, {1, 1}, {3, 1}, {2, 2}});
  const int ring = f.Hold("Ring");
  f.Game->Cursor = {436, 273};
  const bf::TPlacement p = f.Game->CanPutFishka(ring);
  ASSERT_TRUE(p.Fits);
  EXPECT_EQ(p.Layer, layer);
  EXPECT_EQ(p.Frags,
            (bf::TIntegers{f.Lattice.Frag(2, 0), f.Lattice.Frag(1, 1), f.Lattice.Frag(3, 1), f.Lattice.Frag(2, 2)}));
  EXPECT_EQ(p.Anchor, (bf::TPoint{382, 227}));

  f.Game->Level.Layers[layer].Frags.pop_back();  // the bottom part is off the layer
  EXPECT_FALSE(f.Game->CanPutFishka(ring).Fits);
}

TEST(Placement, FirstActiveLayerGetsThePiece) {
  TGameFixture f;
  f.AddLayer({{1, 1}});
  // Both layers contain (1,1), so the lower index wins until its Active flag is cleared.
  const int second = f.AddLayer({{1, 1}, {0, 0}});
  const int piece = f.Hold("0");
  f.Game->Cursor = f.Lattice.Centre(1, 1);
  EXPECT_EQ(f.Game->CanPutFishka(piece).Layer, 0);
  f.Game->Level.Layers[0].Active = false;
  EXPECT_EQ(f.Game->CanPutFishka(piece).Layer, second);
}

// The check starts from the last of the equal pieces. Three of colour 2 score 150 and turn to
// colour 0; with two, the score, the first piece's colour and the effects stay as they were.
TEST(Placement, ColourGroupOfThreeScoresAndTwoDoesNot) {
  for (int size : {2, 3}) {
    TGameFixture f;
    const int layer = DiamondLayer(f);
    const std::pair<int, int> cells[] = {{0, 0}, {1, 1}, {2, 0}};
    for (int k = 0; k < size; ++k) f.Place(layer, cells[k].first, cells[k].second, "0", 2);
    f.Place(layer, 2, 2, "0", 1);  // another colour does not join
    f.Game->CheckColorFishka(layer, f.Lattice.Frag(cells[size - 1].first, cells[size - 1].second));
    if (size == 2) {
      EXPECT_EQ(f.Game->Progress.CurrentScore, 0);
      EXPECT_EQ(f.Game->Level.Fishkas[0].Colour, 2);
      EXPECT_TRUE(f.Host.Effects.empty());
      continue;
    }
    EXPECT_EQ(f.Game->Progress.CurrentScore, 150);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f.Game->Level.Fishkas[k].Colour, 0);
    EXPECT_EQ(f.Game->Level.Fishkas[3].Colour, 1);
    ASSERT_EQ(f.Host.Effects.size(), 4u);
    EXPECT_EQ(f.Host.Effects[0].Template, "efColorBonus2.xml");
    EXPECT_EQ(f.Host.Effects[0].Picture, "CubicPlateColor2.png");
    EXPECT_EQ(f.Host.Effects[0].Position, (bf::TPoint{355 + 27, 227 + 23}));
    EXPECT_EQ(f.Host.Effects[3].Template, "efColorBonusScore1.xml");
    EXPECT_EQ(f.Host.Effects[3].Text, "+50");
    EXPECT_TRUE(f.Host.Called("sound ColorBonus.ogg"));
    EXPECT_TRUE(f.Host.Called("WGame_LScoreCount.Caption=150"));
  }
}

// With "134" the score goes from 10 to 13 and back; the star adds nothing and costs nothing. The
// second click lands on the same frag with an empty hand and therefore takes the piece just laid.
TEST(Placement, TakingBackCostsExactlyWhatPlacingBrought) {
  struct TCase {
    const char* Type;
    int Kind;
    int Points;
  };
  const TCase cases[] = {{"134", bf::KindNormal, 3}, {"0", bf::KindStar, 0}};
  for (const TCase& c : cases) {
    TGameFixture f;
    f.Game->Progress.CurrentScene = 2;
    f.Game->SetGameState(bf::StatePlay);
    const int layer = f.AddLayer({{0, 0}, {1, 1}, {2, 0}, {2, 2}, {0, 2}, {4, 0}});  // (4,0) keeps it open
    // These four leave "134" as the type the gap needs: 4 answers the "2", 1 the "3" and 3 the
    // "1", while the "0" on (2,2) sends no line and so forbids side 2.
    f.Place(layer, 0, 0, "2");
    f.Place(layer, 2, 0, "3");
    f.Place(layer, 2, 2, "0");
    f.Place(layer, 0, 2, "1");
    f.Game->Progress.CurrentScore = 10;
    f.Hold(c.Type, 0, c.Kind);
    const bf::TPoint at = f.Lattice.Centre(1, 1);
    f.Game->LeftMouseDownInGamePlay(at.X, at.Y);
    ASSERT_EQ(f.Game->Level.HeldFishka, -1) << c.Type;
    EXPECT_EQ(f.Game->Progress.CurrentScore, 10 + c.Points);
    EXPECT_EQ(f.Game->Level.Layers[layer].PlacedTypes.back(), f.Type("134"));  // the star became the needed "134"
    f.Game->LeftMouseDownInGamePlay(at.X, at.Y);
    EXPECT_GE(f.Game->Level.HeldFishka, 0);
    EXPECT_EQ(f.Game->Progress.CurrentScore, 10);
    EXPECT_EQ(f.Game->Level.Layers[layer].PlacedFrags.size(), 4u);
  }
}

// A piece the level file puts in place counts its type's points as what it brought: taking it
// back and laying it again leaves the score where it was.
TEST(Placement, PrePlacedPieceRoundTripKeepsTheScore) {
  TGameFixture f;
  f.Host.AddMember("Level.xml",
                   "<Tidewalk_Level><Layers><Layer><Frags>0 4 1 9</Frags>"
                   "<Fishkas><Fishka frag=\"4\" type=\"5\"/></Fishkas></Layer></Layers></Tidewalk_Level>");
  ASSERT_TRUE(f.Game->LoadLevelFromXML("Level.xml"));
  f.Game->Progress.CurrentScene = 2;
  f.Game->SetGameState(bf::StatePlay);
  f.Game->Progress.CurrentScore = 10;
  // Frag 4 is cell (1,1) and type 5 is "12"; its lines lead to (2,0) and (2,2), both in the layer
  // and still empty, so it fits when laid again.
  const bf::TPoint at = f.Lattice.Centre(1, 1);
  f.Game->LeftMouseDownInGamePlay(at.X, at.Y);  // take it back: "12" brought 2
  ASSERT_GE(f.Game->Level.HeldFishka, 0);
  EXPECT_EQ(f.Game->Progress.CurrentScore, 8);
  f.Game->LeftMouseDownInGamePlay(at.X, at.Y);  // and lay it again
  ASSERT_EQ(f.Game->Level.HeldFishka, -1);
  EXPECT_EQ(f.Game->Progress.CurrentScore, 10);
}

TEST(Placement, FourPartScoreAndTakingItBack) {
  TGameFixture f;
  f.Game->Progress.CurrentScene = 2;
  const int layer = f.AddLayer({{2, 0}, {1, 1}, {3, 1}, {2, 2}});
  f.Hold("Ring");
  f.Game->LeftMouseDownInGamePlay(436, 273);
  EXPECT_EQ(f.Game->Progress.CurrentScore, (2 + 2 + 2 + 2) * 4);
  EXPECT_TRUE(f.Host.Called("sound PutBigFishka.ogg"));
  EXPECT_TRUE(f.Game->Level.Layers[layer].Complete);
  // Filling the four frags completed the layer, so its flags are set back by hand before the piece
  // is taken. One click on the centre of (1,1), the left part, then removes all four parts and the
  // whole 32 points.
  f.Game->Level.Layers[layer].Complete = false;
  f.Game->Level.Layers[layer].Active = true;
  f.Game->LeftMouseDownInGamePlay(409, 273);
  EXPECT_EQ(f.Game->Progress.CurrentScore, 0);
  EXPECT_TRUE(f.Game->Level.Layers[layer].PlacedFrags.empty());
}

// With no pieces around, no side needs a line and the answer is "0". The "2" on (0,0) and the "3"
// on (2,0) then ask for 4 and 1, hence "14".
TEST(Placement, NeededTypeAndTheStarOnAnEmptyNeighbourhood) {
  TGameFixture f;
  const int layer = DiamondLayer(f);
  EXPECT_EQ(f.Game->NeededFishInLayerFrag(layer, f.Lattice.Frag(1, 1)), f.Type("0"));
  f.Place(layer, 0, 0, "2");
  f.Place(layer, 2, 0, "3");
  EXPECT_EQ(f.Game->NeededFishInLayerFrag(layer, f.Lattice.Frag(1, 1)), f.Type("14"));
  EXPECT_EQ(f.Game->NeededFishInLayerFrag(layer, f.Lattice.Frag(0, 0)), 0);  // occupied
}

// Two turns back from "24" pass through "13" and end at "24" again. "1" turned back wraps round to
// "4", and the four turns give four sounds.
TEST(Placement, RotationFollowsTheCycleBothWays) {
  TGameFixture f;
  f.Game->SetGameState(bf::StatePlay);
  const int piece = f.Hold("13");
  f.Game->HandlePlayInput({bf::TPlayAction::Turn, {}});
  EXPECT_EQ(f.Game->Level.Fishkas[piece].Type, f.Type("24"));
  f.Game->HandlePlayInput({bf::TPlayAction::TurnBack, {}});
  f.Game->HandlePlayInput({bf::TPlayAction::TurnBack, {}});
  EXPECT_EQ(f.Game->Level.Fishkas[piece].Type, f.Type("24"));  // "13" <-> "24" is a cycle of two
  f.Game->Level.Fishkas[piece].Type = f.Type("1");
  f.Game->HandlePlayInput({bf::TPlayAction::TurnBack, {}});
  EXPECT_EQ(f.Game->Level.Fishkas[piece].Type, f.Type("4"));
  EXPECT_EQ(f.Host.CountCalls("sound RotateFishka.ogg"), 4);
}

}  // namespace
