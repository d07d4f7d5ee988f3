// cat_look.h: how the cat beside the figure looks in one frame, worked out from the rules' state
// alone: the half-second cross-fade from the animation before, the highlight under the cursor,
// and the thought bubble that fades in with the rest and out in its last half second.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "game/game.h"

namespace bf {

// The cross-fade from one animation to the next, and the bubble's fade out at a thought's end.
constexpr int64_t CatFadeTime = 500;
// The cursor over a thinking cat lights it and its bubble up with a warm light. A tint strength
// counts down: 255 leaves a picture almost untouched, 1 paints it all in the tint's colour.
constexpr uint8_t CatHighlightStrength = 180;
constexpr uint32_t CatHighlightColour = 0xB0E8FF;  // red in the low byte
// The bubble stands above the cat's right shoulder; the thought's sign sits inside it.
constexpr TPoint CatBubbleOffset{20, -100};
constexpr TPoint CatMindSignCentre{41, 28};

struct TCatLook {
  TPoint At;                    // the cat point on the screen
  int Current = CatRest;
  uint8_t CurrentAlpha = 255;
  int Previous = 0;             // 0: none drawn
  uint8_t PreviousAlpha = 0;
  uint8_t Highlight = 0;
  int Mind = -1;                // -1: no bubble
  uint8_t MindAlpha = 0;
  bool operator==(const TCatLook&) const = default;
};

// The cat at `now`; `intro` draws only the current animation, at the intro's scroll.
TCatLook CatLookAt(const TGame& game, int64_t now, bool intro);

}  // namespace bf
