// Merging redraw rectangles: the cells cover the union of the sources exactly once.
#include "graphics/merge_redraw_rects.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using bf::TRect;
using bf::TRects;

constexpr int Field = 256;  // cover is counted on this square; sources lie in -10..210

// How often each unit square of the field is covered by `rects`, or by the clamped, non-empty
// sources when `asUnion`.
std::vector<int> CoverCounts(const TRects& rects, bool asUnion) {
  std::vector<int> counts(Field * Field, 0);
  for (const TRect& r : rects) {
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, Field); ++y)
      for (int x = std::max(r.Left, 0); x < std::min(r.Right, Field); ++x) {
        int& c = counts[y * Field + x];
        c = asUnion ? 1 : c + 1;
      }
  }
  return counts;
}

// The merged cells lie in the field, are not empty, and cover every unit of the union once.
void ExpectExactCover(const TRects& source, const TRects& merged) {
  for (const TRect& r : merged) {
    ASSERT_LT(r.Left, r.Right);
    ASSERT_LT(r.Top, r.Bottom);
    ASSERT_GE(r.Left, 0);
    ASSERT_GE(r.Top, 0);
    ASSERT_LE(r.Right, Field);
    ASSERT_LE(r.Bottom, Field);
  }
  EXPECT_EQ(CoverCounts(merged, false), CoverCounts(source, true));
}

TEST(MergeRedrawRects, TwoOverlappingRectanglesGiveSevenCells) {
  TRects merged;
  bf::MergeRedrawRects({{0, 0, 10, 10}, {5, 5, 15, 15}}, merged);
  // y rows outer, each row's x intervals in table order.
  const TRects expected{{0, 0, 5, 5}, {5, 0, 10, 5}, {0, 5, 5, 10}, {5, 5, 10, 10}, {10, 5, 15, 10}, {5, 10, 10, 15}, {10, 10, 15, 15}};
  EXPECT_EQ(merged, expected);
  ExpectExactCover({{0, 0, 10, 10}, {5, 5, 15, 15}}, merged);
}

TEST(MergeRedrawRects, OneRectangleStaysAndTheListIsAppendedTo) {
  TRects merged{{1, 2, 3, 4}};
  bf::MergeRedrawRects({{10, 20, 30, 40}}, merged);
  EXPECT_EQ(merged, (TRects{{1, 2, 3, 4}, {10, 20, 30, 40}}));
  bf::MergeRedrawRects({}, merged);
  EXPECT_EQ(merged.size(), 2u);
}

TEST(MergeRedrawRects, EmptyInvertedAndFarRectanglesCoverOnlyWhatTheyReallyCover) {
  const TRects source{{5, 5, 5, 50}, {30, 30, 10, 40}, {20, 20, 20, 20}, {-50, -50, 3, 4}, {200, 210, 20000, 30000}, {INT32_MIN, 0, INT32_MAX, 2}};
  TRects merged;
  bf::MergeRedrawRects(source, merged);
  for (const TRect& r : merged) {
    EXPECT_GE(r.Left, 0);
    EXPECT_LE(r.Right, bf::MergeCoordLimit);
    EXPECT_LE(r.Bottom, bf::MergeCoordLimit);
  }
  TRects inField;
  for (const TRect& r : merged)
    if (r.Left < Field && r.Top < Field) inField.push_back({r.Left, r.Top, std::min(r.Right, Field), std::min(r.Bottom, Field)});
  ExpectExactCover(source, inField);
}

// Random lists of every size class, including lists longer than one batch holds and lists where
// hundreds of rectangles cross the same column.
TEST(MergeRedrawRects, RandomListsAreCoveredExactlyOnce) {
  // BF_TEST_SEED repeats a failed run.
  const char* fixedSeed = std::getenv("BF_TEST_SEED");
  const unsigned seed = fixedSeed ? static_cast<unsigned>(std::strtoul(fixedSeed, nullptr, 10)) : std::random_device{}();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::printf("MergeRedrawRects seed %u\n", seed);
  for (int round = 0; round < 60; ++round) {
    const int count = std::uniform_int_distribution<int>(1, 600)(random);
    const int maxSide = round % 3 == 0 ? 100 : 30;
    std::uniform_int_distribution<int> coord(-10, 110), side(0, maxSide);
    TRects source;
    for (int i = 0; i < count; ++i) {
      const int left = coord(random), top = coord(random);
      source.push_back({left, top, left + side(random), top + side(random)});
    }
    TRects merged;
    bf::MergeRedrawRects(source, merged);
    ExpectExactCover(source, merged);
    if (HasFailure()) return;
  }
}

TEST(MergeRedrawRects, HundredsOfRectanglesOverOneColumn) {
  TRects source;
  for (int i = 0; i < 400; ++i) source.push_back({40, i % 90, 41 + i % 3, i % 90 + 5});
  TRects merged;
  bf::MergeRedrawRects(source, merged);
  ExpectExactCover(source, merged);
}

}  // namespace
