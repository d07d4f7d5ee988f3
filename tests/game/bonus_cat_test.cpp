// Bonus signs and the cat: birth, expiry and collection of each kind, the cat's reactions and
// thoughts, a click on the cat, the six magics and the rain's landings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/helpers.h"
#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;

constexpr bf::TPoint CatPoint{200, 400};  // left of the lattice, clear of the stack area

// A fixture in scene 2 with the cat set, signs and the bomb picture measured, bonuses of every
// kind, and a diamond layer (0,0), (1,1), (2,0), (2,2).
struct TCatFixture : TGameFixture {
  // Order matters here: the picture sizes are entered before they are measured, the layer exists
  // before play starts, and the host's record is cleared last so that tests see just the calls
  // they cause themselves.
  TCatFixture() {
    bf::TGame& g = *Game;
    g.Progress.CurrentScene = 2;
    g.Level.CatPoint = CatPoint;
    g.Level.CatRectA = bf::CatBodyArea(CatPoint);
    g.Level.CatRectB = bf::CatBubbleArea(CatPoint);
    g.Level.BonusWeights = {1, 1, 1, 1};
    // The timer test counts with the last two numbers: 500 ticks between birth checks and 4000
    // ticks of life for a sign.
    g.Tables.Params = {0, 1.0, 500, 4000};
    for (int kind = 2; kind <= 5; ++kind) Host.PictureSizes[bf::BonusSignPicture(kind)] = {54, 46};
    Host.PictureSizes["FishBomb.png"] = {50, 40};
    Host.PictureSizes["Ring.png"] = {108, 92};
    MeasurePictures();
    Layer = AddLayer({{0, 0}, {1, 1}, {2, 0}, {2, 2}});
    g.SetGameState(bf::StatePlay);
    Host.ClearRecord();
  }
  int Frag(int i, int j) const { return Lattice.Frag(i, j); }
  // The move is handled before ClickInput is asked, so the click is worked out from the state the
  // move has left behind.
  void Lay(int i, int j) {
    Game->HandlePlayInput({bf::TPlayAction::Move, Lattice.Centre(i, j)});
    Game->HandlePlayInput(Game->ClickInput(Lattice.Centre(i, j)));
  }
  int Layer = 0;
};

TEST(Bonus, BirthNeedsWeightsAProbabilityAnActiveLayerAndAFreeFrag) {
  struct TCase {
    const char* Name;
    double Probability;
    bf::TIntegers Weights;
    bool LayerActive;
    bool AllSigned;  // every empty frag already holds a sign
    bool Born;
  };
  // Kinds start at 2, so weight index k belongs to kind k + 2. The lone weight in the first case
  // sits at index 2 and must therefore give kind 4.
  const TCase cases[] = {
      {"born", 1.0, {0, 0, 1, 0}, true, false, true},
      {"every weight 0", 1.0, {0, 0, 0, 0}, true, false, false},
      {"probability 0", 0.0, {1, 1, 1, 1}, true, false, false},
      {"no active layer", 1.0, {1, 1, 1, 1}, false, false, false},
      {"no free frag", 1.0, {1, 1, 1, 1}, true, true, false},
  };
  for (const TCase& c : cases) {
    TCatFixture f;
    bf::TGame& g = *f.Game;
    g.Tables.Params.BonusBornProb = c.Probability;
    g.Level.BonusWeights = c.Weights;
    g.Level.Layers[0].Active = c.LayerActive;
    // This piece covers one of the layer's four frags; the three signs of the last case take
    // exactly the other three, leaving nowhere for a birth.
    f.Place(0, 0, 0, "0");
    if (c.AllSigned)
      for (int frag : {f.Frag(1, 1), f.Frag(2, 0), f.Frag(2, 2)}) g.Level.Bonuses.push_back({0, frag, 2, 0});
    // Taken after the signs are laid out, because the last case starts with three of them and not
    // with an empty list.
    const size_t before = g.Level.Bonuses.size();
    g.NowTick = 1234;
    g.BornBonus();
    EXPECT_EQ(g.Level.Bonuses.size(), before + (c.Born ? 1 : 0)) << c.Name;
    if (!c.Born) continue;
    const bf::TBonus& b = g.Level.Bonuses.back();
    EXPECT_EQ(b.Kind, 4) << c.Name;
    EXPECT_EQ(b.Birth, 1234) << c.Name;
    EXPECT_NE(b.Frag, f.Frag(0, 0)) << "a sign only on an empty frag";
  }
}

