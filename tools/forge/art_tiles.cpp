// art_tiles.cpp: plates, blocks, pieces, their colour marks, the star and the bomb.
#include <algorithm>
#include <bit>
#include <cmath>

#include "tools/forge/art.h"
#include "tools/forge/art_style.h"

namespace forge {

namespace {

// Border midpoints of a 54 x 46 rhombus at (x, y), indexed by border number - 1.
void BorderMidpoint(double x, double y, int border, double& mx, double& my) {
  // Borders run clockwise from the upper right: 1 upper right, 2 lower right, 3 lower left, 4
  // upper left. The midpoints lie at quarters of the box, so border 1 of a part at (0, 0) gives
  // (40.5, 11.5). The border number must be 1 to 4, as it is used as an index unchecked.
  static constexpr double Dx[4] = {40.5, 40.5, 13.5, 13.5};
  static constexpr double Dy[4] = {11.5, 34.5, 34.5, 11.5};
  mx = x + Dx[border - 1];
  my = y + Dy[border - 1];
}

// The rune lines of one part: from the centre to each border with a line; `outer` says which of
// those borders lie on the outside of the piece (they glow where they end).
void DrawPartRunes(cairo_t* cr, double x, double y, TBorderSet lines, TBorderSet outer, const TColour& stone) {
  const double cx = x + 27, cy = y + 23;
  if (lines == 0) {
    DrawDullRune(cr, cx, cy, stone);
    return;
  }
  // Bit b - 1 stands for border b: a set of 5 draws lines to borders 1 and 3. The same bit in
  // outer decides whether the line ends in a glow.
  for (int b = 1; b <= 4; ++b)
    if (lines & (1u << (b - 1))) {
      double mx, my;
      BorderMidpoint(x, y, b, mx, my);
      DrawRuneLine(cr, cx, cy, mx, my, stone, (outer & (1u << (b - 1))) != 0);
    }
  // Drawn last to cover the place where the lines meet. Exactly two lines get the small knot; one,
  // three or four get the larger.
  DrawRuneKnot(cr, cx, cy, std::popcount(lines) == 2 ? 2.2 : 3.0);
}

// Soft light or shade around a rhombus: alpha falls off with the distance outside it.
bf::TPicture RhombusHalo(int width, int height, double w, double h, const TColour& colour, double peak, double reach) {
  bf::TPicture picture = bf::MakePicture(width, height, true, 0);
  const double cx = width / 2.0, cy = height / 2.0;
  PaintPixels(picture, [&](int x, int y, TColour& c, double& alpha) {
    // The sum of the scaled distances is 1 on the rhombus, less inside and more outside. Adding
    // 0.5 measures from the pixel's centre.
    const double u = std::abs(x + 0.5 - cx) / (w / 2) + std::abs(y + 0.5 - cy) / (h / 2);  // 1 on the rhombus
    const double outside = (u - 1.0) * (w / 2) * 0.8;  // roughly pixels outside
    // Inside the rhombus the distance is negative and the clamp gives 1, so the whole inner area
    // has the peak alpha; from reach outwards it is 0.
    const double t = std::clamp(1.0 - outside / reach, 0.0, 1.0);
    c = colour;
    // The smooth step flattens the fall-off at both ends, so no visible ring marks its start or
    // end. Halfway, at t = 0.5, alpha is exactly half the peak.
    alpha = peak * t * t * (3 - 2 * t);
  });
  return picture;
}

// DrawBlock uses its argument directly as the index here, so reordering the rows changes the
// colour of existing blocks.
const TColour BlockPalette[BlockPaletteSize] = {
    {0.86, 0.76, 0.56},  // 0 sand
    {0.92, 0.90, 0.85},  // 1 chalk
    {0.60, 0.60, 0.60},  // 2 grey stone
    {0.33, 0.35, 0.39},  // 3 slate
    {0.74, 0.36, 0.24},  // 4 terracotta
    {0.90, 0.70, 0.25},  // 5 ochre
    {0.42, 0.60, 0.30},  // 6 moss
    {0.22, 0.58, 0.58},  // 7 sea teal
    {0.17, 0.28, 0.56},  // 8 deep blue
    {0.48, 0.70, 0.88},  // 9 sky
    {0.58, 0.40, 0.24},  // a driftwood
    {0.34, 0.23, 0.16},  // b dark wood
    {0.93, 0.55, 0.52},  // c coral
    {0.62, 0.52, 0.76},  // d heather
    {0.18, 0.17, 0.17},  // e basalt
    {0.98, 0.84, 0.36},  // f gold
};

}  // namespace

bf::TPicture DrawPlate() {
  TCanvas canvas(54, 52);
  cairo_t* cr = canvas.Cr();
  DrawSlab(cr, 0, 0, 54, 46, 6, style::PlateStone);
  // A carved inner border makes the empty plate read as a socket for a piece.
  RhombusPath(cr, 9.5, 8, 35, 30);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, style::Shade, 0.28);
  cairo_stroke(cr);
  // The pale copy, one pixel right and down of the dark one, makes the line look cut into the
  // stone.
  RhombusPath(cr, 10.5, 9, 35, 30);
  SetColour(cr, {1.0, 0.94, 0.82}, 0.16);
  cairo_stroke(cr);
  canvas.Grain(0.10, 11);
  return canvas.Picture();
}

