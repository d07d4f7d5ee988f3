// The letterbox of the frame in a window of another size, and window points mapped back.
#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(Letterbox, TheFrameFitsWithItsAspectCentred) {
  struct TCase {
    int W, H;
    bf::TRect Expected;
  };
  const TCase cases[] = {
      {800, 600, {0, 0, 800, 600}},        // 1:1
      {1280, 720, {160, 0, 1120, 720}},    // wide: bars left and right
      {1024, 768, {0, 0, 1024, 768}},      // the same aspect, larger
      {800, 900, {0, 150, 800, 750}},      // tall: bars above and below
      {1366, 768, {171, 0, 1195, 768}},    // an odd bar width rounds to the left
      {0, 0, {0, 0, 800, 600}},            // a window without area
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
    EXPECT_EQ(platform::FitFrame(c.W, c.H, 800, 600), c.Expected);
  }
}

TEST(Letterbox, WindowPointsMapBackIntoTheFrame) {
  struct TCase {
    int W, H, X, Y;
    bf::TPoint Expected;
  };
  const TCase cases[] = {
      {800, 600, 123, 456, {123, 456}},
      {1280, 720, 160, 0, {0, 0}},           // the frame's first pixel
      {1280, 720, 1119, 719, {799, 599}},    // its last
      {1280, 720, 640, 360, {400, 300}},     // the middle
      {1280, 720, 159, 10, {-1, 8}},         // in the left bar: outside the frame
      {1280, 720, 1120, 10, {800, 8}},       // in the right bar
      {800, 900, 400, 149, {400, -1}},       // above the frame
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " at " + std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(platform::WindowToFrame(platform::FitFrame(c.W, c.H, 800, 600), 800, 600, c.X, c.Y), c.Expected);
  }
}

}  // namespace
