// art_particles.cpp: particle pictures and cursors, drawn with Cairo.
#include "tools/forge/art_particles.h"

#include <cmath>

#include "tools/forge/art_canvas.h"
#include "tools/forge/art_style.h"

namespace forge {

namespace {

// A radial glow: full at the centre, gone at `radius`.
bf::TPicture SoftDisc(int size, double core) {
  TCanvas canvas(size, size);
  cairo_t* cr = canvas.Cr();
  const double c = size / 2.0;
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  // The core is the fraction of the radius at which alpha is still 0.75, so it must lie between 0
  // and 1, and a larger one gives a flatter disc. At size 16 and core 0.25, alpha falls to 0.75 at
  // 2 pixels and to nothing at 8.
  cairo_pattern_add_color_stop_rgba(p, core, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_arc(cr, c, c, c, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only ours; leaving it out
  // would leak the pattern.
  cairo_pattern_destroy(p);
  return canvas.Picture();
}

bf::TPicture Glint() {
  TCanvas canvas(24, 24);
  cairo_t* cr = canvas.Cr();
  const double c = 12;
  // Four thin rays over a small glow.
  cairo_move_to(cr, c, 0);
  // Both control points sit together near the centre, which pulls the edge inwards between two ray
  // tips. Halfway along, this curve passes through (14.4, 9.6), only 2.4 pixels from the centre on
  // each axis, and that keeps the rays thin.
  cairo_curve_to(cr, c + 1.2, c - 1.2, c + 1.2, c - 1.2, 24, c);
  cairo_curve_to(cr, c + 1.2, c + 1.2, c + 1.2, c + 1.2, c, 24);
  cairo_curve_to(cr, c - 1.2, c + 1.2, c - 1.2, c + 1.2, 0, c);
  cairo_curve_to(cr, c - 1.2, c - 1.2, c - 1.2, c - 1.2, c, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  // Painted after the rays, the glow brings the centre to full alpha, while the tips reach past
  // its 6 pixels to the picture's edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, 6);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_arc(cr, c, c, 6, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return canvas.Picture();
}

bf::TPicture Ring() {
  TCanvas canvas(32, 32);
  cairo_t* cr = canvas.Cr();
  // Strokes one circle three times, each narrower and stronger: widths 5, 3.4 and 1.8 with alpha
  // 0.25, 0.55 and 0.85. Where all three overlap, alpha builds up to about 0.95, so the ring
  // softens towards both rims. The widest reaches 15 pixels from the centre and stays inside the
  // picture.
  for (int k = 0; k < 3; ++k) {
    // The arc is laid anew on every pass because cairo_stroke clears the path.
    cairo_arc(cr, 16, 16, 12.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 5.0 - 1.6 * k);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25 + 0.3 * k);
    cairo_stroke(cr);
  }
  return canvas.Picture();
}

bf::TPicture Chip() {
  TCanvas canvas(12, 12);
  cairo_t* cr = canvas.Cr();
  cairo_move_to(cr, 2, 4);
  cairo_line_to(cr, 7, 1);
  cairo_line_to(cr, 11, 5);
  cairo_line_to(cr, 8, 11);
  cairo_line_to(cr, 3, 9);
  cairo_close_path(cr);
  SetColour(cr, style::PieceStone);
  // Keeps the outline so that the stroke below can trace it; a plain fill would drop the path.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, style::Shade, 0.6);
  cairo_stroke(cr);
  // A light line just inside the upper left edge, drawn after the dark rim so that the rim does
  // not cover it. It reuses the line width of 1 set above.
  cairo_move_to(cr, 3, 4.5);
  cairo_line_to(cr, 7, 2.2);
  SetColour(cr, style::WarmLight, 0.8);
  cairo_stroke(cr);
  return canvas.Picture();
}

bf::TPicture Drop() {
  TCanvas canvas(10, 14);
  cairo_t* cr = canvas.Cr();
  // The curves mirror each other about x = 5 and end where they began, so the shape needs no
  // explicit close.
  cairo_move_to(cr, 5, 0.5);
  cairo_curve_to(cr, 7, 5, 9.5, 7, 9.5, 9.5);
  cairo_curve_to(cr, 9.5, 12, 7.5, 13.5, 5, 13.5);
  cairo_curve_to(cr, 2.5, 13.5, 0.5, 12, 0.5, 9.5);
  cairo_curve_to(cr, 0.5, 7, 3, 5, 5, 0.5);
  // The inner circle lies up and left of the outer one, which puts the highlight off centre. The
  // drop's tip is 9 pixels from the outer centre, beyond its radius of 6, and takes the last
  // stop's colour because Cairo pads gradients by default.
  cairo_pattern_t* p = cairo_pattern_create_radial(3.5, 9, 0.5, 5, 9.5, 6);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.75, 0.85, 0.95, 0.85);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return canvas.Picture();
}

bf::TPicture Arrow() {
  TCanvas canvas(34, 40);
  cairo_t* cr = canvas.Cr();
  // The shaft and head are symmetrical about x = 17, with the tip pointing down at y = 38.
  cairo_move_to(cr, 11, 2);
  cairo_line_to(cr, 23, 2);
  cairo_line_to(cr, 23, 20);
  cairo_line_to(cr, 32, 20);
  cairo_line_to(cr, 17, 38);
  cairo_line_to(cr, 2, 20);
  cairo_line_to(cr, 11, 20);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 40);
  cairo_pattern_add_color_stop_rgb(p, 0, style::RuneHot.R, style::RuneHot.G, style::RuneHot.B);
  cairo_pattern_add_color_stop_rgb(p, 1, style::RuneHalo.R, style::RuneHalo.G, style::RuneHalo.B);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, style::Shade, 0.8);
  cairo_stroke(cr);
  return canvas.Picture();
}

// A pointer whose tip is the top-left pixel.
bf::TPicture Cursor(bool magic) {
  TCanvas canvas(30, 42);
  cairo_t* cr = canvas.Cr();
  if (magic) {
    // Drawn before the pointer so that it shines from behind. Its circle runs past the left and
    // top edges and is cut there, since the tip has to stay in the corner.
    cairo_pattern_t* glow = cairo_pattern_create_radial(8, 10, 0, 8, 10, 14);
    cairo_pattern_add_color_stop_rgba(glow, 0, style::RuneHalo.R, style::RuneHalo.G, style::RuneHalo.B, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, style::RuneHalo.R, style::RuneHalo.G, style::RuneHalo.B, 0);
    cairo_arc(cr, 8, 10, 14, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  // The half pixel puts the tip in the middle of the first pixel. Both cursors share this outline
  // and differ only in colour and glow, so the pointing spot is the same for both.
  cairo_move_to(cr, 0.5, 0.5);
  cairo_line_to(cr, 0.5, 30);
  cairo_line_to(cr, 7.5, 23.5);
  cairo_line_to(cr, 12.5, 35);
  cairo_line_to(cr, 17.5, 33);
  cairo_line_to(cr, 12.5, 21.5);
  cairo_line_to(cr, 21.5, 21.5);
  cairo_close_path(cr);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 18, 30);
  const TColour top = magic ? style::RuneHot : TColour{0.93, 0.87, 0.74};
  const TColour bottom = magic ? style::RuneHalo : TColour{0.62, 0.52, 0.40};
  cairo_pattern_add_color_stop_rgb(face, 0, top.R, top.G, top.B);
  cairo_pattern_add_color_stop_rgb(face, 1, bottom.R, bottom.G, bottom.B);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, style::Shade, 0.95);
  cairo_stroke(cr);
  return canvas.Picture();
}

// A gull far off, seen from below: two bowed wings meeting at a small body, in four wing beats
// side by side (18 x 12 px each), white with a grey rim so it reads on sky and on sea.
bf::TPicture Gull() {
  constexpr int W = 18, H = 12;
  TCanvas canvas(W * 4, H);
  cairo_t* cr = canvas.Cr();
  // Cairo's y grows downwards, so negative values raise the wing tips. The order up, middle, down,
  // middle lets the four frames repeat without a jump.
  const double lift[4] = {-3.5, -1, 2, -1};  // wing tips above or below the body
  for (int k = 0; k < 4; ++k) {
    // The centre of frame k: the second frame is centred on x = 27 and its wing tips lie at 19 and
    // 35.
    const double x = k * W + W / 2.0, y = 6.5;
    cairo_move_to(cr, x - 8, y + lift[k]);
    cairo_curve_to(cr, x - 5, y - 2.5 + lift[k] * 0.3, x - 2, y - 2, x, y + 1);
    cairo_curve_to(cr, x + 2, y - 2, x + 5, y - 2.5 + lift[k] * 0.3, x + 8, y + lift[k]);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.6);
    cairo_set_source_rgba(cr, 0.35, 0.38, 0.42, 0.8);
    // The path is kept for the narrower white stroke on top, which leaves (2.6 - 1.4) / 2 = 0.6
    // pixels of grey on either side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
  }
  return canvas.Picture();
}

