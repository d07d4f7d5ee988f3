// char_rects.h: the glyph list that the font engine lays a text line out into, and the kernel that
// draws it as the picture's alpha shape in each glyph's colour.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "graphics/pixel_view.h"

namespace bf {

struct TCharRect {
  TRect Source;         // the glyph in the font picture, inclusive corners
  int32_t X = 0;        // destination of the rectangle's top-left corner
  int32_t Y = 0;
  uint32_t Color = 0;   // 24-bit colour, red in bits 0-7
  uint32_t Opacity = 0; // low byte used
};
using TCharsRects = std::vector<TCharRect>;

// Draws the first `count` glyphs of `glyphs` from `picture` into `dest` by the alpha rule with
// tint strength 1. A picture without an alpha map draws nothing; so does a glyph of opacity 0.
void DrawCharsRects(const TPixelView& picture, const TPixelView& dest, const TCharRect* glyphs,
                    int count);

}  // namespace bf
