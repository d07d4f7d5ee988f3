// letterbox.cpp
#include "platform/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Rounds towards minus infinity, so the pixel left of the frame maps to -1 and not to 0.
int FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return static_cast<int>((a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q);
}

}  // namespace

bf::TRect FitFrame(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || frameWidth <= 0 || frameHeight <= 0)
    return {0, 0, std::max(frameWidth, 0), std::max(frameHeight, 0)};
  // Compared in whole numbers: the side that limits the scale fills the window exactly.
  int w = windowWidth, h = windowHeight;
  if (int64_t{windowWidth} * frameHeight > int64_t{windowHeight} * frameWidth)
    w = static_cast<int>((int64_t{windowHeight} * frameWidth + frameHeight / 2) / frameHeight);
  else
    h = static_cast<int>((int64_t{windowWidth} * frameHeight + frameWidth / 2) / frameWidth);
  const int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
  return {x, y, x + w, y + h};
}

bf::TPoint WindowToFrame(const bf::TRect& fitted, int frameWidth, int frameHeight, int windowX, int windowY) {
  const int w = fitted.Right - fitted.Left, h = fitted.Bottom - fitted.Top;
  if (w <= 0 || h <= 0) return {windowX, windowY};
  return {FloorDiv(int64_t{windowX - fitted.Left} * frameWidth, w), FloorDiv(int64_t{windowY - fitted.Top} * frameHeight, h)};
}

}  // namespace platform