TEST(Bonus, TimerBearsAtRestAndExpiresButNotInTheFirstLesson) {
  for (bool lesson : {false, true}) {
    TCatFixture f;
    bf::TGame& g = *f.Game;
    if (lesson) {
      g.Progress.CurrentScene = 1;
      g.Progress.CurrentLevel = 0;
    }
    // Arrival and last action times far in the future keep the timer's other work out of the
    // counts below.
    g.Level.NextFishkaTime = 1 << 30;
    g.Level.Steck.Slots.assign(8, -1);  // no arrivals wanted
    g.Level.LastActionTime = 1 << 30;
    g.Cat.Animation = 3;  // reacting: no birth, and no new check time
    g.TickGamePlayTimer(100);
    EXPECT_TRUE(g.Level.Bonuses.empty());
    // The check time staying 0 matters for the next step: the check is still due, so the first
    // tick at rest can bear a sign at once.
    EXPECT_EQ(g.Level.BonusCheckTime, 0);
    g.Cat.Animation = bf::CatRest;
    g.TickGamePlayTimer(200);
    EXPECT_EQ(g.Level.Bonuses.size(), lesson ? 0u : 1u);
    // The next check is set from the current tick, 200 + 500, in the lesson too, even though no
    // sign is born there.
    EXPECT_EQ(g.Level.BonusCheckTime, 700);
    // The list is replaced by one sign of known birth. At 4200 the check of 700 is long due, so
    // outside the lesson a second sign joins it, while the old one is still on its last tick.
    g.Level.Bonuses = {{0, f.Frag(1, 1), 2, 200}};
    g.TickGamePlayTimer(4200);  // 200 + 4000 is not before 4200
    EXPECT_EQ(g.Level.Bonuses.size(), lesson ? 1u : 2u);
    // With births pushed away, expiry is the one thing that can change the list at 4201. The
    // lesson keeps its sign past that time.
    g.Level.BonusCheckTime = 1 << 30;
    g.TickGamePlayTimer(4201);
    const bool oldOneLeft = std::any_of(g.Level.Bonuses.begin(), g.Level.Bonuses.end(),
                                        [](const bf::TBonus& b) { return b.Birth == 200; });
    EXPECT_EQ(oldOneLeft, lesson) << "lesson " << lesson;
  }
}

