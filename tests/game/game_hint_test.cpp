// The idle hint: which stack piece and frag it shows, as it is or turned; none when nothing fits;
// the help flag and the next piece then; its timing, the lock and the option that hides it.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;

// Frag (1,1) is empty and may take exactly one line, towards (2,0), which shows a "3" back; every
// other line of (1,1) leaves the layer.
struct THintFixture : TGameFixture {
  THintFixture() {
    Game->Progress.CurrentScene = 2;
    AddLayer({{1, 1}, {2, 0}});
    Place(0, 2, 0, "3");
    Game->SetGameState(bf::StatePlay);
    Game->Level.MagicBlockingTime = 1 << 30;  // no arrivals
    Host.ClearRecord();
  }
  // Stack pieces by type name; "*" a star, "b" a bomb, "Ring" the four-part piece.
  void Stack(const std::vector<std::string>& names) {
    bf::TGame& g = *Game;
    g.Level.Steck.Slots.clear();
    for (const std::string& name : names) {
      const bool joker = name == "*" || name == "b";
      const int id = SteckPiece(joker ? "0" : name);
      if (joker) g.Level.Fishkas[id].Kind = name == "*" ? bf::KindStar : bf::KindBomb;
      const int parts = g.Tables.Types[g.Level.Fishkas[id].Type].PartCount;
      for (int k = 0; k < parts; ++k) g.Level.Steck.Slots.push_back(id);
    }
    for (size_t k = 0; k < g.Level.Steck.Slots.size(); ++k) {
      const bf::TPoint at = bf::SteckSlotPosition(static_cast<int>(k));
      g.Level.Fishkas[g.Level.Steck.Slots[k]].X = at.X;
      g.Level.Fishkas[g.Level.Steck.Slots[k]].Y = at.Y;
    }
  }
};

TEST(GameHint, FindsTheFirstFitAsItIsBeforeAnyTurnedOne) {
  struct TCase {
    std::vector<std::string> Stack;
    int Slot;          // -1: no hint
    const char* Type;  // the type it fits as
  };
  const TCase cases[] = {
      {{"2", "1"}, 1, "1"},           // slot 1 fits as it is, before slot 0 turned
      {{"2", "12"}, 0, "1"},          // only turned: "2" -> "3" -> "4" -> "1"
      {{"*", "b", "Ring", "1"}, 6, "1"},  // jokers and four-part pieces are never proposed
      {{"12", "*"}, -1, ""},
      {{}, -1, ""},
  };
  for (const TCase& c : cases) {
    THintFixture f;
    f.Stack(c.Stack);
    const auto hint = f.Game->FindGameHint();
    ASSERT_EQ(hint.has_value(), c.Slot >= 0) << c.Stack.size();
    if (!hint) continue;
    EXPECT_EQ(hint->Slot, c.Slot);
    EXPECT_EQ(hint->Type, f.Type(c.Type));
    EXPECT_EQ(hint->Layer, 0);
    EXPECT_EQ(hint->Frag, f.Lattice.Frag(1, 1));
    // The hinted move is legal: the piece, turned so, fits there by the game's own test.
    bf::TGame& g = *f.Game;
    g.Level.Fishkas[hint->Fishka].Type = hint->Type;
    g.Cursor = f.Lattice.Centre(1, 1);
    EXPECT_TRUE(g.CanPutFishka(hint->Fishka).Fits);
  }
}

TEST(GameHint, ARotationChainThatNeverComesBackEnds) {
  for (bool unknownName : {false, true}) {
    THintFixture f;
    bf::TCompFishkaTypes& types = f.Game->Tables.Types;
    if (unknownName) {
      types[static_cast<size_t>(f.Type("12"))].NextRotateName = "no such type";
    } else {
      types[static_cast<size_t>(f.Type("34"))].NextRotateName = "23";  // 12 -> 23 -> 34 -> 23 ...
    }
    f.Stack({"12"});
    EXPECT_FALSE(f.Game->FindGameHint().has_value());
  }
}

TEST(GameHint, TheTimerShowsArrowsAfterSevenIdleSecondsOrAsksForTheNeededPiece) {
  THintFixture f;
  bf::TGame& g = *f.Game;
  f.Stack({"2", "1"});
  g.Level.LastActionTime = 1000;
  g.Level.NextFishkaTime = 1 << 30;
  g.TickGamePlayTimer(8000);  // 7000 ms is not yet past
  EXPECT_TRUE(f.Host.Effects.empty());
  g.TickGamePlayTimer(8001);
  ASSERT_EQ(f.Host.Effects.size(), 2u);
  const bf::TPoint frag = g.FragAnchor(f.Lattice.Frag(1, 1));
  EXPECT_EQ(f.Host.Effects[0].Position, (bf::TPoint{frag.X + 25, frag.Y - 5}));
  EXPECT_EQ(f.Host.Effects[1].Position, (bf::TPoint{489 + 25, 515 - 5}));  // slot 1
  EXPECT_EQ(f.Host.Effects[0].Template, "efArrowPrompt.xml");
  EXPECT_EQ(g.Level.LastActionTime, 18001);
  EXPECT_FALSE(g.Level.HintHelp);

  // Nothing fits: another try in 8 s, and the help flag asks the next piece to be the needed one.
  f.Stack({"12"});
  f.Host.ClearRecord();
  g.MakeGameHint();
  EXPECT_TRUE(f.Host.Effects.empty());
  EXPECT_EQ(g.Level.LastActionTime, g.NowTick + 1000);
  EXPECT_TRUE(g.Level.HintHelp);
  g.Level.MagicBlockingTime = -1;
  g.Level.Weights.assign(g.Tables.Types.size() + 2, 0);
  g.Level.Weights[static_cast<size_t>(f.Type("12"))] = 10;
  ASSERT_TRUE(g.NewFishkaInSteck(-1, -1, 0));
  EXPECT_EQ(g.Level.Fishkas[g.Level.Fishkas.LastId()].Type, f.Type("1"));

  // A joker at hand: no help.
  f.Stack({"12", "b"});
  g.MakeGameHint();
  EXPECT_FALSE(g.Level.HintHelp);
}

TEST(GameHint, TheOptionHidesTheArrowsAndTheLockHoldsTheHintBack) {
  THintFixture f;
  bf::TGame& g = *f.Game;
  f.Stack({"1"});
  g.Level.NextFishkaTime = 1 << 30;
  g.TurnOffHint = true;
  g.Level.LastActionTime = 0;
  g.TickGamePlayTimer(7001);
  EXPECT_TRUE(f.Host.Effects.empty());
  EXPECT_EQ(g.Level.LastActionTime, 17001);  // the search ran: the game is not easier without arrows

  g.TurnOffHint = false;
  g.Level.TutorialLock = true;
  g.Level.LastActionTime = 0;
  g.TickGamePlayTimer(7002);
  EXPECT_TRUE(f.Host.Effects.empty());
  EXPECT_EQ(g.Level.LastActionTime, 0);
}

}  // namespace
