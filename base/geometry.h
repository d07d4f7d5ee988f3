// geometry.h: rectangles, points and growable arrays of them, used by every subsystem and by
// the platform layer. Header only, so the platform layer can use it without linking the rest.
#pragma once

#include <cstdint>
#include <vector>

namespace bf {

// Rectangles are (left, top, right, bottom). Whether right and bottom are inclusive depends on
// the use: source rectangles of pictures include them, redraw and fill rectangles do not.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TRect&) const = default;
};

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

using TIntegers = std::vector<int32_t>;
using TRects = std::vector<TRect>;
using TPoints = std::vector<TPoint>;

}  // namespace bf