TEST(Bonus, EachKindIsCollectedWithItsFlightReactionAndSounds) {
  struct TCase {
    int Kind;
    const char* Template;
    const char* Picture;
    int Delay;
    std::vector<std::string> Sounds;
  };
  // Sound times follow from the collection at tick 1000. The flight lasts 1000, so sounds of its
  // arrival fall at 2000; those of the cat's reaction fall at 1000 plus Delay, for example 1000 +
  // 1800 = 2800 for the water sign.
  const TCase cases[] = {
      {2, "efMove.xml", "BonusSignFlake.png", 1200, {"sound effect CatJump.ogg at 2200 0/0/0 once"}},
      {3, "efBlickMove.xml", "", 1200,
       {"sound effect CatPlay.ogg at 2200 0/0/0 once", "sound effect CatPlay.ogg at 6440 0/0/0 once"}},
      {4, "efMove.xml", "BonusSignWater.png", 1800,
       {"sound effect DropBlast.ogg at 2000 0/0/0 once", "sound effect CatShake.ogg at 2800 0/0/0 once"}},
      {5, "efFireBallMove.xml", "", 1000, {"sound effect CatScared.ogg at 2000 0/0/0 once"}},
  };
  for (const TCase& c : cases) {
    TCatFixture f;
    bf::TGame& g = *f.Game;
    g.NowTick = 1000;
    // The sign on (2,2) is listed first and has kind 2 as a decoy: the piece goes on (1,1), so
    // collecting by list order instead of by frag would show the wrong kind in the last three
    // cases.
    g.Level.Bonuses = {{0, f.Frag(2, 2), 2, 0}, {0, f.Frag(1, 1), c.Kind, 0}};
    f.Hold("0");
    f.Lay(1, 1);
    // A negative held piece means the piece was really laid. Without that the checks below would
    // fail for a reason unrelated to bonuses.
    ASSERT_LT(g.Level.HeldFishka, 0) << c.Kind;
    EXPECT_TRUE(g.Level.Bonuses.empty()) << "collecting one removes all";
    EXPECT_EQ(g.Progress.CurrentScore, 100 + 1) << c.Kind;  // the sign and the piece "0"
    EXPECT_EQ(g.Cat.Scheduled, c.Kind);
    EXPECT_EQ(g.Cat.SwitchTime, 1000 + c.Delay);
    for (const std::string& sound : c.Sounds) EXPECT_TRUE(f.Host.Called(sound)) << sound;
    EXPECT_TRUE(f.Host.Called("sound CatBonus.ogg"));
    const bf::TScreenEffectRequest& flight = f.Host.Effects.front();
    EXPECT_EQ(flight.Template, c.Template) << c.Kind;
    EXPECT_EQ(flight.Picture, c.Picture) << c.Kind;
    // The sign's centre above frag (1,1): anchor (382, 250) + (27, 23) - 25.
    EXPECT_EQ(flight.Position, (bf::TPoint{409, 248})) << c.Kind;
    EXPECT_EQ(flight.Duration, 1000);
    // The water effect is searched for in the whole record, since it is separate from the flight,
    // which is the first effect made.
    const bool water = std::any_of(f.Host.Effects.begin(), f.Host.Effects.end(),
                                   [](const bf::TScreenEffectRequest& e) { return e.Name == "CatWater"; });
    EXPECT_EQ(water, c.Kind == 4);
  }
}

TEST(Bonus, FlightPathTruncatesTowardZero) {
  TCatFixture f;
  // The target is (147, 519), so the path ends at 147 - 410 = -263 and 519 - 248 = 271. Half of
  // -263 is -131.5; the expected -131 tells truncation toward zero from rounding down, which would
  // give -132.
  f.Game->CreateMoveBonusEffect(410, 248, 3);  // target (200 - 53, 400 + 119)
  EXPECT_EQ(f.Host.Effects.back().PathScript, "Set Bezier; Set Timing 0.5; Path (0,0) (-131,-228) (-263,271); Ending Stop;");
}

TEST(Bonus, TheSecondPartOfAFourPartPieceAndAStarCollectToo) {
  {
    TCatFixture f;
    bf::TGame& g = *f.Game;
    // These four frags meet at the vertex (436, 273), where the ring is laid. The sign lies on the
    // second of them, so checking just the first part of a piece would miss it.
    g.Level.Layers[0].Frags = {f.Frag(2, 0), f.Frag(1, 1), f.Frag(3, 1), f.Frag(2, 2)};
    g.Level.Bonuses = {{0, f.Frag(1, 1), 2, 0}};
    f.Hold("Ring");
    g.HandlePlayInput({bf::TPlayAction::Move, {436, 273}});
    g.HandlePlayInput(g.ClickInput({436, 273}));
    ASSERT_LT(g.Level.HeldFishka, 0);
    EXPECT_TRUE(g.Level.Bonuses.empty());
    EXPECT_TRUE(f.Host.Called("sound CatBonus.ogg"));
  }
  {
    TCatFixture f;
    bf::TGame& g = *f.Game;
    g.Level.Bonuses = {{0, f.Frag(2, 2), 5, 0}};
    f.Hold("0", 0, bf::KindStar);
    f.Lay(2, 2);
    EXPECT_TRUE(g.Level.Bonuses.empty());
    EXPECT_EQ(g.Progress.CurrentScore, 100);  // a star scores nothing itself
    EXPECT_TRUE(f.Host.Called("delete effects HelpHint"));
  }
}

