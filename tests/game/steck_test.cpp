// The stack: gravity and compaction, where new pieces go, weights, a full stack, explosions, the
// drop section and the game clock.
#include <gtest/gtest.h>

#include "base/log.h"
#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;

// Slot lists as text: '.' empty, a lower-case letter a one-part piece, 'R' the one four-part piece.
void SetSteck(TGameFixture& f, const std::string& slots) {
  // One piece per letter, so the four R slots share one index. The indexes start at 0 only on a
  // fixture that holds no piece yet.
  std::map<char, int> pieces;
  f.Game->Level.Steck.Slots.clear();
  for (char c : slots) {
    if (c == '.') {
      f.Game->Level.Steck.Slots.push_back(-1);
      continue;
    }
    if (!pieces.count(c)) pieces[c] = f.SteckPiece(c == 'R' ? "Ring" : "1");
    f.Game->Level.Steck.Slots.push_back(pieces[c]);
  }
  // Labels in order of first appearance map to piece indexes 0, 1, ...
}

std::string SteckText(TGameFixture& f, const std::string& labels) {
  std::string out;
  for (int slot : f.Game->Level.Steck.Slots) out += slot < 0 ? '.' : labels[slot];
  return out;
}

// Even and odd slots form two lines, and a piece falls by two slots within its own: "ab..cd" moves
// c from 4 to 2 and d from 5 to 3. In "abc.d" the free slot 3 belongs to the other line, so d
// stays at 4. A four-part piece needs both lines free below it, which "a.RRRR" does not give.
TEST(Steck, GravityAndCompaction) {
  struct TCase {
    const char* Before;
    const char* After;
  };
  const TCase cases[] = {
      {"..a", "a"},       {"a..b", "ab"},     {"a.b", "a.b"},  // the second-highest empty slot stays
      {"..RRRR", "RRRR"}, {"ab..cd", "abcd"}, {"a.RRRR", "a.RRRR"}, {"abc.d", "abc.d"},
  };
  for (const TCase& c : cases) {
    TGameFixture f;
    SetSteck(f, c.Before);
    std::string labels;
    for (char ch : std::string(c.Before))
      if (ch != '.' && labels.find(ch) == std::string::npos) labels += ch;
    f.Game->ResortSteck(false);
    EXPECT_EQ(SteckText(f, labels), c.After) << c.Before;
  }
}

// Each step along a line goes 31 right and 25 up: slot 1 is at (489,515), 3 at (520,490), 5 at
// (551,465). In "abcd.." the piece passes over the free slot 4 and lands in 5.
TEST(Steck, NewPieceTakesTheLowestEmptySlotOfTheOddLineTop) {
  struct TCase {
    const char* Before;
    const char* After;  // 'n' is the new piece
    bf::TPoint At;
  };
  const TCase cases[] = {
      {"", "n", {520, 540}},
      {"abc.", "abcn", {520, 490}},
      {"a...", "an", {489, 515}},
      {"abcd..", "abcd.n", {551, 465}},
  };
  for (const TCase& c : cases) {
    TGameFixture f;
    SetSteck(f, c.Before);
    const std::string labels = std::string(c.Before).substr(0, 0) + "abcd";
    f.Game->NowTick = 1000;
    ASSERT_TRUE(f.Game->NewFishkaInSteck(f.Type("2"), 0, 0));
    const int added = f.Game->Level.Fishkas.LastId();
    std::string text;
    for (int slot : f.Game->Level.Steck.Slots) text += slot < 0 ? '.' : slot == added ? 'n' : labels[slot];
    EXPECT_EQ(text, c.After) << c.Before;
    EXPECT_EQ((bf::TPoint{f.Game->Level.Fishkas[added].X, f.Game->Level.Fishkas[added].Y}), c.At) << c.Before;
    // The flight takes 300 ms: from tick 1000 it ends at 1300, when the contact sound is due. Its
    // path starts 200 to the right of its end and 184 above it, so for the slot at (520,540) it
    // runs from (747,379) to (547,563).
    EXPECT_EQ(f.Game->Level.Fishkas[added].MovingUntil, 1300);
    EXPECT_TRUE(f.Host.Called("sound effect FishkaContact.ogg at 1300 0/0/0 once"));
    ASSERT_EQ(f.Host.Effects.size(), 1u);
    const bf::TPoint p = c.At;
    EXPECT_EQ(f.Host.Effects[0].PathScript, "Set Linear; Set Timing 0.3; Path (" + std::to_string(p.X + 227) + "," +
                                                std::to_string(p.Y + 23 - 184) + ") (" + std::to_string(p.X + 27) +
                                                "," + std::to_string(p.Y + 23) + "); Ending Stop;");
  }
}

