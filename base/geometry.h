// geometry.h: rectangles, points and growable arrays of them, used by every subsystem and by
// the platform layer. Header only, so the platform layer can use it without linking the rest.
#pragma once

#include <cstdint>
#include <vector>

namespace bf {

// Rectangles are (left, top, right, bottom), half-open: right and bottom are exclusive. Inclusive
// rectangles meet the code only at its edges and are converted there: picture source rectangles
// of the alpha drawing operations (and of the fonts' glyph records and the image scripts'
// srcrect, which feed them), and PointInRect, the shell's test that takes in every edge.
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

constexpr bool RectContains(const TRect& r, TPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

constexpr bool RectEmpty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }
// The common part; empty when they do not overlap.
constexpr TRect RectIntersection(const TRect& a, const TRect& b) {
  return {a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top, a.Right < b.Right ? a.Right : b.Right,
          a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
}
// The smallest rectangle holding both; an empty one adds nothing.
constexpr TRect RectUnion(const TRect& a, const TRect& b) {
  if (RectEmpty(a)) return b;
  if (RectEmpty(b)) return a;
  return {a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top, a.Right > b.Right ? a.Right : b.Right,
          a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

// A half-open rectangle with its last column and row as right and bottom, and back.
constexpr TRect InclusiveRect(const TRect& r) { return {r.Left, r.Top, r.Right - 1, r.Bottom - 1}; }
constexpr TRect HalfOpenRect(const TRect& inclusive) {
  return {inclusive.Left, inclusive.Top, inclusive.Right + 1, inclusive.Bottom + 1};
}

using TIntegers = std::vector<int32_t>;
using TRects = std::vector<TRect>;
using TPoints = std::vector<TPoint>;

}  // namespace bf