TEST(Bonus, CompletingALayerClearsTheSignsAndCompletingTheLevelTheThought) {
  TCatFixture f;
  bf::TGame& g = *f.Game;
  // Two frags, one of them filled by Place below, so a single piece on (1,1) completes the layer.
  g.Level.Layers[0].Frags = {f.Frag(1, 1), f.Frag(3, 1)};
  g.Level.Bonuses = {{0, f.Frag(3, 1), 2, 0}};
  g.Level.CatMind = bf::MagicScore;
  g.Level.CatMindTime = 10;
  f.Place(0, 3, 1, "0");
  f.Hold("0");
  g.Level.Bonuses = {{0, f.Frag(3, 1), 2, 0}};  // on a covered frag: laying elsewhere keeps it
  f.Lay(1, 1);
  EXPECT_TRUE(g.Level.Bonuses.empty());
  EXPECT_EQ(g.GameState(), bf::StateLayerFall);
  g.DebugCompleteLevel();  // not in play: nothing
  // Play has to be restored by hand, because the call above left the game in the falling state,
  // where a second call would do nothing either.
  g.SetGameState(bf::StatePlay);
  g.DebugCompleteLevel();
  EXPECT_EQ(g.Level.CatMind, -1);
}

TEST(Cat, ReactionReturnsToRestBeforeItsEffectEndsAndRestChoosesAThought) {
  TCatFixture f;
  bf::TGame& g = *f.Game;
  f.Host.CatLifetimes = {{3, 4000}};
  g.NowTick = 1000;
  // The second argument is a delay: the reaction waits until 1000 + 1200 = 2200 and the cat stays
  // at rest until then.
  g.SetCatAnimation(3, 1200);
  g.TickCat(2200);  // due only after 2200
  EXPECT_TRUE(g.Cat.AtRest());
  g.TickCat(2201);
  EXPECT_EQ(g.Cat.Animation, 3);
  EXPECT_EQ(g.Cat.Previous, bf::CatRest);
  EXPECT_TRUE(f.Host.Called("cat animation 3 at 2201"));
  // The way back is scheduled when the reaction starts, 500 ticks before its effect would end at
  // 6201. That gives 5701, and since the comparison is strict, 5702 is the first tick at rest.
  EXPECT_EQ(g.Cat.SwitchTime, 2201 + 4000 - 500);
  EXPECT_EQ(g.Level.CatMind, -1);
  g.TickCat(5702);
  EXPECT_TRUE(g.Cat.AtRest());
  EXPECT_GE(g.Level.CatMind, 0);
  EXPECT_EQ(g.Level.CatMindTime, 5702);

  // A reaction whose effect has no lifetime comes back at once rather than never.
  g.NowTick = 100;
  // A delay of -1 starts the reaction inside the call. With no lifetime the sum would be 100 -
  // 500, below zero, where -1 already stands for nothing scheduled; the switch time is therefore
  // held at the current tick.
  g.SetCatAnimation(5, -1);
  EXPECT_EQ(g.Cat.SwitchTime, 100);
  g.TickCat(101);
  EXPECT_TRUE(g.Cat.AtRest());

  // An effect that ends while nothing is scheduled puts the cat to rest too.
  f.Host.CatLifetimes = {{2, 3000}};
  g.NowTick = 10000;
  g.SetCatAnimation(2, -1);
  // Dropping the schedule leaves the effect's own end, 10000 + 3000, as the way back to rest. This
  // end is inclusive, so 13000 itself is enough, unlike the scheduled switch.
  g.Cat.SwitchTime = -1;
  g.TickCat(12999);
  EXPECT_EQ(g.Cat.Animation, 2);
  g.TickCat(13000);
  EXPECT_TRUE(g.Cat.AtRest());
}

