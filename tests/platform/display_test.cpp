// Memory surfaces: memory that never moves and a fast copy that never writes outside.
#include "platform/display.h"

#include <gtest/gtest.h>

namespace {

using platform::TDisplaySurface;
using platform::TPixelFormat;

// Checks that a surface keeps its memory in place between locks and that a fast copy changes just
// the overlap of both surfaces. Fill writes whole rows of Pitch bytes, padding included, so the
// pixels a copy marked can be counted afterwards.
void Fill(TDisplaySurface& s, uint8_t value) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Pitch(); ++x) s.Row(y)[x] = value;
}

TEST(DisplaySurface, LockGivesTheSameMemoryEveryTime) {
  TDisplaySurface s(13, 7, TPixelFormat::B5G6R5);
  const auto first = s.Lock();
  s.Unlock();
  const auto second = s.Lock();
  EXPECT_EQ(first.Bits, second.Bits);
  // 13 pixels of 2 bytes need 26 bytes; with the multiple of 16 below, the pitch is at least 32.
  EXPECT_GE(first.Pitch, 26);
  EXPECT_EQ(first.Pitch % 16, 0);
}

TEST(DisplaySurface, BltFastClipsToBothSurfaces) {
  const struct {
    int x, y;
    bf::TRect src;
    // At (-2, -2) a 4x4 source keeps 2 * 2 = 4 pixels; an inverted source rectangle gives 0, and
    // the call still succeeds.
    int changed;  // destination pixels that receive the source
  } cases[] = {
      {0, 0, {0, 0, 4, 4}, 16}, {-2, -2, {0, 0, 4, 4}, 4}, {6, 6, {0, 0, 4, 4}, 4},
      {0, 0, {-3, -3, 2, 2}, 4}, {100, 0, {0, 0, 4, 4}, 0}, {0, 0, {3, 3, 1, 1}, 0},
  };
  for (const auto& c : cases) {
    TDisplaySurface dst(8, 8, TPixelFormat::B8G8R8X8), src(4, 4, TPixelFormat::B8G8R8X8);
    Fill(dst, 0);
    Fill(src, 0xAB);
    EXPECT_TRUE(dst.BltFast(c.x, c.y, src, c.src));
    int changed = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) changed += dst.Row(y)[x * 4] == 0xAB;
    EXPECT_EQ(changed, c.changed) << c.x << "," << c.y;
  }
  TDisplaySurface a(4, 4, TPixelFormat::B8G8R8X8), b(4, 4, TPixelFormat::B5G6R5);
  EXPECT_FALSE(a.BltFast(0, 0, b, {0, 0, 4, 4}));
}

}  // namespace
