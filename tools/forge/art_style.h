// art_style.h: the colours and the stone slab shared by the drawings of the pack.
#pragma once

#include "tools/forge/art_canvas.h"

namespace forge {

namespace style {
const TColour PlateStone{0.47, 0.45, 0.42};
const TColour PieceStone{0.80, 0.72, 0.59};
const TColour RuneHalo{0.30, 0.86, 0.92};
const TColour RuneCore{0.78, 0.99, 1.00};
const TColour RuneHot{0.97, 1.00, 1.00};
const TColour WarmLight{1.00, 0.80, 0.48};
const TColour Shade{0.10, 0.08, 0.06};
}  // namespace style

// A rhombic stone slab: its top face fills the box (x, y, w, h) and its side faces hang `edge`
// pixels below, lit from the upper left.
void DrawSlab(cairo_t* cr, double x, double y, double w, double h, double edge, const TColour& stone);
// A glowing rune line from (x0, y0) to (x1, y1); `hotEnd` brightens the end at (x1, y1).
void DrawRuneLine(cairo_t* cr, double x0, double y0, double x1, double y1, const TColour& stone, bool hotEnd);
// The knot where rune lines meet, and the dull carving of a piece without lines.
void DrawRuneKnot(cairo_t* cr, double x, double y, double radius);
void DrawDullRune(cairo_t* cr, double x, double y, const TColour& stone);

}  // namespace forge