// A firefly's light: a small hot core in a wide faint halo, so a swarm glows without blotting.
bf::TPicture Firefly() {
  TCanvas canvas(14, 14);
  cairo_t* cr = canvas.Cr();
  cairo_pattern_t* p = cairo_pattern_create_radial(7, 7, 0, 7, 7, 7);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  // On a radius of 7, alpha is 0.9 at about 1.3 pixels and 0.3 at about 2.5, then fades slowly to
  // nothing at the edge.
  cairo_pattern_add_color_stop_rgba(p, 0.18, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_arc(cr, 7, 7, 7, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return canvas.Picture();
}

}  // namespace

// The first three differ only in the size and core given to SoftDisc: the petal keeps alpha at
// 0.75 or more over 3 of its 5 pixels of radius, the spark over 2 of its 8.
std::vector<TParticlePicture> DrawParticlePictures() {
  std::vector<TParticlePicture> out;
  out.push_back({"FxSpark", SoftDisc(16, 0.25)});
  out.push_back({"FxMote", SoftDisc(8, 0.4)});
  out.push_back({"FxPetal", SoftDisc(10, 0.6)});
  out.push_back({"FxGlint", Glint()});
  out.push_back({"FxRing", Ring()});
  out.push_back({"FxChip", Chip()});
  out.push_back({"FxDrop", Drop()});
  out.push_back({"FxGull", Gull()});
  out.push_back({"FxFirefly", Firefly()});
  out.push_back({"FxArrow", Arrow()});
  out.push_back({"Cursor", Cursor(false)});
  out.push_back({"CursorMagic", Cursor(true)});
  return out;
}

}  // namespace forge
