// art_shapes.cpp: ellipses, glows and round lines.
#include "tools/forge/art_shapes.h"

#include <cmath>

namespace forge {

// Builds ellipses, glows and lines on the caller's cairo context by scaling a unit circle to rx
// and ry, which must not be zero because cairo cannot invert such a matrix. Restoring the matrix
// leaves the path in place, so a later stroke has an even width.
void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void EllipseGlow(cairo_t* cr, double x, double y, double rx, double ry, const TColour& c, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, c.R, c.G, c.B, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, c.R, c.G, c.B, 0);
  // Discards any pending path, which the fill would otherwise paint as well.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const TColour& c, double alpha) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, c, alpha);
  cairo_stroke(cr);
}

}  // namespace forge
