// The one entry of play input: what it lets through in which situation.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;
using bf::TPlayAction;

// Taken says that the entry accepted the input, not that anything changed: Take on a finished
// level and Turn with an empty hand both answer true and leave the hand empty. The cases outside
// StatePlay are refused, and so is Take with a piece held or Lay without one.
TEST(PlayInput, TheEntryGatesEveryInput) {
  struct TCase {
    const char* Name;
    int State;
    bool Holding;
    bool Finished;
    TPlayAction Action;
    bool Taken;       // what HandlePlayInput answers
    bool HoldsAfter;  // whether a piece is held afterwards
  };
  const TCase cases[] = {
      {"take in play", bf::StatePlay, false, false, TPlayAction::Take, true, true},
      {"lay in play", bf::StatePlay, true, false, TPlayAction::Lay, true, false},
      {"take outside play", bf::StateWindow, false, false, TPlayAction::Take, false, false},
      {"lay outside play", bf::StateLayerFall, true, false, TPlayAction::Lay, false, true},
      {"lay with nothing held", bf::StatePlay, false, false, TPlayAction::Lay, false, false},
      {"take while holding", bf::StatePlay, true, false, TPlayAction::Take, false, true},
      {"take once the level is finished", bf::StatePlay, false, true, TPlayAction::Take, true, false},
      {"turn with nothing held", bf::StatePlay, false, false, TPlayAction::Turn, true, false},
  };
  for (const TCase& c : cases) {
    TGameFixture f;
    f.Game->Progress.CurrentScene = 2;
    const int layer = f.AddLayer({{1, 1}, {3, 1}});
    f.Place(layer, 1, 1, "0");
    if (c.Holding) f.Hold("0");
    f.Game->Level.LevelFinished = c.Finished;
    f.Game->SetGameState(c.State);
    // With an empty hand the click goes to (1,1), where a piece lies to be taken; with a held
    // piece it goes to the empty (3,1), so a refusal comes from the gate and not from the board.
    const bf::TPoint at = f.Lattice.Centre(c.Holding ? 3 : 1, 1);
    EXPECT_EQ(f.Game->HandlePlayInput({c.Action, at}), c.Taken) << c.Name;
    EXPECT_EQ(f.Game->Level.HeldFishka >= 0, c.HoldsAfter) << c.Name;
  }
}

// ClickInput answers although the game was never set to StatePlay here: the gating is left to
// HandlePlayInput.
TEST(PlayInput, AClickTakesWithAnEmptyHandAndLaysWithAFullOne) {
  TGameFixture f;
  EXPECT_EQ(f.Game->ClickInput({4, 5}), (bf::TPlayInput{TPlayAction::Take, {4, 5}}));
  f.Hold("0");
  EXPECT_EQ(f.Game->ClickInput({4, 5}).Action, TPlayAction::Lay);
}

TEST(PlayInput, MovingTheCursorOutsidePlayLeavesTheHeldPiece) {
  TGameFixture f;
  const int piece = f.Hold("0");
  f.Game->SetGameState(bf::StatePlay);
  f.Game->HandlePlayInput({TPlayAction::Move, {300, 200}});
  // A copy of the whole piece after the accepted move, so that the refused move may alter none of
  // the fields compared.
  const bf::TFishka inPlay = f.Game->Level.Fishkas[piece];
  EXPECT_EQ(f.Game->Cursor, (bf::TPoint{300, 200}));
  f.Game->SetGameState(bf::StateWindow);
  EXPECT_FALSE(f.Game->HandlePlayInput({TPlayAction::Move, {100, 100}}));
  EXPECT_EQ(f.Game->Level.Fishkas[piece], inPlay);
}

}  // namespace