// A one-part piece would go to slot 1 here; the ring leaves that empty and fills 2 to 5 with its
// single index.
TEST(Steck, FourPartPieceStartsAtAnEvenPosition) {
  TGameFixture f;
  SetSteck(f, "a");
  ASSERT_TRUE(f.Game->NewFishkaInSteck(f.Type("Ring"), 0, 0));
  EXPECT_EQ(f.Game->Level.Steck.Slots, (bf::TIntegers{0, -1, 1, 1, 1, 1}));
  EXPECT_EQ(f.Game->Level.Fishkas[1].X, 551 - 25);
  EXPECT_EQ(f.Game->Level.Fishkas[1].Y, 515 - 46);
}

// 10 becomes 7 although two "1" pieces lie in the stack; a cut per piece would give 4.9. 3 gives
// 2.1 and ends at 2, while 1 gives 0.7 and still ends at 1. Type "4" is not in the stack and keeps
// 5.
TEST(Steck, EachTypeInTheStackLosesThirtyPercentOnce) {
  TGameFixture f;
  const int one = f.Type("1"), two = f.Type("2"), three = f.Type("3"), four = f.Type("4");
  f.Game->Level.Weights[one] = 10;
  f.Game->Level.Weights[two] = 3;
  f.Game->Level.Weights[three] = 1;
  f.Game->Level.Weights[four] = 5;
  for (const char* t : {"1", "1", "2", "3"}) f.Game->Level.Steck.Slots.push_back(f.SteckPiece(t));
  const bf::TIntegers w = f.Game->WorkingWeights();
  EXPECT_EQ(w[one], 7);
  EXPECT_EQ(w[two], 2);
  EXPECT_EQ(w[three], 1);
  EXPECT_EQ(w[four], 5);
}