TEST(Cat, TheNextThoughtDiffersAndAThoughtOfTickZeroExpires) {
  TCatFixture f;
  bf::TGame& g = *f.Game;
  // The choice is random, so the rule is tried many times. A round that starts without a thought
  // has nothing to differ from and checks the range alone.
  for (int i = 0; i < 50; ++i) {
    const int before = g.Level.CatMind;
    g.ChangeCatMind();
    ASSERT_GE(g.Level.CatMind, 0);
    ASSERT_LT(g.Level.CatMind, bf::MagicCount);
    if (before >= 0) {
      EXPECT_NE(g.Level.CatMind, before);
    }
  }
  // A finished level takes the thought away instead of choosing another.
  g.Level.LevelFinished = true;
  g.ChangeCatMind();
  EXPECT_EQ(g.Level.CatMind, -1);

  g.Level.LevelFinished = false;
  // Tick 0 is a valid time for a thought; the value for no time is -1. A test for zero in the
  // timer would leave this thought in place for good.
  g.NowTick = 0;
  g.ChangeCatMind();
  EXPECT_EQ(g.Level.CatMindTime, 0);
  g.Level.NextFishkaTime = 1 << 30;
  g.Level.LastActionTime = 1 << 30;
  g.Level.BonusWeights = {0, 0, 0, 0};
  // A thought lasts 30000 ticks and this tick is still part of them; one later, both the thought
  // and its time go back to -1.
  g.TickGamePlayTimer(30000);
  EXPECT_GE(g.Level.CatMind, 0);
  g.TickGamePlayTimer(30001);
  EXPECT_EQ(g.Level.CatMind, -1);
  EXPECT_EQ(g.Level.CatMindTime, -1);
}

TEST(Cat, AClickOnTheCatIsACatClickOnlyAtRest) {
  struct TCase {
    const char* Name;
    bool Holding;   // a piece that fits nowhere near the cat
    int Animation;  // of the cat
    int Mind;
    const char* Expect;  // a call the click must make
  };
  // The sound shows which path the click took: the magic of the thought, the plain cat click
  // without one, or the error of a piece that cannot be laid.
  const TCase cases[] = {
      {"empty hand, thinking", false, bf::CatRest, bf::MagicScore, "sound CatMagicMoney.ogg"},
      {"empty hand, no thought", false, bf::CatRest, -1, "sound ClickTitleCat.ogg"},
      {"held piece, thinking", true, bf::CatRest, bf::MagicColors, "sound CatMagicColor.ogg"},
      {"held piece, reacting", true, 3, bf::MagicColors, "sound Error.ogg"},
  };
  for (const TCase& c : cases) {
    TCatFixture f;
    bf::TGame& g = *f.Game;
    if (c.Holding) f.Hold("0");
    g.Cat.Animation = c.Animation;
    g.Level.CatMind = c.Mind;
    g.HandlePlayInput({bf::TPlayAction::Move, CatPoint});
    // The move alone decides the highlight, and it needs both a cat at rest and a thought to
    // offer.
    EXPECT_EQ(g.Level.CatHighlight, c.Animation == bf::CatRest && c.Mind >= 0) << c.Name;
    g.HandlePlayInput(g.ClickInput(CatPoint));
    EXPECT_TRUE(f.Host.Called(c.Expect)) << c.Name;
    if (c.Animation == bf::CatRest) {
      EXPECT_EQ(g.Level.CatMind, -1) << c.Name;
    }
  }
  // While the cat reacts, an empty-handed click there goes to the board.
  TCatFixture f;
  bf::TGame& g = *f.Game;
  // The cat's body is moved over frag (1,1), so the same point hits both the cat and the piece.
  // Picking the piece up proves that the click passed the reacting cat.
  g.Level.CatRectA = bf::CatBodyArea(f.Lattice.Centre(1, 1));
  f.Place(0, 1, 1, "0");
  g.Cat.Animation = 2;
  g.HandlePlayInput(g.ClickInput(f.Lattice.Centre(1, 1)));
  EXPECT_GE(g.Level.HeldFishka, 0);
}

