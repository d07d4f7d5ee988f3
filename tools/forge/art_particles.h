// art_particles.h: the small pictures the effects throw as particles, and the game's cursors.
// Particles are drawn white or in light neutral tones so the effects can tint them.
#pragma once

#include <string>
#include <vector>

#include "graphics/picture_codec.h"

namespace forge {

struct TParticlePicture {
  std::string Base;  // the member's name without ".png"
  bf::TPicture Picture;
};

// "FxSpark" 16 x 16 soft disc, "FxMote" 8 x 8, "FxGlint" 24 x 24 four-pointed star, "FxGull"
// 4 frames of 18 x 12 in a line (a far gull beating its wings), "FxFirefly" 14 x 14, "FxRing"
// 32 x 32, "FxChip" 12 x 12 stone chip, "FxDrop" 10 x 14 water drop, "FxArrow" 34 x 40 hint
// arrow pointing down, "FxPetal" 10 x 10, "Cursor" and "CursorMagic" 30 x 42 arrows whose hot
// spot is the top-left pixel.
std::vector<TParticlePicture> DrawParticlePictures();

}  // namespace forge