TEST(Steck, AllZeroWeightsGiveAPlainPieceOfTypeZeroWithOneWarning) {
  TGameFixture f;
  f.AddLayer({{0, 0}, {2, 0}, {4, 0}});  // more than two empty frags: no help near the end
  bf::TLogCapture log;
  ASSERT_TRUE(f.Game->NewFishkaInSteck(-1, -1, 0));
  ASSERT_TRUE(f.Game->NewFishkaInSteck(-1, -1, 0));
  EXPECT_EQ(f.Game->Level.Fishkas[0].Type, 0);
  EXPECT_EQ(f.Game->Level.Fishkas[0].Kind, bf::KindNormal);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Sixteen slots are not enough while slot 14 is empty. Once full, the call creates nothing in
// either mode and the answer differs: true in NoLose, false in Normal.
TEST(Steck, FullAtSixteenSlotsWithPositionFourteenTaken) {
  for (int mode : {bf::ModeNormal, bf::ModeNoLose}) {
    TGameFixture f;
    f.Game->Progress.GameMode = mode;
    SetSteck(f, "abcdefghijklmn.o");
    EXPECT_FALSE(f.Game->Level.Steck.IsFull());
    f.Game->Level.Steck.Slots[14] = f.SteckPiece("1");
    EXPECT_TRUE(f.Game->Level.Steck.IsFull());
    const size_t before = f.Game->Level.Fishkas.size();
    EXPECT_EQ(f.Game->NewFishkaInSteck(-1, -1, 0), mode == bf::ModeNoLose);
    EXPECT_EQ(f.Game->Level.Fishkas.size(), before);
  }
}

// In scene 1 the first overflow sets off a bomb and play goes on; the stack is then refilled, and
// the overflow at 2000 ends the game. Scene 2 loses at once, and NoLose neither rescues nor ends.
TEST(Steck, OverflowRescueBombInSceneOneOncePerRunThenGameOver) {
  struct TCase {
    int Scene;
    int Mode;
    bool Rescue;
    bool GameOver;
  };
  const TCase cases[] = {
      {1, bf::ModeNormal, true, true}, {2, bf::ModeNormal, false, true}, {1, bf::ModeNoLose, false, false}};
  for (const TCase& c : cases) {
    TGameFixture f;
    f.Game->Progress.CurrentScene = c.Scene;
    f.Game->Progress.GameMode = c.Mode;
    f.Game->SetGameState(bf::StatePlay);
    f.Game->Level.NewFishkaPeriod = 100;
    SetSteck(f, "abcdefghijklmnop");
    f.Game->TickGamePlayTimer(1000);
    EXPECT_EQ(f.Host.Called("hint WGame_HWarning4 at 700,300 -1"), c.Rescue);
    EXPECT_EQ(f.Game->Level.Steck.Slots[12] == -1 || f.Game->Level.Steck.Slots.size() < 16, c.Rescue);
    if (c.Rescue) {
      EXPECT_TRUE(f.Host.Called("sound Bomb.ogg"));
      EXPECT_EQ(f.Game->GameState(), bf::StatePlay);
      while (!f.Game->Level.Steck.IsFull()) f.Game->NewFishkaInSteck(f.Type("1"), 0, 0);
      f.Game->TickGamePlayTimer(2000);
    }
    EXPECT_EQ(f.Host.Called("window WGameOver"), c.GameOver) << c.Scene;
    EXPECT_EQ(f.Game->GameState(), c.GameOver ? bf::StateWindow : bf::StatePlay);
  }
}

// Slot numbers equal piece indexes here. Six of the eight pieces go, but five effects appear
// because the one at 5 vanishes without a blast.
TEST(Steck, BombRemovesItsNeighboursOnBothLines) {
  TGameFixture f;
  SetSteck(f, "abcdefgh");
  f.Game->BombFishkaInSteck(4);  // 4, 6, 2, 7, 3 with a blast; 5 without
  EXPECT_EQ(f.Game->Level.Steck.Slots, (bf::TIntegers{0, 1}));
  EXPECT_EQ(f.Game->Level.Fishkas.size(), 2u);
  EXPECT_EQ(f.Host.Effects.size(), 5u);
  EXPECT_EQ(f.Host.Effects[0].Name, "BombFishka");
}

TEST(Steck, HitTestAndTakingAPiece) {
  TGameFixture f;
  f.Game->SetGameState(bf::StatePlay);
  SetSteck(f, "ab");
  EXPECT_EQ(f.Game->SteckFishkaAtPoint(530, 560), 0);
  // This point is inside the 54 by 46 box of slot 0 at (520,540) but beyond the slanted edge at
  // its upper right corner, so no piece is hit.
  EXPECT_EQ(f.Game->SteckFishkaAtPoint(520 + 46, 545), -1);
  f.Game->LeftMouseDownInGamePlay(530, 560);
  EXPECT_EQ(f.Game->Level.HeldFishka, 0);
  EXPECT_EQ(f.Game->Level.Steck.Slots, (bf::TIntegers{-1, 1}));  // the second-highest empty slot stays
  EXPECT_TRUE(f.Host.Called("sound GetFishka.ogg"));
  f.Game->LeftMouseDownInGamePlay(600, 520);  // back into the stack
  EXPECT_EQ(f.Game->Level.HeldFishka, -1);
  EXPECT_EQ(f.Game->Level.Steck.Slots.size(), 2u);
  EXPECT_TRUE(f.Host.Called("sound ThrowFishka.ogg"));
}

// The first throw is accepted in both runs. Without magic the section then closes, and a second
// piece stays in the hand with a hint; with DropMagicUntil at 5000 and the clock at 1000 it stays
// open.
TEST(Steck, DropSectionClosesUnlessTheCatsMagicRuns) {
  for (bool magic : {false, true}) {
    TGameFixture f;
    f.Game->Progress.CurrentScene = 1;
    f.Game->NowTick = 1000;
    if (magic) f.Game->Level.DropMagicUntil = 5000;
    f.Hold("1");
    f.Game->LeftMouseDownInGamePlay(700, 550);
    EXPECT_EQ(f.Game->Level.HeldFishka, -1);
    EXPECT_TRUE(f.Game->Level.Fishkas.empty());
    EXPECT_EQ(f.Game->Level.DropClosed, !magic);
    EXPECT_EQ(f.Host.Called("drop lifetime 3000"), !magic);
    f.Hold("2");
    f.Game->LeftMouseDownInGamePlay(700, 550);
    EXPECT_EQ(f.Game->Level.HeldFishka >= 0, !magic);
    EXPECT_EQ(f.Host.Called("hint WGame_HWarning3 at 700,527 -1"), !magic);
  }
  TGameFixture f;
  f.Game->NowTick = 1000;
  f.Hold("1");
  f.Game->PutfishkaInOtboynic();
  // Thrown at 1000 with 3000 to wait, the section still counts as closed at 4000 and opens at
  // 4001.
  f.Game->TickGamePlayTimer(4000);
  EXPECT_TRUE(f.Game->Level.DropClosed);
  f.Game->TickGamePlayTimer(4001);
  EXPECT_FALSE(f.Game->Level.DropClosed);
  EXPECT_TRUE(f.Host.Called("drop lifetime 800"));
}

// The pause runs from 1000 to 1500, so the stored ticks move by 500, even LastActionTime, which
// already lies in the past: 900 becomes 1400 and the idle time stays 100. Counting from the second
// pause would give 300. The last resume finds no pause and shifts nothing.
TEST(Steck, PausedClockShiftsTheDeadlines) {
  TGameFixture f;
  f.Game->Level.NextFishkaTime = 3000;
  f.Game->Level.LastActionTime = 900;
  f.Game->Level.DropClosed = true;
  f.Game->Level.DropOpenTime = 2000;
  f.Game->PauseGameClock(1000);
  f.Game->PauseGameClock(1200);  // already paused: the first tick counts
  f.Game->ResumeGameClock(1500);
  EXPECT_EQ(f.Game->Level.NextFishkaTime, 3500);
  EXPECT_EQ(f.Game->Level.LastActionTime, 1400);
  EXPECT_EQ(f.Game->Level.DropOpenTime, 2500);
  f.Game->ResumeGameClock(9000);
  EXPECT_EQ(f.Game->Level.NextFishkaTime, 3500);
}

}  // namespace
