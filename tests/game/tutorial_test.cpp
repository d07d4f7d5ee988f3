// The lessons of scene 1: which picks a step lets through, what each step shows, the bonus step
// that runs once, the star lesson on a stack without a one-part piece in front, and scene 2.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;

// Drives the scene 1 lessons straight through TGame, without the engine or a real window. The
// fixture puts a game into play on a small board and clears the host's record, so a hint or window
// found later came from the test itself. A test then stocks the stack with Piece, sets
// TutorialStep by hand, calls DoNexttutorialStep to show that step, and uses Click to try a pick.
// An accepted pick moves TutorialStep on; a refused one leaves it.
struct TLessonFixture : TGameFixture {
  explicit TLessonFixture(int level) {
    bf::TGame& g = *Game;
    g.Progress.CurrentScene = 1;
    g.Progress.CurrentLevel = level;
    AddLayer({{1, 1}, {3, 1}});
    g.SetGameState(bf::StatePlay);
    Host.ClearRecord();
  }
  // Stores the piece by its part count, then moves it onto its slot's position so that a later
  // Click on that slot can hit it. Pieces fill the stack in call order, which is how the tests
  // know their slots.
  int Piece(const std::string& type) {
    const int id = SteckPiece(type);
    bf::TGame& g = *Game;
    const int parts = g.Tables.Types[g.Level.Fishkas[id].Type].PartCount;
    if (parts == 1) {
      g.Level.Steck.AddOnePart(id);
    } else {
      g.Level.Steck.AddFourPart(id);
    }
    const bf::TPoint at = bf::SteckSlotPosition(g.Level.Steck.SlotOf(id));
    g.Level.Fishkas[id].X = at.X;
    g.Level.Fishkas[id].Y = at.Y;
    return id;
  }
  // The result tells only that some piece is held, not which one, so nothing may be held before
  // the call if the answer is to mean this pick.
  bool Click(int slot) {
    const bf::TPoint at = bf::SteckSlotPosition(slot);
    Game->HandlePlayInput(Game->ClickInput({at.X + 23, at.Y + 25}));
    return Game->Level.HeldFishka >= 0;
  }
};

TEST(Tutorial, TheFirstLessonLetsThroughOnlyThePieceItPointsAt) {
  TLessonFixture f(0);
  bf::TGame& g = *f.Game;
  f.Piece("13");
  f.Piece("134");
  g.Level.TutorialStep = 1;
  g.DoNexttutorialStep();
  EXPECT_TRUE(f.Host.Called("hint WGame_Hint1 at 547,550 -1"));
  EXPECT_TRUE(g.Level.TutorialLock);
  EXPECT_FALSE(f.Click(1)) << "step 1 takes only position 0";
  EXPECT_EQ(g.Level.TutorialStep, 1);
  EXPECT_TRUE(f.Click(0));
  EXPECT_EQ(g.Level.TutorialStep, 2);
  EXPECT_TRUE(f.Host.Called("hint WGame_Hint2 at 382,250 -1"));
  // Under the lock the held piece can neither be thrown nor returned, and no piece arrives.
  g.HandlePlayInput(g.ClickInput(bf::DropFishkaAt));
  EXPECT_GE(g.Level.HeldFishka, 0);
  // A deadline of 0 makes the next piece overdue, so the unchanged size comes from the lock and
  // not from too short a wait.
  g.Level.NextFishkaTime = 0;
  const int size = g.Level.Steck.Size();
  g.TickGamePlayTimer(100);
  EXPECT_EQ(g.Level.Steck.Size(), size);

  // Empties the hand directly, since the lock refuses a throw or a return; otherwise Click(0)
  // below would report the old piece as held.
  g.Level.HeldFishka = -1;
  g.Level.TutorialStep = 3;
  g.DoNexttutorialStep();
  EXPECT_TRUE(f.Host.Called("hint WGame_Hint1 at 516,525 -1"));
  EXPECT_FALSE(f.Click(0)) << "step 3 takes only position 1";
  EXPECT_TRUE(f.Click(1));
  EXPECT_EQ(g.Level.TutorialStep, 4);
  EXPECT_TRUE(f.Host.Called("hint WGame_Hint2 at 382,295 -1"));
}

