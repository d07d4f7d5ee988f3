// art_play.cpp: the stack rack, the drop section, the frame and the countdown bar.
#include <cmath>

#include "game/play_layout.h"
#include "tools/forge/art.h"
#include "tools/forge/art_style.h"

namespace forge {

namespace {

// Each public function draws one picture from scratch: it opens a TCanvas of the final size, lays
// cairo shapes over each other from back to front and returns canvas.Picture(). The stone pictures
// end with Grain, so the texture lies over what was drawn before it; the two countdown pictures do
// without. Slot positions, the side bars' size and the gauge's size come from the game's layout,
// while the rack's outline and the well are fixed numbers. The functions share only constants and
// small helpers, so no call depends on another.
const TColour RackStone{0.40, 0.37, 0.34};
const TColour FrameStone{0.42, 0.38, 0.33};

// Slot k of the stack in screen pixels: pairs of slots climb to the upper right.
void SlotPosition(int k, double& x, double& y) {
  // Asking the game's own layout keeps the sockets under the places where it puts the pieces.
  const bf::TPoint p = bf::SteckSlotPosition(k);
  x = p.X;
  y = p.Y;
}

// Only adds a closed path; the caller sets the colour and fills. The array must hold at least n
// points, and n must be at least 1 because p[0] is read before the loop.
void Polygon(cairo_t* cr, const double (*p)[2], int n) {
  cairo_move_to(cr, p[0][0], p[0][1]);
  for (int k = 1; k < n; ++k) cairo_line_to(cr, p[k][0], p[k][1]);
  cairo_close_path(cr);
}

}  // namespace

bf::TPicture DrawStack() {
  TCanvas canvas(340, 416);
  cairo_t* cr = canvas.Cr();
  // From here on the drawing uses screen coordinates, so layout positions can be used without
  // converting them.
  cairo_translate(cr, -bf::SteckPictureAt.X, -bf::SteckPictureAt.Y);
  // The rack: a long rhombic slab under the sixteen slots, with a raised rim and real depth.
  const double m = 9;
  // The margin m widens the rhombus by 9 px up and down and by 9 * 1.17 = 10.53 px sideways, so
  // the left corner lies at x = 478.47.
  const double outline[][2] = {{489 - m * 1.17, 538}, {733, 340 - m}, {791 + m * 1.17, 388}, {547, 586 + m}};
  const double depth = 14;
  const double sides[][2] = {{outline[0][0], outline[0][1]}, {outline[3][0], outline[3][1]}, {outline[2][0], outline[2][1]},
                             {outline[2][0], outline[2][1] + depth}, {outline[3][0], outline[3][1] + depth},
                             {outline[0][0], outline[0][1] + depth}};
  // The side walls go first: they share the slab's two lower edges, and the top face painted
  // afterwards gives those edges a clean border.
  Polygon(cr, sides, 6);
  SetColour(cr, RackStone.Scaled(0.55));
  cairo_fill(cr);
  Polygon(cr, outline, 4);
  cairo_pattern_t* light = cairo_pattern_create_linear(480, 340, 780, 600);
  cairo_pattern_add_color_stop_rgb(light, 0, RackStone.R * 1.2, RackStone.G * 1.17, RackStone.B * 1.1);
  cairo_pattern_add_color_stop_rgb(light, 1, RackStone.R * 0.8, RackStone.G * 0.8, RackStone.B * 0.8);
  cairo_set_source(cr, light);
  // Keeps the path, because the rim stroke below follows the same outline.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(light);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, style::Shade, 0.6);
  cairo_stroke(cr);
  // Sockets: a recessed rhombus under every slot, a rune dot marks the first one.
  for (int k = 0; k < 16; ++k) {
    double x, y;
    SlotPosition(k, x, y);
    RhombusPath(cr, x + 1, y + 5, 52, 44);
    SetColour(cr, RackStone.Scaled(0.6));
    cairo_fill(cr);
    RhombusPath(cr, x + 1, y + 5, 52, 44);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, style::Shade, 0.55);
    cairo_stroke(cr);
    // A light line along the two lower edges, from the right corner over the bottom to the left
    // one, makes the socket look sunk in.
    cairo_move_to(cr, x + 27 + 26 * 0.98, y + 27.5);
    cairo_line_to(cr, x + 27, y + 49);
    cairo_line_to(cr, x + 2, y + 27.5);
    SetColour(cr, {1.0, 0.93, 0.80}, 0.22);
    cairo_stroke(cr);
  }
  // Slot 14 fills the stack: its socket carries a warning rune.
  double wx, wy;
  SlotPosition(14, wx, wy);
  Glow(cr, wx + 27, wy + 27, 9, {1.0, 0.45, 0.2}, 0.55);
  canvas.Grain(0.10, 41);
  return canvas.Picture();
}

