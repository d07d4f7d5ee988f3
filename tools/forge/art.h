// art.h: the pictures of play, drawn with Cairo in one style: stone plates with depth lit warmly
// from the upper left, rune lines that glow turquoise and brighten where they meet a border.
#pragma once

#include "graphics/picture_codec.h"
#include "tools/forge/piece_catalog.h"

namespace forge {

// Board plates and what lies around them.
bf::TPicture DrawPlate();                 // "CubicPlate0.png", 54 x 52: 46 px face, 6 px edge
bf::TPicture DrawPlateDetail(int kind);   // 54 x 52 overlays for the plate variants: 0 lichen, 1 crack
bf::TPicture DrawPlateGlow();             // "CubicOreol.png", 70 x 68
bf::TPicture DrawShadow();                // "ShadowOreol.png", 78 x 74
bf::TPicture DrawGuideLight();            // "HelpShadowLine1.png", 54 x 46, light at the NE border
bf::TPicture DrawBlock(int paletteIndex); // "CubicColor<n>.png", 54 x 71: 46 px face, 25 px sides
constexpr int BlockPaletteSize = 16;

// Pieces.
bf::TPicture DrawPiece(TBorderSet lines);             // a one-part piece, 54 x 50
bf::TPicture DrawBigPiece(const TComplexType& type);  // a four-part piece, 108 x 96
// The rune lines alone, laid untinted over the tinted colour variants so they stay bright.
bf::TPicture DrawPieceRunes(TBorderSet lines);
bf::TPicture DrawBigPieceRunes(const TComplexType& type);
// The mark that tells colour variants apart without hue: colour 1 rings, colour 2 triangles,
// at the top and bottom corners of a piece (`big` for four-part pieces).
bf::TPicture DrawColourMark(int colour, bool big);
bf::TPicture DrawStarPiece();  // "FishStar.png", 54 x 50
bf::TPicture DrawBomb();       // "FishBomb.png", 50 x 40

// Bonus signs, 54 x 46: 0 Flake, 1 Sun, 2 Water, 3 Boom.
bf::TPicture DrawBonusSign(int kind);

// The play elements.
bf::TPicture DrawStack();                  // "Stack.png", 340 x 416, drawn at (459, 191)
bf::TPicture DrawDropSection();            // "DropSection.png", 124 x 100, drawn at (675, 500)
bf::TPicture DrawFrameBar(int width, int height, bool top);  // the frame's top and bottom bars
bf::TPicture DrawFrameSide(bool left);     // 5 x 565
bf::TPicture DrawProgressBack();           // "GProgress.png", 11 x 37
bf::TPicture DrawProgressSegment(bool red);  // 11 x 6

// Scene backgrounds, 590 px tall: 1 dawn shore, 2 dunes, 3 to 12 along the coast (art_scene_parts.h).
bf::TPicture DrawSceneBackground(int scene, int width);

}  // namespace forge
