// screen_size.h: the game's fixed screen of 800 x 600, as the play layout gives it.
#pragma once

#include "base/geometry.h"
#include "game/play_layout.h"

namespace bf {

inline constexpr int ScreenW = ScreenWidth;
inline constexpr int ScreenH = ScreenHeight;
// Redraw rectangles exclude their right and bottom edges, so the whole screen is (0, 0, 800, 600);
// (0, 0, 799, 599) would leave the last column and row stale.
constexpr TRect FullScreenRect() { return WholeScreen; }

}  // namespace bf
