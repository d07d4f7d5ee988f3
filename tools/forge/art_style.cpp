// art_style.cpp: the stone slab and the rune lines.
#include "tools/forge/art_style.h"

#include <cmath>

namespace forge {

// Paints the stone slabs and the rune carvings that lie on them, straight onto the caller's
// context. A slab is built from back to front: side faces, top face, bevel, then rims; it needs h
// + edge pixels of height. Runes go on top of a finished slab and take its stone colour to darken
// their grooves. The functions leave their line width, cap and source colour set on the context,
// so callers should set their own before stroking.
void DrawSlab(cairo_t* cr, double x, double y, double w, double h, double edge, const TColour& stone) {
  const double cx = x + w / 2, cy = y + h / 2;
  // Side faces: the left one catches some of the light, the right one is in shade.
  cairo_move_to(cr, x, cy);
  cairo_line_to(cr, cx, y + h);
  cairo_line_to(cr, cx, y + h + edge);
  cairo_line_to(cr, x, cy + edge);
  cairo_close_path(cr);
  SetColour(cr, stone.Scaled(0.66));
  cairo_fill(cr);
  cairo_move_to(cr, cx, y + h);
  cairo_line_to(cr, x + w, cy);
  cairo_line_to(cr, x + w, cy + edge);
  cairo_line_to(cr, cx, y + h + edge);
  cairo_close_path(cr);
  SetColour(cr, stone.Scaled(0.46));
  cairo_fill(cr);

  // Top face: warm light from the upper left.
  cairo_pattern_t* light = cairo_pattern_create_linear(x + w * 0.2, y, x + w * 0.8, y + h);
  const TColour lit = stone.Mixed(style::WarmLight, 0.18).Scaled(1.12);
  cairo_pattern_add_color_stop_rgb(light, 0, lit.R, lit.G, lit.B);
  // Blue is reduced slightly more than red, so the far corner darkens without turning cold.
  cairo_pattern_add_color_stop_rgb(light, 1, stone.R * 0.86, stone.G * 0.85, stone.B * 0.84);
  RhombusPath(cr, x, y, w, h);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);

  // Bevel: bright upper edges, dark lower edges, just inside the face.
  const double inset = 1.6;
  // The factor 1.17 is about 54 / 46, the proportion of the tiles, so the inset rhombus keeps its
  // edges parallel to the outer one. For 54 x 46 it measures about 50.3 x 42.8, which has the same
  // ratio.
  const double ix = x + inset * 1.17, iy = y + inset, iw = w - 2 * inset * 1.17, ih = h - 2 * inset;
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, ix, iy + ih / 2);
  cairo_line_to(cr, ix + iw / 2, iy);
  SetColour(cr, {1.0, 0.95, 0.85}, 0.55);
  cairo_stroke(cr);
  cairo_move_to(cr, ix + iw / 2, iy);
  cairo_line_to(cr, ix + iw, iy + ih / 2);
  SetColour(cr, {1.0, 0.93, 0.80}, 0.28);
  cairo_stroke(cr);
  cairo_move_to(cr, ix + iw, iy + ih / 2);
  cairo_line_to(cr, ix + iw / 2, iy + ih);
  cairo_line_to(cr, ix, iy + ih / 2);
  SetColour(cr, style::Shade, 0.30);
  cairo_stroke(cr);

  // A fine dark rim around the whole slab keeps it crisp on any ground.
  cairo_move_to(cr, cx, y + 0.5);
  // The half-pixel offsets keep the one-pixel rim within the slab's box at its corners instead of
  // letting half of it fall outside.
  cairo_line_to(cr, x + w - 0.5, cy);
  cairo_line_to(cr, x + w - 0.5, cy + edge);
  cairo_line_to(cr, cx, y + h + edge - 0.5);
  cairo_line_to(cr, x + 0.5, cy + edge);
  cairo_line_to(cr, x + 0.5, cy);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.45);
  cairo_stroke(cr);
  // The edge between face and sides.
  cairo_move_to(cr, x + 0.8, cy);
  cairo_line_to(cr, cx, y + h);
  cairo_line_to(cr, x + w - 0.8, cy);
  SetColour(cr, style::Shade, 0.25);
  cairo_stroke(cr);
}

void DrawRuneLine(cairo_t* cr, double x0, double y0, double x1, double y1, const TColour& stone, bool hotEnd) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto stroke = [&](double width, const TColour& c, double alpha) {
    // Each stroke clears the path, so every layer has to lay the line again.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    SetColour(cr, c, alpha);
    cairo_stroke(cr);
  };
  stroke(5.0, stone.Scaled(0.42), 0.9);  // the carved groove
  // The layers go from wide and faint to narrow and bright; in another order the wide ones would
  // veil the core.
  stroke(7.5, style::RuneHalo, 0.16);
  stroke(4.6, style::RuneHalo, 0.35);
  stroke(2.4, style::RuneCore, 0.95);
  stroke(1.0, style::RuneHot, 1.0);
  if (hotEnd) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(x1, y1, 0, x1, y1, 8.5);
    cairo_pattern_add_color_stop_rgba(glow, 0, style::RuneHot.R, style::RuneHot.G, style::RuneHot.B, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, style::RuneCore.R, style::RuneCore.G, style::RuneCore.B, 0.75);
    cairo_pattern_add_color_stop_rgba(glow, 1, style::RuneHalo.R, style::RuneHalo.G, style::RuneHalo.B, 0.0);
    // The circle ends where the last stop reaches zero alpha, so no edge shows.
    cairo_arc(cr, x1, y1, 8.5, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
}

void DrawRuneKnot(cairo_t* cr, double x, double y, double radius) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius * 2.4);
  cairo_pattern_add_color_stop_rgba(glow, 0, style::RuneCore.R, style::RuneCore.G, style::RuneCore.B, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 1, style::RuneHalo.R, style::RuneHalo.G, style::RuneHalo.B, 0.0);
  // The glow reaches 2.4 times the radius, 7.2 pixels for a radius of 3, and is painted first so
  // that the bright dot stays crisp on top.
  cairo_arc(cr, x, y, radius * 2.4, 0, 2 * M_PI);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  SetColour(cr, style::RuneHot);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::RuneHalo, 0.9);
  cairo_stroke(cr);
}

void DrawDullRune(cairo_t* cr, double x, double y, const TColour& stone) {
  // A carved ring with a dot: the rune of a piece without lines, cut but not lit.
  cairo_set_line_width(cr, 1.8);
  // The pale ring sits 0.6 pixels to the lower right and is drawn first. The dark ring then covers
  // all but a thin crescent, which looks like the lit far wall of a cut.
  cairo_arc(cr, x + 0.6, y + 0.6, 5.0, 0, 2 * M_PI);
  SetColour(cr, {1.0, 0.95, 0.85}, 0.35);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, 5.0, 0, 2 * M_PI);
  SetColour(cr, stone.Scaled(0.45), 0.9);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
  SetColour(cr, stone.Scaled(0.45), 0.9);
  cairo_fill(cr);
}

}  // namespace forge
