// cat_look_test.cpp: the cat's cross-fade, highlight and thought bubble as one frame shows them.
#include "screen/cat_look.h"

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

struct TCatLookFixture : bftest::TGameFixture {
  TCatLookFixture() {
    bf::TGame& g = *Game;
    g.Level.CatPoint = {600, 420};
    g.Level.BackPictureX = 100;
    g.Level.Intro.ScrollX = 40;
    g.Cat.Previous = bf::CatRest;
    g.Cat.Animation = 3;
    g.Cat.AnimationStart = 10000;
  }
};

TEST(CatLook, TheNewAnimationFadesInOverTheOldForHalfASecond) {
  TCatLookFixture f;
  const struct {
    int64_t After;
    uint8_t Current;
    int Previous;
    uint8_t PreviousAlpha;
  } cases[] = {{0, 0, bf::CatRest, 255}, {250, 127, bf::CatRest, 128}, {499, 254, bf::CatRest, 1},
               {500, 255, 0, 0},         {9000, 255, 0, 0},            {-5, 255, 0, 0}};
  for (const auto& c : cases) {
    const bf::TCatLook look = bf::CatLookAt(*f.Game, 10000 + c.After, false);
    EXPECT_EQ(look.At, (bf::TPoint{500, 420}));
    EXPECT_EQ(look.Current, 3);
    EXPECT_EQ(look.CurrentAlpha, c.Current) << c.After;
    EXPECT_EQ(look.Previous, c.Previous) << c.After;
    EXPECT_EQ(look.PreviousAlpha, c.PreviousAlpha) << c.After;
  }
  // An animation started over itself has nothing to fade from.
  f.Game->Cat.Previous = 3;
  EXPECT_EQ(bf::CatLookAt(*f.Game, 10100, false).CurrentAlpha, 255);
  EXPECT_EQ(bf::CatLookAt(*f.Game, 10100, false).Previous, 0);
  // The intro shows the current animation alone, at the intro's scroll.
  const bf::TCatLook intro = bf::CatLookAt(*f.Game, 10100, true);
  EXPECT_EQ(intro.At, (bf::TPoint{560, 420}));
  EXPECT_EQ(intro.CurrentAlpha, 255);
  EXPECT_EQ(intro.Mind, -1);
}

TEST(CatLook, TheBubbleShowsAThoughtOfTheRestingCatUntilItsTimeIsOver) {
  TCatLookFixture f;
  bf::TGame& g = *f.Game;
  g.Cat.Animation = bf::CatRest;
  g.Cat.Previous = 4;
  g.Level.CatMind = bf::MagicStar;
  g.Level.CatMindTime = 10000;
  g.Level.CatHighlight = true;
  const struct {
    int64_t Now;
    int Mind;
    uint8_t Alpha;
  } cases[] = {
      {10250, bf::MagicStar, 127},  // fading in with the rest
      {20000, bf::MagicStar, 255},
      {39800, bf::MagicStar, 102},  // the last half second fades it out
      {40000, -1, 0},               // past its time it is gone, wherever the game is
      {90000, -1, 0},
  };
  for (const auto& c : cases) {
    const bf::TCatLook look = bf::CatLookAt(g, c.Now, false);
    EXPECT_EQ(look.Mind, c.Mind) << c.Now;
    EXPECT_EQ(look.MindAlpha, c.Alpha) << c.Now;
    EXPECT_EQ(look.Highlight, bf::CatHighlightStrength);
  }
  // A reacting cat shows no thought.
  g.Cat.Animation = 2;
  EXPECT_EQ(bf::CatLookAt(g, 20000, false).Mind, -1);
}

}  // namespace