// Has the same 54 x 52 size as DrawPlate, so the detail lines up when laid over a plate at the
// same origin. Kind 0 is lichen and every other value gives the crack. The clip keeps the marks
// inside the top face.
bf::TPicture DrawPlateDetail(int kind) {
  TCanvas canvas(54, 52);
  cairo_t* cr = canvas.Cr();
  RhombusPath(cr, 2, 2, 50, 42);
  cairo_clip(cr);
  if (kind == 0) {
    // Lichen: a few soft green-gold specks near the left corner.
    const double specks[][3] = {{12, 22, 2.6}, {15, 26, 1.8}, {17, 20, 1.4}, {10, 25, 1.2}, {38, 30, 1.5}, {41, 27, 1.0}};
    // The first four specks cluster at the left, while the last two lie right of the centre.
    for (const auto& s : specks) {
      cairo_arc(cr, s[0], s[1], s[2], 0, 2 * M_PI);
      SetColour(cr, {0.62, 0.66, 0.36}, 0.55);
      cairo_fill(cr);
    }
  } else {
    // A hairline crack from the top edge towards the centre.
    cairo_move_to(cr, 31, 3);
    cairo_line_to(cr, 29, 9);
    cairo_line_to(cr, 32, 14);
    cairo_line_to(cr, 28, 21);
    cairo_line_to(cr, 30, 25);
    cairo_set_line_width(cr, 0.9);
    SetColour(cr, style::Shade, 0.38);
    cairo_stroke(cr);
    // The branch leaves the main crack at its third point and keeps the colour set above; only the
    // width changes.
    cairo_move_to(cr, 32, 14);
    cairo_line_to(cr, 37, 17);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  return canvas.Picture();
}

// The canvas leaves 8 pixels at the sides and 9 above and below the rhombus for the fading light.
bf::TPicture DrawPlateGlow() { return RhombusHalo(70, 68, 54, 50, {1.0, 0.88, 0.62}, 0.78, 9.0); }

// A wider margin than the plate glow's, 12 and 13 pixels, makes room for the longer fall-off of
// 14.
bf::TPicture DrawShadow() { return RhombusHalo(78, 74, 54, 48, {0.05, 0.04, 0.03}, 0.50, 14.0); }

bf::TPicture DrawGuideLight() {
  TCanvas canvas(54, 46);
  cairo_t* cr = canvas.Cr();
  RhombusPath(cr, 0, 0, 54, 46);
  cairo_clip(cr);
  // Light pouring in across the NE border, towards the centre.
  cairo_pattern_t* glow = cairo_pattern_create_radial(40.5, 11.5, 0, 40.5, 11.5, 22);
  cairo_pattern_add_color_stop_rgba(glow, 0, style::RuneHot.R, style::RuneHot.G, style::RuneHot.B, 0.95);
  cairo_pattern_add_color_stop_rgba(glow, 0.3, style::RuneCore.R, style::RuneCore.G, style::RuneCore.B, 0.6);
  cairo_pattern_add_color_stop_rgba(glow, 1, style::RuneHalo.R, style::RuneHalo.G, style::RuneHalo.B, 0.0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_move_to(cr, 40.5, 11.5);
  // This point lies on the straight line to the centre (27, 23): 9.5 pixels left calls for 9.5 *
  // 11.5 / 13.5, about 8.1, down. The streak therefore covers the outer 70 percent of a rune
  // line's course.
  cairo_line_to(cr, 31, 19.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, style::RuneHot, 0.8);
  cairo_stroke(cr);
  return canvas.Picture();
}

bf::TPicture DrawBlock(int paletteIndex) {
  const TColour base = BlockPalette[paletteIndex];
  TCanvas canvas(54, 71);
  cairo_t* cr = canvas.Cr();
  // The face of 46 and the edge of 25 fill the canvas height of 71 exactly.
  DrawSlab(cr, 0, 0, 54, 46, 25, base);
  // Mortar lines across the side faces make each block read as laid stone.
  cairo_set_line_width(cr, 0.8);
  SetColour(cr, style::Shade, 0.22);
  // 12.5 is half the edge of 25, so the line follows the lower edges of the face halfway down the
  // sides. Further courses can be added to the list.
  for (double d : {12.5}) {
    cairo_move_to(cr, 0.5, 23 + d);
    cairo_line_to(cr, 27, 46 + d);
    cairo_line_to(cr, 53.5, 23 + d);
    cairo_stroke(cr);
  }
  canvas.Grain(0.08, 31 + paletteIndex);
  return canvas.Picture();
}

namespace {

// Shared by DrawPiece and DrawPieceRunes, so the runes alone match those on the stone. The clip
// stops the glow at the face, and the restore lifts it again. All lines of a single piece end on
// its outside, hence the same set twice.
void PaintPieceRunes(cairo_t* cr, TBorderSet lines) {
  cairo_save(cr);
  RhombusPath(cr, 0.8, 0.7, 52.4, 44.6);
  cairo_clip(cr);
  DrawPartRunes(cr, 0, 0, lines, lines, style::PieceStone);
  cairo_restore(cr);
}

void PaintBigPieceRunes(cairo_t* cr, const TComplexType& type) {
  // Origins of the parts in the order top, left, right, bottom, each a 54 x 46 rhombus within the
  // 108 x 92 face. The last one, at (27, 46), has its centre at (54, 69).
  static constexpr double PartX[4] = {27, 0, 54, 27}, PartY[4] = {0, 23, 23, 46};
  cairo_save(cr);
  RhombusPath(cr, 0.8, 0.7, 106.4, 90.6);
  cairo_clip(cr);
  // Borders towards sibling parts are masked out of the outer set, so lines that continue into a
  // neighbour do not flare inside the piece.
  for (int p = 0; p < PartsPerBigPiece; ++p)
    DrawPartRunes(cr, PartX[p], PartY[p], type.Parts[p], type.Parts[p] & ~SiblingBorders(p), style::PieceStone);
  cairo_restore(cr);
}

}  // namespace

bf::TPicture DrawPiece(TBorderSet lines) {
  TCanvas canvas(54, 50);
  DrawSlab(canvas.Cr(), 0, 0, 54, 46, 4, style::PieceStone);
  // The grain is applied before the runes so that it roughens the stone and not the light.
  canvas.Grain(0.09, 21);
  PaintPieceRunes(canvas.Cr(), lines);
  return canvas.Picture();
}

bf::TPicture DrawPieceRunes(TBorderSet lines) {
  TCanvas canvas(54, 50);
  PaintPieceRunes(canvas.Cr(), lines);
  return canvas.Picture();
}

bf::TPicture DrawBigPiece(const TComplexType& type) {
  TCanvas canvas(108, 96);
  cairo_t* cr = canvas.Cr();
  DrawSlab(cr, 0, 0, 108, 92, 4, style::PieceStone);
  canvas.Grain(0.09, 22);
  cairo_save(cr);
  RhombusPath(cr, 0.8, 0.7, 106.4, 90.6);
  cairo_clip(cr);
  // Seams between the four parts.
  cairo_set_line_width(cr, 1.0);
  // The seams join the midpoints of opposite edges, a quarter of the size in from the corners, and
  // cross at the centre (54, 46).
  cairo_move_to(cr, 27, 23);
  cairo_line_to(cr, 81, 69);
  cairo_move_to(cr, 81, 23);
  cairo_line_to(cr, 27, 69);
  SetColour(cr, style::Shade, 0.35);
  cairo_stroke(cr);
  cairo_move_to(cr, 27.8, 23.8);
  cairo_line_to(cr, 81.8, 69.8);
  cairo_move_to(cr, 81.8, 23.8);
  cairo_line_to(cr, 27.8, 69.8);
  SetColour(cr, {1.0, 0.95, 0.85}, 0.18);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Painted over the seams, so that lines crossing from part to part stay unbroken.
  PaintBigPieceRunes(cr, type);
  return canvas.Picture();
}

bf::TPicture DrawBigPieceRunes(const TComplexType& type) {
  TCanvas canvas(108, 96);
  PaintBigPieceRunes(canvas.Cr(), type);
  return canvas.Picture();
}

bf::TPicture DrawColourMark(int colour, bool big) {
  const int w = big ? 108 : 54, h = big ? 96 : 50;
  TCanvas canvas(w, h);
  cairo_t* cr = canvas.Cr();
  const double cx = w / 2.0;
  // The marks mirror each other about the middle of the face, leaving out the edge below it: 8.5
  // and 46 - 8.5 = 37.5, or 9 and 92 - 9 = 83.
  const double ys[2] = {big ? 9.0 : 8.5, big ? 83.0 : 37.5};
  for (double y : ys) {
    // Colour 1 gets a dot and any other value a triangle, so the marks differ by shape and not by
    // hue.
    if (colour == 1) {
      cairo_arc(cr, cx, y, 3.6, 0, 2 * M_PI);
    } else {
      cairo_move_to(cr, cx, y - 4.2);
      cairo_line_to(cr, cx + 4.4, y + 3.2);
      cairo_line_to(cr, cx - 4.4, y + 3.2);
      cairo_close_path(cr);
    }
    SetColour(cr, {1.0, 1.0, 0.96});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, style::Shade, 0.85);
    cairo_stroke(cr);
  }
  return canvas.Picture();
}

bf::TPicture DrawStarPiece() {
  TCanvas canvas(54, 50);
  cairo_t* cr = canvas.Cr();
  DrawSlab(cr, 0, 0, 54, 46, 4, style::PieceStone);
  canvas.Grain(0.09, 23);
  const double cx = 27, cy = 23;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 20);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.95, 0.7, 0.85);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.75, 0.3, 0.0);
  // Filling a rhombus instead of a circle matters: the slanted edges are about 17.5 pixels from
  // the centre, nearer than the glow's radius of 20, and the light would spill over the sides.
  RhombusPath(cr, 1, 1, 52, 44);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? 13.0 : 5.4;
    const double a = -M_PI / 2 + k * M_PI / 5;
    // The factors widen and flatten the star to suit the squat rhombus; its top point lies at 23 -
    // 13 * 0.92, about 11.
    const double x = cx + r * std::cos(a) * 1.05, y = cy + r * std::sin(a) * 0.92;
    if (k == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  SetColour(cr, {1.0, 0.97, 0.82});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.3);
  SetColour(cr, {0.75, 0.45, 0.10}, 0.9);
  cairo_stroke(cr);
  return canvas.Picture();
}