bf::TPicture DrawDropSection() {
  TCanvas canvas(124, 100);
  cairo_t* cr = canvas.Cr();
  const double cx = 61, cy = 50;
  // A round stone well whose dark water swallows thrown pieces.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 6);
  cairo_scale(cr, 1.0, 0.72);
  cairo_arc(cr, 0, 0, 56, 0, 2 * M_PI);
  // Cairo fixes path points as they are added, so the ellipse survives the restore, while colours
  // and gradients set later work in unscaled pixels. The shadow's lowest point is 56 + 56 * 0.72 =
  // 96.3, inside the 100 px canvas.
  cairo_restore(cr);
  SetColour(cr, FrameStone.Scaled(0.5));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.72);
  cairo_arc(cr, 0, 0, 56, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* rim = cairo_pattern_create_linear(cx - 50, cy - 40, cx + 50, cy + 40);
  cairo_pattern_add_color_stop_rgb(rim, 0, 0.66, 0.60, 0.52);
  cairo_pattern_add_color_stop_rgb(rim, 1, 0.34, 0.31, 0.28);
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.72);
  cairo_arc(cr, 0, 0, 40, 0, 2 * M_PI);
  cairo_restore(cr);
  // This gradient is round although the water is an ellipse. Above and below the centre the water
  // ends at 28.8 px, about 0.71 of the way along, so the palest colour shows only towards the left
  // and right ends.
  cairo_pattern_t* water = cairo_pattern_create_radial(cx, cy, 2, cx, cy, 40);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.02, 0.05, 0.09);
  cairo_pattern_add_color_stop_rgb(water, 0.8, 0.07, 0.20, 0.27);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.20, 0.45, 0.50);
  cairo_set_source(cr, water);
  cairo_fill(cr);
  cairo_pattern_destroy(water);
  // Rune marks around the rim.
  for (int k = 0; k < 8; ++k) {
    // The offset of an eighth of pi keeps the marks off the axes: the first sits at 22.5 degrees.
    // Radius 48 is midway between the water's 40 and the rim's 56.
    const double a = k * M_PI / 4 + M_PI / 8;
    const double x = cx + 48 * std::cos(a), y = cy + 48 * 0.72 * std::sin(a);
    cairo_arc(cr, x, y, 2.0, 0, 2 * M_PI);
    SetColour(cr, style::RuneCore, 0.85);
    cairo_fill(cr);
    Glow(cr, x, y, 5, style::RuneHalo, 0.5);
  }
  canvas.Grain(0.10, 51);
  return canvas.Picture();
}

bf::TPicture DrawFrameBar(int width, int height, bool top) {
  TCanvas canvas(width, height);
  cairo_t* cr = canvas.Cr();
  cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(light, 0, FrameStone.R * 1.25, FrameStone.G * 1.22, FrameStone.B * 1.15);
  cairo_pattern_add_color_stop_rgb(light, 1, FrameStone.R * 0.75, FrameStone.G * 0.75, FrameStone.B * 0.75);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);
  if (top) {
    // A carved groove with a chain of small runes along the bar.
    cairo_set_line_width(cr, 1.0);
    // A 1 px line centred on a half pixel covers exactly one row. The dark row here and the light
    // one directly below it read as a groove.
    cairo_move_to(cr, 0, height - 4.5);
    cairo_line_to(cr, width, height - 4.5);
    SetColour(cr, style::Shade, 0.45);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, height - 3.5);
    cairo_line_to(cr, width, height - 3.5);
    SetColour(cr, {1.0, 0.93, 0.8}, 0.25);
    cairo_stroke(cr);
    for (int x = 20; x < width; x += 40) {
      RhombusPath(cr, x - 4, 5, 8, 7);
      SetColour(cr, style::Shade, 0.3);
      cairo_fill(cr);
    }
  }
  // The dark line marks the edge facing the play field: the last row of the top bar, the first row
  // of the bottom bar.
  cairo_move_to(cr, 0, top ? height - 0.5 : 0.5);
  cairo_line_to(cr, width, top ? height - 0.5 : 0.5);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.7);
  cairo_stroke(cr);
  canvas.Grain(0.08, top ? 61 : 62);
  return canvas.Picture();
}

bf::TPicture DrawFrameSide(bool left) {
  // From below the top bar to the bottom bar.
  const int w = bf::FrameBorder, h = bf::ScreenHeight - bf::FrameTopBar - bf::FrameBorder;
  TCanvas canvas(w, h);
  cairo_t* cr = canvas.Cr();
  cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, w, 0);
  // Both sides darken to the right, and the left one is lighter throughout, as if lit from the
  // left.
  const double a = left ? 1.2 : 0.9, b = left ? 0.8 : 0.65;
  cairo_pattern_add_color_stop_rgb(light, 0, FrameStone.R * a, FrameStone.G * a, FrameStone.B * a);
  cairo_pattern_add_color_stop_rgb(light, 1, FrameStone.R * b, FrameStone.G * b, FrameStone.B * b);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);
  cairo_move_to(cr, left ? 4.5 : 0.5, 0);
  cairo_line_to(cr, left ? w - 0.5 : 0.5, h);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.7);
  cairo_stroke(cr);
  canvas.Grain(0.08, left ? 63 : 64);
  return canvas.Picture();
}

bf::TPicture DrawProgressBack() {
  // The gauge fills the countdown bar's area.
  const int w = bf::CountdownBarArea.Right - bf::CountdownBarArea.Left;
  const int h = bf::CountdownBarArea.Bottom - bf::CountdownBarArea.Top;
  TCanvas canvas(w, h);
  cairo_t* cr = canvas.Cr();
  // The half pixel inset keeps the whole 1 px border inside the picture.
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  SetColour(cr, {0.10, 0.09, 0.08}, 0.75);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, {0.70, 0.63, 0.52});
  cairo_stroke(cr);
  return canvas.Picture();
}

bf::TPicture DrawProgressSegment(bool red) {
  TCanvas canvas(11, 6);
  cairo_t* cr = canvas.Cr();
  const TColour c = red ? TColour{1.0, 0.30, 0.20} : TColour{0.35, 0.95, 0.55};
  // The body covers x 2 to 9 and y 1 to 5, leaving a margin in the picture that separates
  // neighbouring segments.
  cairo_rectangle(cr, 2, 1, 7, 4);
  SetColour(cr, c);
  cairo_fill(cr);
  cairo_rectangle(cr, 2, 1, 7, 1.3);
  SetColour(cr, {1, 1, 1}, 0.55);
  cairo_fill(cr);
  return canvas.Picture();
}

}  // namespace forge