// Stack pieces for the magics: one-part "1" pieces and four-part rings in the given slots.
void SetSteck(TCatFixture& f, const std::string& slots) {
  std::map<char, int> pieces;
  bf::TGame& g = *f.Game;
  g.Level.Steck.Slots.clear();
  for (char c : slots) {
    if (c == '.') {
      g.Level.Steck.Slots.push_back(-1);
      continue;
    }
    if (!pieces.count(c)) {
      pieces[c] = f.SteckPiece(c == 'R' ? "Ring" : "1");
      if (c == 'b') g.Level.Fishkas[pieces[c]].Kind = bf::KindBomb;
    }
    g.Level.Steck.Slots.push_back(pieces[c]);
  }
  // A piece in several slots is positioned once per slot and keeps the last one, so the ring of
  // "aRRRRb" ends up at slot 4, its top.
  for (size_t k = 0; k < g.Level.Steck.Slots.size(); ++k) {
    const int id = g.Level.Steck.Slots[k];
    if (id < 0) continue;
    const bf::TPoint at = bf::SteckSlotPosition(static_cast<int>(k));
    g.Level.Fishkas[id].X = at.X;
    g.Level.Fishkas[id].Y = at.Y;
  }
}

// Writes one character per slot, so a ring shows four times: '*' for a star, 'o' for another piece
// and '.' for an empty slot.
std::string Stars(const bf::TGame& g) {
  std::string out;
  for (int id : g.Level.Steck.Slots) out += id < 0 ? '.' : (g.Level.Fishkas[id].Kind == bf::KindStar ? '*' : 'o');
  return out;
}

TEST(Magic, BombBlastsEveryStackPieceFromTheTopDown) {
  TCatFixture f;
  bf::TGame& g = *f.Game;
  SetSteck(f, "aRRRRb");  // one-part at 0, a ring at 1 to 4 (as slots go), a bomb at 5
  g.NowTick = 500;
  g.Level.CatMind = bf::MagicBomb;
  g.MakeCatMind();
  EXPECT_TRUE(g.Level.Steck.Slots.empty());
  EXPECT_TRUE(g.Level.Fishkas.empty());
  // The blocking time is 500 + 1000, and it holds back arrivals even when their own time has come,
  // as the end of this test shows.
  EXPECT_EQ(g.Level.MagicBlockingTime, 1500);
  std::vector<std::string> seen;
  for (const bf::TScreenEffectRequest& e : f.Host.Effects)
    seen.push_back(e.Name + " " + e.Picture + " " + std::to_string(e.Start) + " " + std::to_string(e.Duration.value_or(0)));
  // Blasts are 70 ticks apart and counted by pieces, not slots: the bomb at 500, the ring at 570,
  // the single piece at 640. A piece's picture is shown from 500 until its blast, hence durations
  // 70 and 140. The double space is an empty picture name.
  const std::vector<std::string> expected = {
      "BombFishka  500 0",                     // the bomb, r = 0: no picture effect
      "Fishka Ring.png 500 70",  "BombFishka  570 0",  // the ring, met at its top slot 4
      "Fishka 1.png 500 140", "BombFishka  640 0",
  };
  EXPECT_EQ(seen, expected);
  // Slots 4 (the ring's top) and 0 are multiples of 4.
  EXPECT_EQ(f.Host.CallsStartingWith("sound effect CatMagicBomb.ogg"),
            (std::vector<std::string>{"sound effect CatMagicBomb.ogg at 570 0/0/0 once",
                                      "sound effect CatMagicBomb.ogg at 640 0/0/0 once"}));
  // New pieces wait for the blocking time.
  g.Level.NextFishkaTime = 0;
  g.Level.LastActionTime = 1 << 30;
  g.TickGamePlayTimer(1500);
  EXPECT_TRUE(g.Level.Steck.Slots.empty());
  g.TickGamePlayTimer(1501);
  EXPECT_FALSE(g.Level.Steck.Slots.empty());
}

