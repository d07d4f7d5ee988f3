// The cat's sheets keep the sizes the game's cache makes, their cells hold the cat on a clear
// ground, every reaction ends at rest; the signs, the map and its markers have the sizes the
// screens need, and the map's point list is read strictly and drawn where it says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tools/forge/art.h"
#include "tools/forge/art_cat.h"
#include "tools/forge/art_map.h"
#include "tools/forge/art_signs.h"
#include "tools/forge/art_title_anim.h"
#include "tools/forge/map_points.h"

namespace {

using forge::TCatMotion;

const TCatMotion AllMotions[] = {TCatMotion::Rest, TCatMotion::Flake, TCatMotion::Play, TCatMotion::Shake, TCatMotion::Scared, TCatMotion::Walk};

TEST(CatSheets, KeepTheFixedSizesAndAFrameGridThatDividesThem) {
  struct TCase {
    TCatMotion Motion;
    const char* Name;
    int Width, Height, Cells;
    double Seconds;  // a reaction lasts as long as its effect lives
  };
  const TCase cases[] = {{TCatMotion::Rest, "cat_idle1", 2130, 2304, 120, 4.8},     {TCatMotion::Flake, "cat_flake1", 2640, 3344, 160, 6.4},
                         {TCatMotion::Play, "cat_play1", 2680, 2496, 120, 6.0},     {TCatMotion::Shake, "cat_otrah1", 2490, 2007, 90, 3.6},
                         {TCatMotion::Scared, "cat_scared1", 2510, 4607, 170, 6.8}, {TCatMotion::Walk, "cat_walking1", 2260, 2240, 100, 4.0}};
  for (const TCase& c : cases) {
    const forge::TCatSheet& s = forge::CatSheetOf(c.Motion);
    EXPECT_STREQ(s.Name, c.Name);
    EXPECT_EQ(s.Width, c.Width) << c.Name;
    EXPECT_EQ(s.Height, c.Height) << c.Name;
    EXPECT_EQ(s.Cells(), c.Cells) << c.Name;
    EXPECT_EQ(s.CellWidth() * forge::CatSheetColumns, s.Width) << c.Name;
    EXPECT_EQ(s.CellHeight() * s.Rows, s.Height) << c.Name;
    EXPECT_DOUBLE_EQ(s.Seconds(), c.Seconds) << c.Name;
  }
}

TEST(CatSheets, EveryCellHoldsTheCatOnAClearGround) {
  for (TCatMotion motion : AllMotions) {
    const forge::TCatSheet& s = forge::CatSheetOf(motion);
    for (int cell : {0, s.Cells() / 3, s.Cells() - 1}) {
      SCOPED_TRACE(std::string(s.Name) + " cell " + std::to_string(cell));
      const bf::TPicture p = forge::DrawCatCell(motion, cell);
      ASSERT_EQ(p.Width, s.CellWidth());
      ASSERT_EQ(p.Height, s.CellHeight());
      ASSERT_TRUE(p.HasAlpha);
      for (auto [x, y] : {std::pair{0, 0}, {p.Width - 1, 0}, {0, p.Height - 1}, {p.Width - 1, p.Height - 1}}) EXPECT_EQ(p.AlphaAt(x, y), 0);
      // The body at the cat point, where a click on the cat lands.
      EXPECT_EQ(p.AlphaAt(p.Width / 2, p.Height / 2 + 30), 255);
    }
  }
  EXPECT_THROW(forge::DrawCatCell(TCatMotion::Rest, 120), std::out_of_range);
}

// The game cross-fades a reaction into rest over its last half second: it must already sit as
// the cat at rest sits.
TEST(CatSheets, EveryReactionEndsInThePoseOfRest) {
  for (TCatMotion motion : {TCatMotion::Flake, TCatMotion::Play, TCatMotion::Shake, TCatMotion::Scared}) {
    const forge::TCatSheet& s = forge::CatSheetOf(motion);
    const double end = s.TimeOf(s.Cells() - 1);
    const forge::TCatPose a = forge::CatPoseAt(motion, end), rest = forge::CatPoseAt(TCatMotion::Rest, end);
    SCOPED_TRACE(s.Name);
    for (auto [got, want] : {std::pair{a.X, rest.X}, {a.Y, rest.Y}, {a.Squash, rest.Squash}, {a.Lean, rest.Lean}, {a.HeadX, rest.HeadX},
                             {a.HeadY, rest.HeadY}, {a.Puff, rest.Puff}, {a.TailUp, rest.TailUp}, {a.PawL, rest.PawL},
                             {a.ReachL, rest.ReachL}, {a.EarL, rest.EarL}, {a.Wet, rest.Wet}, {a.Mouth, rest.Mouth}})
      EXPECT_NEAR(got, want, 1e-6);
  }
}

TEST(LivingArt, PicturesHaveTheSizesTheScreensNeed) {
  struct TCase {
    std::string Name;
    std::function<bf::TPicture()> Draw;
    int Width, Height;
  };
  std::vector<TCase> cases = {
      {"CatMind", [] { return forge::DrawThoughtBubble(); }, 85, 90},
      {"MapPoint", [] { return forge::DrawMapPoint(0); }, 16, 16},
      {"MapPointDone", [] { return forge::DrawMapPoint(1); }, 16, 16},
      {"MapPointNow", [] { return forge::DrawMapPoint(2); }, 24, 24},
      {"MapCat", [] { return forge::DrawMapCat(); }, 44, 96},
      {"MapCatThink", [] { return forge::DrawMapCatThinking(); }, 220, 240},
      {"TitleWave", [] { return forge::DrawTitleWave(); }, 140, 18},
      {"TitleGlint", [] { return forge::DrawTitleGlint(); }, 24, 24},
  };
  for (int kind = 0; kind < 4; ++kind) cases.push_back({"BonusSign" + std::to_string(kind), [kind] { return forge::DrawBonusSign(kind); }, 54, 46});
  for (const TCase& c : cases) {
    const bf::TPicture p = c.Draw();
    EXPECT_EQ(p.Width, c.Width) << c.Name;
    EXPECT_EQ(p.Height, c.Height) << c.Name;
    ASSERT_TRUE(p.HasAlpha) << c.Name;
    EXPECT_GT(p.AlphaAt(p.Width / 2, p.Height / 2), 0) << c.Name << " is seen at its centre";
    EXPECT_EQ(p.AlphaAt(0, 0), 0) << c.Name << " is clear at its corner";
  }
  // A magic's sign fits the bubble's cloud: at most 60 x 44 around its centre.
  for (int mind = 0; mind < forge::MagicCount; ++mind) {
    const bf::TPicture p = forge::DrawMindSign(mind);
    EXPECT_LE(p.Width, 60) << forge::MindSignName(mind);
    EXPECT_LE(p.Height, 44) << forge::MindSignName(mind);
    EXPECT_TRUE(p.HasAlpha);
  }
  EXPECT_THROW(forge::MindSignName(6), std::out_of_range);
}

TEST(MapPoints, AreReadStrictlyAndKeptOutOfTheCatsBox) {
  EXPECT_EQ(forge::ParseMapPoints("# a comment\n495 300\n\n  60 492  # the last\n", "f").size(), 2u);
  EXPECT_EQ(forge::ParseMapPoints("495 300\n", "f")[0], (bf::TPoint{495, 300}));
  for (const char* bad : {"495\n", "495 300 1\n", "4x5 300\n", "300 300\n", "5 300\n", "795 300\n", "495 598\n", "190 300\n"})
    EXPECT_THROW(forge::ParseMapPoints(bad, "f"), std::runtime_error) << bad;
}

TEST(MapPoints, SceneStartsFollowTheScenesThenEveryFiveLevels) {
  EXPECT_EQ(forge::SceneFirstPoints({5, 5}, 10), (std::vector<int>{0, 5}));
  EXPECT_EQ(forge::SceneFirstPoints({3, 4}, 13), (std::vector<int>{0, 3, 7, 12}));
  EXPECT_EQ(forge::SceneFirstPoints({5, 5}, 3), (std::vector<int>{0}));
}

// The map picture and "PathPoints.xml" come from one list: each point sits in a carved grey
// socket, not on sand or sea.
TEST(Map, DrawsASocketAtEveryPointItIsGiven) {
  const std::vector<bf::TPoint> points{{495, 300}, {548, 299}, {760, 68}};
  const bf::TPicture map = forge::DrawMap(points, {0});
  ASSERT_EQ(map.Width, 800);
  ASSERT_EQ(map.Height, 600);
  auto grey = [&](int x, int y) {
    const uint8_t* c = map.ColourAt(x, y);  // blue, green, red
    return std::abs(c[2] - c[1]) < 24 && std::abs(c[1] - c[0]) < 24 && c[2] < 140;
  };
  for (const bf::TPoint& p : points) EXPECT_TRUE(grey(p.X, p.Y)) << p.X << "," << p.Y;
  EXPECT_FALSE(grey(300, 560)) << "open sea far from the path";
}

}  // namespace
