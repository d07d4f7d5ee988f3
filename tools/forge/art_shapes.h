// art_shapes.h: small shapes the drawings of the cat, its signs and the map share.
#pragma once

#include <cairo.h>

#include "tools/forge/art_canvas.h"

namespace forge {

// An ellipse as a new sub-path of the current path.
void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry);
// A soft elliptical glow (or shadow) of `c`, `alpha` at the centre, nothing at the rim.
void EllipseGlow(cairo_t* cr, double x, double y, double rx, double ry, const TColour& c, double alpha);
// A round line from (x0, y0) to (x1, y1).
void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const TColour& c, double alpha = 1);

}  // namespace forge
