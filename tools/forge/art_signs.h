// art_signs.h: the cat's thought bubble and the signs of its six magics, drawn in it.
#pragma once

#include <string>

#include "graphics/picture_codec.h"

namespace forge {

constexpr int MagicCount = 6;
// The thought picture of magic `mind` (0 bomb, 1 colours, 2 drop section, 3 score, 4 star,
// 5 rain), without ".png".
std::string MindSignName(int mind);

// "CatMind.png", 85 x 90: a cloud in the upper right, small puffs trailing down to the cat's
// head at the lower left; the magic's sign is centred on (41, 28).
bf::TPicture DrawThoughtBubble();
// A magic's sign, 56 x 42: it fits the cloud.
bf::TPicture DrawMindSign(int mind);

}  // namespace forge
