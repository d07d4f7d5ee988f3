// merge_redraw_rects.h: turns overlapping redraw rectangles into cells that cover their union
// exactly once, so no screen pixel is copied twice in a frame.
#pragma once

#include "base/geometry.h"

namespace bf {

// Interval tables hold the start interval plus two per rectangle, at most 500 entries.
constexpr int MaxMergedRects = 249;
// Redraw coordinates lie in 0..MergeCoordLimit.
constexpr int MergeCoordLimit = 10000;

// Appends to `dest` (without clearing it) non-overlapping rectangles, right and bottom
// exclusive, whose union is the union of `source`. Coordinates are clamped to
// 0..MergeCoordLimit and empty or inverted rectangles cover nothing.
//
// Up to MaxMergedRects rectangles form one batch: the x and y edges cut the plane into a grid of
// interval pairs, and every grid cell inside at least one rectangle is emitted, y rows outer.
// Longer lists are cut into vertical strips of at most MaxMergedRects crossing rectangles each,
// merged strip by strip, so cells of different strips never overlap.
void MergeRedrawRects(const TRects& source, TRects& dest);

}  // namespace bf
