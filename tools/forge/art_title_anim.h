// art_title_anim.h: the pictures the title's sea effect throws: foam crests and sparkles. The
// title's cat walks on its own sheet, and its fish are the pieces' pictures.
#pragma once

#include "graphics/picture_codec.h"

namespace forge {

bf::TPicture DrawTitleWave();   // "TitleWave.png", 140 x 18: a breaking wave's foam crest
bf::TPicture DrawTitleGlint();  // "TitleGlint.png", 24 x 24: the low sun's sparkle on the water

}  // namespace forge