TEST(Tutorial, TheBonusStepRunsOnceFromTheLandingNotOnEveryClick) {
  TLessonFixture f(0);
  bf::TGame& g = *f.Game;
  f.AddLayer({{0, 0}}, 1, false);
  const int third = f.AddLayer({{0, 2}, {2, 2}, {4, 2}}, 2, true);
  g.Level.BonusWeights = {0, 1, 0, 0};
  g.Level.TutorialStep = 7;
  g.NowTick = 500;
  g.DoNexttutorialStep();
  ASSERT_EQ(g.Level.Bonuses.size(), 1u);
  // The sign lies on the middle of the third layer's three cells and carries the tick set above,
  // 500.
  EXPECT_EQ(g.Level.Bonuses[0], (bf::TBonus{third, f.Lattice.Frag(2, 2), 3, 500}));
  EXPECT_TRUE(f.Host.Called("hint WGame_Hint5 at 409,228 -1"));
  g.Level.Bonuses.clear();  // collected
  g.HandlePlayInput(g.ClickInput(f.Lattice.Centre(4, 2)));
  EXPECT_TRUE(g.Level.Bonuses.empty()) << "a click at step 7 makes no new sign";
  f.Piece("1");
  EXPECT_TRUE(f.Click(0));
  EXPECT_EQ(g.Level.TutorialStep, 8);
}

TEST(Tutorial, TheStarLessonFindsAPieceWhateverLiesInFront) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Stack;
    int HintedSlot;
  };
  // HintedSlot is where a one-part piece must lie once the step has run. In the last two cases no
  // such piece was stocked, so the lesson itself has to supply it in the first free slot.
  const TCase cases[] = {
      {"one-part in front", {"1", "2"}, 0},
      {"four-part in front", {"Ring"}, 4},  // the ring fills 0 to 3
      {"empty stack", {}, 0},
  };
  for (const TCase& c : cases) {
    TLessonFixture f(1);
    bf::TGame& g = *f.Game;
    for (const std::string& t : c.Stack) f.Piece(t);
    g.Level.TutorialStep = 1;
    g.DoNexttutorialStep();
    ASSERT_TRUE(g.Level.TutorialLock) << c.Name;
    EXPECT_EQ(g.Level.TutorialSlot, c.HintedSlot) << c.Name;
    const int star = g.Level.Steck.Slots[static_cast<size_t>(c.HintedSlot)];
    EXPECT_EQ(g.Level.Fishkas[star].Kind, bf::KindStar) << c.Name;
    EXPECT_EQ(g.Tables.Types[g.Level.Fishkas[star].Type].PartCount, 1) << c.Name;
    // A click on the cat does nothing now; the hinted piece can be taken and ends the lesson.
    g.Level.CatMind = bf::MagicScore;
    g.MakeCatMind();
    EXPECT_EQ(g.Level.CatMind, bf::MagicScore);
    EXPECT_TRUE(f.Click(c.HintedSlot)) << c.Name;
    EXPECT_EQ(g.Level.TutorialStep, 100);
    EXPECT_FALSE(g.Level.TutorialLock);
  }
}

TEST(Tutorial, WindowsOfTheLessonsAndNoLessonOutsideSceneOne) {
  TLessonFixture f(2);
  bf::TGame& g = *f.Game;
  g.Level.TutorialStep = 1;
  g.DoNexttutorialStep();
  EXPECT_EQ(g.GameState(), bf::StateWindow);
  EXPECT_TRUE(f.Host.Called("window WHint10"));
  g.TutorialWindowConfirmed("WHint10");
  EXPECT_EQ(g.GameState(), bf::StatePlay);
  g.TutorialWindowConfirmed("WLevelComplete");  // not a lesson's window
  // Step 6 of level 0 is confirmed through its own window, WHint4, which ends the lessons at step
  // 100.
  g.Level.TutorialStep = 6;
  g.Progress.CurrentLevel = 0;
  g.DoNexttutorialStep();
  g.TutorialWindowConfirmed("WHint4");
  EXPECT_EQ(g.Level.TutorialStep, 100);

  // Same level and step as the first lesson; only the scene differs, so the missing lock and hint
  // are due to scene 2.
  TLessonFixture other(0);
  other.Game->Progress.CurrentScene = 2;
  other.Piece("1");
  other.Game->Level.TutorialStep = 1;
  other.Game->DoNexttutorialStep();
  EXPECT_FALSE(other.Game->Level.TutorialLock);
  EXPECT_TRUE(other.Host.CallsStartingWith("hint").empty());
  EXPECT_TRUE(other.Click(0));
}

}  // namespace
