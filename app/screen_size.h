// screen_size.h: the game's fixed screen of 800 x 600.
#pragma once

#include "base/geometry.h"

namespace bf {

inline constexpr int ScreenW = 800;
inline constexpr int ScreenH = 600;
// Redraw rectangles exclude their right and bottom edges, so the whole screen is (0, 0, 800, 600);
// (0, 0, 799, 599) would leave the last column and row stale.
constexpr TRect FullScreenRect() { return {0, 0, ScreenW, ScreenH}; }

}  // namespace bf