TEST(Magic, BombShowsABombsOwnPicture) {
  TCatFixture f;
  bf::TGame& g = *f.Game;
  // The top piece gives a blast and no picture, so Effects[1] is the picture of the piece below
  // it. In "ab" that is the plain piece; swapping the letters puts the bomb there.
  SetSteck(f, "ab");
  g.Level.CatMind = bf::MagicBomb;
  g.MakeCatMind();
  EXPECT_EQ(f.Host.Effects[1].Name, "Fishka");
  EXPECT_EQ(f.Host.Effects[1].Picture, "1.png");
  SetSteck(f, "ba");
  // Without clearing the record, index 1 would still point at an effect of the first blast.
  f.Host.ClearRecord();
  g.Level.CatMind = bf::MagicBomb;
  g.MakeCatMind();
  EXPECT_EQ(f.Host.Effects[1].Picture, "FishBomb.png");
}

TEST(Magic, StarWalksTheStackByOneThreeAndFour) {
  struct TCase {
    const char* Before;
    const char* After;
  };
  // In "abcd" the walk turns 0 and 3, then 4 is past the end. A ring cannot become a star, so from
  // slot 3 in "abRRRRc" the walk jumps by 4 to 7 and leaves the piece at 6 alone.
  const TCase cases[] = {
      {"abcd", "*oo*"},
      {"abRRRRc", "*oooooo"},  // 0, then 3 is the ring's, then 7 is past the end
      {"a.bcde", "*.o**o"},    // 0 -> 3 -> 4 -> 7
      {"", ""},
  };
  for (const TCase& c : cases) {
    TCatFixture f;
    bf::TGame& g = *f.Game;
    SetSteck(f, c.Before);
    g.Level.CatMind = bf::MagicStar;
    g.MakeCatMind();
    EXPECT_EQ(Stars(g), c.After) << c.Before;
    EXPECT_TRUE(f.Host.Called("sound CatMagicStar.ogg"));
  }
}

TEST(Magic, ColorsDropSectionAndScoreSetTheirTimersAndPoints) {
  TCatFixture f;
  bf::TGame& g = *f.Game;
  g.NowTick = 1000;
  g.Level.CatMind = bf::MagicColors;
  g.MakeCatMind();
  // The recolouring comes 1200 ticks after the magic, 1000 + 1200.
  EXPECT_EQ(g.Level.RecolourTime, 2200);
  EXPECT_EQ(f.Host.Effects.back().Template, "efKraska.xml");

  // The drop section magic keeps a closed section's own opening time and throws no longer close it.
  g.Level.DropClosed = true;
  g.Level.DropOpenTime = 3000;
  g.Level.CatMind = bf::MagicDropSection;
  g.MakeCatMind();
  // The magic lasts 20000 ticks from 1000. The section closed beforehand is not opened by it and
  // waits for its own time, 3000, which has passed at tick 3001.
  EXPECT_EQ(g.Level.DropMagicUntil, 21000);
  EXPECT_TRUE(g.Level.DropClosed);
  EXPECT_TRUE(f.Host.Called("delete effects AccelerateDP"));
  EXPECT_EQ(f.Host.Effects.back().Name, "AccelerateDP");
  g.Level.LastActionTime = 1 << 30;
  g.Level.NextFishkaTime = 1 << 30;
  g.Level.Steck.Slots.assign(8, -1);
  g.TickGamePlayTimer(3001);
  EXPECT_FALSE(g.Level.DropClosed);
  f.Hold("0");
  // 4000 is well before 21000, so this throw falls within the magic and the section must stay
  // open.
  g.NowTick = 4000;
  g.PutfishkaInOtboynic();
  EXPECT_FALSE(g.Level.DropClosed);

  std::set<int> gains;
  // The gain is drawn anew each round, and the thought is set again because the magic spends it.
  // Comparing sets demands that all three gains turn up and that no other does.
  for (int i = 0; i < 40; ++i) {
    const int before = g.Progress.CurrentScore;
    g.Level.CatMind = bf::MagicScore;
    g.MakeCatMind();
    gains.insert(g.Progress.CurrentScore - before);
  }
  EXPECT_EQ(gains, (std::set<int>{100, 200, 300}));
}

