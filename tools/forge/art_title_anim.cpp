// art_title_anim.cpp: foam and sparkles for the title's sea, white and warm so that the effect's
// colours and alpha can shade them.
#include "tools/forge/art_title_anim.h"

#include <cmath>

#include "tools/forge/art_canvas.h"
#include "tools/forge/art_shapes.h"

namespace forge {

bf::TPicture DrawTitleWave() {
  TCanvas canvas(140, 18);
  cairo_t* cr = canvas.Cr();
  // The crest: a long arc of foam, thick in the middle and fraying at both ends, with a soft
  // spray above it.
  EllipseGlow(cr, 70, 9, 66, 7, {1.0, 0.97, 0.92}, 0.35);
  for (int k = 0; k < 3; ++k) {
    const double lift = k * 2.2, reach = 62 - k * 16;
    cairo_move_to(cr, 70 - reach, 12 - lift * 0.3);
    cairo_curve_to(cr, 70 - reach * 0.4, 5 - lift, 70 + reach * 0.4, 5 - lift, 70 + reach, 12 - lift * 0.3);
    cairo_set_line_width(cr, 2.6 - k * 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, {1.0, 0.98, 0.95}, 0.9 - k * 0.2);
    cairo_stroke(cr);
  }
  for (int k = 0; k < 16; ++k) {
    const double x = 12 + 116 * Noise(k, 1, 1, 131), y = 4 + 9 * Noise(k, 2, 1, 132);
    EllipsePath(cr, x, y, 1.1, 1.1);
    SetColour(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
  }
  return canvas.Picture();
}

bf::TPicture DrawTitleGlint() {
  TCanvas canvas(24, 24);
  cairo_t* cr = canvas.Cr();
  EllipseGlow(cr, 12, 12, 11, 11, {1.0, 0.85, 0.6}, 0.6);
  // Four rays, the level ones longer, as light lies on water.
  for (auto [dx, dy, len] : {std::tuple{1.0, 0.0, 11.0}, {0.0, 1.0, 6.5}}) {
    StrokeLine(cr, 12 - dx * len, 12 - dy * len, 12 + dx * len, 12 + dy * len, 1.6, {1.0, 0.96, 0.85}, 0.95);
  }
  EllipsePath(cr, 12, 12, 2.2, 2.2);
  SetColour(cr, {1, 1, 1});
  cairo_fill(cr);
  return canvas.Picture();
}

}  // namespace forge