bf::TPicture DrawBomb() {
  TCanvas canvas(50, 40);
  cairo_t* cr = canvas.Cr();
  const double cx = 22, cy = 24, r = 14.5;
  // The inner circle sits up and to the left of the centre, which places the highlight there and
  // makes the disc look round.
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - 5, cy - 6, 1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(body, 0, 0.55, 0.52, 0.50);
  cairo_pattern_add_color_stop_rgb(body, 0.5, 0.25, 0.24, 0.24);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.08, 0.07, 0.07);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // A rune band round the bomb, glowing like the pieces' lines.
  cairo_save(cr);
  // The fill above used up the circle, so it is laid again as a clip that ends the band at the
  // bomb's outline.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_move_to(cr, cx - r, cy + 2);
  cairo_curve_to(cr, cx - 5, cy + 8, cx + 5, cy + 8, cx + r, cy + 2);
  cairo_set_line_width(cr, 2.2);
  SetColour(cr, style::RuneCore, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Neck and fuse with a warm spark.
  cairo_rectangle(cr, cx + 6, cy - r - 1, 6, 5);
  SetColour(cr, {0.35, 0.32, 0.30});
  cairo_fill(cr);
  cairo_move_to(cr, cx + 9, cy - r - 1);
  cairo_curve_to(cr, cx + 11, cy - r - 7, cx + 17, cy - r - 4, cx + 19, cy - r - 8);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, {0.72, 0.60, 0.40});
  cairo_stroke(cr);
  // Centred on the end point of the fuse; moving one means moving the other.
  cairo_pattern_t* spark = cairo_pattern_create_radial(cx + 19, cy - r - 8, 0, cx + 19, cy - r - 8, 6);
  cairo_pattern_add_color_stop_rgba(spark, 0, 1.0, 1.0, 0.85, 1.0);
  cairo_pattern_add_color_stop_rgba(spark, 0.4, 1.0, 0.75, 0.25, 0.8);
  cairo_pattern_add_color_stop_rgba(spark, 1, 1.0, 0.4, 0.1, 0.0);
  cairo_arc(cr, cx + 19, cy - r - 8, 6, 0, 2 * M_PI);
  cairo_set_source(cr, spark);
  cairo_fill(cr);
  cairo_pattern_destroy(spark);
  return canvas.Picture();
}

}  // namespace forge