TEST(Magic, RainDropsOnEveryPieceUnderEightAndLandsOnlyWhereItMay) {
  for (int pieces : {7, 8}) {
    TCatFixture f;
    bf::TGame& g = *f.Game;
    std::vector<std::pair<int, int>> cells;
    // Not every (i, j) has a frag on the lattice; a negative number marks a gap and is skipped
    // until enough cells are found.
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 8; ++i)
        if (f.Lattice.Frag(i, j) >= 0 && static_cast<int>(cells.size()) < pieces) cells.push_back({i, j});
    // The layer is rebuilt from exactly the chosen cells, so the number of pieces is the one under
    // test.
    g.Level.Layers[0].Frags.clear();
    for (const auto& [i, j] : cells) {
      g.Level.Layers[0].Frags.push_back(f.Frag(i, j));
      f.Place(0, i, j, "0");
    }
    g.Level.CatMind = bf::MagicRain;
    g.MakeCatMind();
    int drops = 0;
    for (const bf::TScreenEffectRequest& e : f.Host.Effects) {
      ASSERT_EQ(e.OnDelete, bf::TEffectOnDelete::RainLanding);
      ++drops;
    }
    // Under eight pieces every one gets a drop; from eight on about two in three do.
    EXPECT_TRUE(pieces == 7 ? drops == 7 : drops < 8) << pieces << " pieces, " << drops << " drops";
    ASSERT_GT(drops, 0);
    const bf::TScreenEffectRequest drop = f.Host.Effects.front();
    // The drop's template tells its colour, and the landing has to give the piece that same
    // colour.
    const int colour = drop.Template == "efGreenDrop.xml" ? 2 : 1;
    const int piece = g.Level.Layers[0].PlacedFishkas[0];
    g.RainLanding(drop.CallbackData);
    EXPECT_EQ(g.Level.Fishkas[piece].Colour, colour);
  }
  TCatFixture f;
  bf::TGame& g = *f.Game;
  const int piece = f.Place(0, 1, 1, "0");
  const std::string serial = std::to_string(g.LevelSerial);
  // The text holds layer, frag, colour and level serial. In turn these have a wrong serial, a
  // layer that does not exist, an unknown frag, a frag without a piece and a colour out of range,
  // then text with no numbers at all. None may touch the piece on (1,1).
  const std::string wrong[] = {"0 " + std::to_string(f.Frag(1, 1)) + " 2 " + std::to_string(g.LevelSerial + 1),
                               "5 " + std::to_string(f.Frag(1, 1)) + " 2 " + serial,
                               "0 999 2 " + serial, "0 " + std::to_string(f.Frag(2, 2)) + " 2 " + serial,
                               "0 " + std::to_string(f.Frag(1, 1)) + " 7 " + serial, "garbage", ""};
  for (const std::string& text : wrong) {
    g.RainLanding(text);
    EXPECT_EQ(g.Level.Fishkas[piece].Colour, 0) << text;
  }
  // A drop of the last level lands on nothing after the level was cleared.
  const std::string landing = "0 " + std::to_string(f.Frag(1, 1)) + " 2 " + serial;
  g.ClearLevel();
  g.RainLanding(landing);
  EXPECT_TRUE(g.Level.Layers.empty());
}

TEST(Magic, NoMagicInTheStarLessonAndAThoughtIsSpentOnce) {
  TCatFixture f;
  bf::TGame& g = *f.Game;
  g.Progress.CurrentScene = 1;
  g.Progress.CurrentLevel = 1;
  // The same thought is tried twice. At step 1 the magic is refused and the thought kept; at step
  // 100 the lesson no longer holds it back, so it is spent and scores.
  g.Level.TutorialStep = 1;
  g.Level.CatMind = bf::MagicScore;
  g.MakeCatMind();
  EXPECT_EQ(g.Level.CatMind, bf::MagicScore);
  EXPECT_EQ(g.Progress.CurrentScore, 0);
  g.Level.TutorialStep = 100;
  g.MakeCatMind();
  EXPECT_EQ(g.Level.CatMind, -1);
  EXPECT_GT(g.Progress.CurrentScore, 0);
}

}  // namespace
