// letterbox.h: where the game's frame lies in a window of another size (scaled with its aspect
// kept and centred, black bars filling the rest) and how a point of the window maps back to the
// frame. The SDL display draws through it and its events map through it; the headless platform
// maps its window points the same way.
#pragma once

#include "base/geometry.h"

namespace platform {

// The frame's rectangle in window pixels: the largest of the frame's aspect that fits, centred.
// A window without area gives the frame at 1:1.
bf::TRect FitFrame(int windowWidth, int windowHeight, int frameWidth, int frameHeight);

// A window pixel in frame pixels. A point in a bar lies outside the frame (negative or beyond its
// size), so a press there hits nothing instead of the frame's edge.
bf::TPoint WindowToFrame(const bf::TRect& fitted, int frameWidth, int frameHeight, int windowX, int windowY);

}  // namespace platform
