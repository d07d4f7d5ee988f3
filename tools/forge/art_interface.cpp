// art_interface.cpp: the widgets' pictures: frames, buttons, boxes, sliders, edits, bars, grids,
// thought bubbles, hint balloons and markers.
#include "tools/forge/art_interface.h"

#include <cmath>

#include "tools/forge/art_canvas.h"
#include "tools/forge/art_style.h"
#include "tools/forge/image_scripts.h"

namespace forge {

namespace {

const TColour FrameStone{0.45, 0.41, 0.36};
const TColour PanelTop{0.11, 0.18, 0.21};
const TColour PanelLow{0.06, 0.10, 0.12};
// Shared with the icon's plate, which draws its slab in the same style::PieceStone, so a change to
// that colour shows on the buttons, slider knob, check and radio rims and the icon alike.
const TColour Sandstone = style::PieceStone;
const TColour Parchment{0.95, 0.89, 0.76};
const TColour Ink{0.23, 0.16, 0.10};

// Appends to the path and paints nothing. Only the corners are given, clockwise from the top
// right: cairo_arc joins each arc to the point before it, which makes the right, bottom and left
// edges, and closing the path makes the top one. The new sub-path keeps a line from being drawn
// from wherever the path last ended. Whatever was in the path before stays there.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Fills the current path with a gradient and keeps the path, so that the caller can stroke the
// same outline next. A caller that doesn't stroke has to call cairo_new_path before it builds
// another shape, or the two are painted together. Cairo holds its own reference to the pattern
// while it is the source, so releasing it here is fine. Past either end of the gradient the end
// colour simply goes on.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const TColour& a, const TColour& b, double alpha = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, a.R, a.G, a.B, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, b.R, b.G, b.B, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// A raised bevel on a rounded rectangle: light along the top and left, shade along the bottom.
void Bevel(cairo_t* cr, double x, double y, double w, double h, double r, bool sunk) {
  cairo_set_line_width(cr, 1.4);
  RoundedRect(cr, x + 1.2, y + 1.2, w - 2.4, h - 2.4, r - 1);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x, y + h);
  // Raised: light of 0.55 at the top fades to nothing halfway down, then shade grows to 0.45 at
  // the bottom. Sunk: the light is off, the bottom keeps a shade of 0.1, and `lo` darkens the top
  // in a second stroke. The gradient runs straight down, so the left and right sides look the
  // same.
  const double hi = sunk ? 0.0 : 0.55, lo = sunk ? 0.5 : 0.0;
  cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.95, 0.85, hi);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1.0, 0.95, 0.85, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1, style::Shade.R, style::Shade.G, style::Shade.B, sunk ? 0.1 : 0.45);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  if (sunk) {
    // The outline is built again because cairo_stroke has cleared the path. This shade starts at
    // 0.5 and is gone after 40% of the height, as if the upper edge threw a shadow inwards.
    RoundedRect(cr, x + 1.2, y + 1.2, w - 2.4, h - 2.4, r - 1);
    cairo_pattern_t* s = cairo_pattern_create_linear(x, y, x, y + h * 0.4);
    cairo_pattern_add_color_stop_rgba(s, 0, style::Shade.R, style::Shade.G, style::Shade.B, lo);
    cairo_pattern_add_color_stop_rgba(s, 1, style::Shade.R, style::Shade.G, style::Shade.B, 0);
    cairo_set_source(cr, s);
    cairo_stroke(cr);
    cairo_pattern_destroy(s);
  }
}

// A recessed dark well: the ground of edits, grids and bars.
void Well(cairo_t* cr, double x, double y, double w, double h, double r) {
  // With whole-number arguments the half-pixel inset puts the 1 px outline on pixel centres, so it
  // fills one row or column instead of blurring over two.
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  // The dark end is at the top, the reverse of the window's panel, and that is what makes the well
  // look hollow.
  FillLinear(cr, x, y, x, y + h, PanelLow.Scaled(0.8), PanelTop);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.8);
  cairo_stroke(cr);
  // The lower rim catches the light.
  cairo_move_to(cr, x + r, y + h - 0.5);
  // This falls on the same row as the outline's lower edge, y + h - 0.5, so it has to come after
  // that stroke to show. It spans only the straight part between the rounded corners.
  cairo_line_to(cr, x + w - r, y + h - 0.5);
  SetColour(cr, {1.0, 0.92, 0.78}, 0.30);
  cairo_stroke(cr);
  // One row below the outline's upper edge: the shadow the rim casts into the well. Its stroke
  // also leaves the path empty for the caller.
  cairo_move_to(cr, x + r, y + 1.5);
  cairo_line_to(cr, x + w - r, y + 1.5);
  SetColour(cr, style::Shade, 0.55);
  cairo_stroke(cr);
}

// A rune line cut along a straight path, glowing faintly.
void RuneGroove(cairo_t* cr, double x0, double y0, double x1, double y1, double glow) {
  // The round cap stays set on the context after the return, so later strokes of the caller have
  // it too.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, 3.0);
  SetColour(cr, style::Shade, 0.5);
  cairo_stroke(cr);
  // The same segment again, since the first stroke cleared it. The light line is 1.2 wide over a
  // dark one of 3.0, which leaves 0.9 of shade on either side as the walls of the cut.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, style::RuneHalo, glow);
  cairo_stroke(cr);
}

// Both rhombs are placed half their own width and height up and left of (x, y), so they share that
// centre. For size 4 the outer one is 8 x 6.8 and the hot one inside it 3.6 x 3.04. The glow goes
// first, to lie beneath them.
void RuneKnot(cairo_t* cr, double x, double y, double size) {
  Glow(cr, x, y, size * 2.2, style::RuneHalo, 0.45);
  RhombusPath(cr, x - size, y - size * 0.85, 2 * size, 1.7 * size);
  SetColour(cr, style::RuneCore, 0.95);
  cairo_fill(cr);
  RhombusPath(cr, x - size * 0.45, y - size * 0.38, 0.9 * size, 0.76 * size);
  SetColour(cr, style::RuneHot);
  cairo_fill(cr);
}

}  // namespace

// The frame takes width - 3 by height - 4, and the strip left at the right and bottom shows the
// shadow. The later parts measure from that reduced size, so a change to the 3 or the 4 has to be
// made in every expression that repeats it. For 380 x 200 the panel is 353 x 172 with its corner
// at (12, 12).
bf::TPicture DrawWindowFrame(int width, int height) {
  TCanvas canvas(width, height);
  cairo_t* cr = canvas.Cr();
  const double r = 14, border = 12;
  // Soft drop shadow inside the picture's edge, then the stone frame.
  RoundedRect(cr, 2, 4, width - 4, height - 4, r);
  SetColour(cr, style::Shade, 0.35);
  cairo_fill(cr);
  RoundedRect(cr, 0.5, 0.5, width - 3, height - 4, r);
  FillLinear(cr, 0, 0, width * 0.4, height, FrameStone.Mixed(style::WarmLight, 0.12).Scaled(1.15), FrameStone.Scaled(0.72));
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.8);
  cairo_stroke(cr);
  Bevel(cr, 0.5, 0.5, width - 3, height - 4, r, false);
  // The panel: deep sea slate, a little lighter at the top where headings sit.
  const double px = border, py = border, pw = width - 3 - 2 * border, ph = height - 4 - 2 * border;
  // The corner radius is 8 here against 14 outside.
  RoundedRect(cr, px, py, pw, ph, r - 6);
  FillLinear(cr, 0, py, 0, py + ph, PanelTop, PanelLow);
  SetColour(cr, style::Shade, 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Called before the rune lines, knots and divider, so that these are drawn over the grain.
  canvas.Grain(0.07, 101);
  // A rune line runs round the panel just inside the frame, with knots at the corners and a
  // divider under the heading.
  const double g = border - 5.5;
  // `g` is 6.5, about the middle of the 12 px border. The grooves stop 10 short of each corner to
  // leave room for the knots: at width 380 the top one runs from 16.5 to 360.5, with knots at 6.5
  // and 370.5.
  RuneGroove(cr, g + 10, g, width - 3 - g - 10, g, 0.55);
  RuneGroove(cr, g + 10, height - 4 - g, width - 3 - g - 10, height - 4 - g, 0.55);
  RuneGroove(cr, g, g + 10, g, height - 4 - g - 10, 0.55);
  RuneGroove(cr, width - 3 - g, g + 10, width - 3 - g, height - 4 - g - 10, 0.55);
  for (double x : {g, width - 3 - g})
    for (double y : {g, height - 4 - g}) RuneKnot(cr, x, y, 4.0);
  // A fixed height, whatever the size of the frame: the heading gets the same room in each window.
  const double divider = 56;
  cairo_move_to(cr, px + 30, divider);
  cairo_line_to(cr, px + pw - 30, divider);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::RuneHalo, 0.30);
  cairo_stroke(cr);
  RhombusPath(cr, width / 2.0 - 6, divider - 4, 12, 8);
  SetColour(cr, style::RuneHalo, 0.6);
  cairo_fill(cr);
  return canvas.Picture();
}

// The margin of 3 holds the light or the shadow around the slab. Pressing moves the face down by
// 1, and the face is made 1 shorter than the margins allow to leave room for that: at height 44 it
// covers rows 3 to 40, or 4 to 41 when down. The shadow stays put and reaches 43, so less of it
// shows under a pressed button.
bf::TPicture DrawButton(int width, int height, TButtonState state) {
  TCanvas canvas(width, height);
  cairo_t* cr = canvas.Cr();
  const double m = 3, r = 9;
  const double dy = state == TButtonState::Down ? 1 : 0;
  if (state == TButtonState::Over) {
    // Warm light spills round the slab.
    for (int k = 3; k >= 1; --k) {
      // Three slabs of growing size lie on one another, so the light builds up towards the button:
      // one layer of 0.16 at the edge of the picture, then about 0.29 and 0.41 where two and three
      // overlap. With k = 3 the largest starts at 0, so a smaller margin would cut it off.
      RoundedRect(cr, m - k, m - k, width - 2 * m + 2 * k, height - 2 * m + 2 * k, r + k);
      SetColour(cr, style::WarmLight, 0.16);
      cairo_fill(cr);
    }
  } else {
    RoundedRect(cr, m, m + 2, width - 2 * m, height - 2 * m, r);
    SetColour(cr, style::Shade, 0.45);
    cairo_fill(cr);
  }
  const TColour face = state == TButtonState::Over   ? Sandstone.Mixed(style::WarmLight, 0.22).Scaled(1.08)
                       : state == TButtonState::Down ? Sandstone.Scaled(0.82)
                                                     : Sandstone;
  // `dy` shifts the face, the bevel and the rune marks together; a new part of the button should
  // add it as well.
  RoundedRect(cr, m, m + dy, width - 2 * m, height - 2 * m - 1, r);
  FillLinear(cr, 0, m, 0, height - m, face.Scaled(1.1), face.Scaled(0.84));
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.7);
  cairo_stroke(cr);
  canvas.Grain(0.06, state == TButtonState::Down ? 113 : 111);
  Bevel(cr, m, m + dy, width - 2 * m, height - 2 * m - 1, r, state == TButtonState::Down);
  // Small rune marks at both ends; they glow while the pointer is over the button.
  const double glow = state == TButtonState::Normal ? 0.0 : 0.8;
  // A pressed button lights its marks too; only Normal leaves them as dark cuts in the stone. They
  // sit 10 in from the ends of the slab, at x = 13 and 207 on a button 220 wide.
  for (double x : {m + 10.0, width - m - 10.0}) {
    const double y = height / 2.0 + dy;
    if (glow > 0) Glow(cr, x, y, 7, style::RuneHalo, 0.5 * glow);
    RhombusPath(cr, x - 3.5, y - 3, 7, 6);
    SetColour(cr, glow > 0 ? style::RuneCore : face.Scaled(0.55), glow > 0 ? 1.0 : 0.9);
    cairo_fill(cr);
  }
  return canvas.Picture();
}

// `icon` has to agree with the order of the Icons table in AddInterfacePictures. Stone disc,
// highlight and sign all move down by 0.8 when pressed, while the glow stays centred on the
// picture.
bf::TPicture DrawHudIcon(int icon, TButtonState state) {
  TCanvas canvas(26, 26);
  cairo_t* cr = canvas.Cr();
  const double c = 13, dy = state == TButtonState::Down ? 0.8 : 0;
  if (state == TButtonState::Over) Glow(cr, c, c, 13, style::WarmLight, 0.6);
  cairo_arc(cr, c, c + dy, 10.5, 0, 2 * M_PI);
  const TColour stone = state == TButtonState::Down ? FrameStone.Scaled(0.7) : FrameStone.Scaled(1.15);
  FillLinear(cr, 0, 2, 0, 24, stone.Scaled(1.2), stone.Scaled(0.75));
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.85);
  cairo_stroke(cr);
  // Angles grow clockwise because y points down, so 1.05 to 1.95 pi is the upper rim. When the
  // button is down the highlight drops from 0.45 to 0.1.
  cairo_arc(cr, c, c + dy, 9.3, M_PI * 1.05, M_PI * 1.95);
  SetColour(cr, {1.0, 0.94, 0.82}, state == TButtonState::Down ? 0.1 : 0.45);
  cairo_stroke(cr);
  const TColour ink = state == TButtonState::Normal ? style::RuneCore : style::RuneHot;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.0);
  SetColour(cr, ink);
  // The signs below are placed from this shifted centre, so they move with the disc.
  const double y = c + dy;
  switch (icon) {
    case 0:  // menu: three bars
      for (double k : {-4.0, 0.0, 4.0}) {
        cairo_move_to(cr, c - 5, y + k);
        cairo_line_to(cr, c + 5, y + k);
      }
      cairo_stroke(cr);
      break;
    case 1:  // help: a hook and a dot
      // The arc goes from the left over the top to the lower right, ending near (c + 2.1, y +
      // 0.4). cairo_line_to carries on from there, so hook and stem are one stroke.
      cairo_arc(cr, c, y - 2.5, 3.6, M_PI * 1.1, M_PI * 2.3);
      cairo_line_to(cr, c, y + 2.5);
      cairo_stroke(cr);
      cairo_arc(cr, c, y + 5.6, 1.3, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case 2:  // window size: a frame with corner ticks
      cairo_set_line_width(cr, 1.6);
      cairo_rectangle(cr, c - 5, y - 4, 10, 8);
      cairo_stroke(cr);
      cairo_move_to(cr, c - 5, y - 2);
      cairo_line_to(cr, c + 5, y - 2);
      cairo_stroke(cr);
      break;
    case 3:  // quit: a cross
      cairo_move_to(cr, c - 4.5, y - 4.5);
      cairo_line_to(cr, c + 4.5, y + 4.5);
      cairo_move_to(cr, c + 4.5, y - 4.5);
      cairo_line_to(cr, c - 4.5, y + 4.5);
      cairo_stroke(cr);
      break;
    // Takes icon 4 and any other number outside 0 to 3. The rhombus sits left of the centre to
    // make room for the plus, whose arms cross at (c + 5, y + 3).
    default:  // a new piece: a small rhombus with a plus
      cairo_set_line_width(cr, 1.5);
      RhombusPath(cr, c - 7, y - 4, 10, 9);
      cairo_stroke(cr);
      cairo_move_to(cr, c + 5, y - 1);
      cairo_line_to(cr, c + 5, y + 7);
      cairo_move_to(cr, c + 1, y + 3);
      cairo_line_to(cr, c + 9, y + 3);
      cairo_stroke(cr);
      break;
  }
  return canvas.Picture();
}

bf::TPicture DrawCheckBox(bool checked) {
  TCanvas canvas(24, 24);
  cairo_t* cr = canvas.Cr();
  // A sandstone rim keeps the socket visible on the dark panel.
  RoundedRect(cr, 0.5, 0.5, 23, 23, 5.5);
  FillLinear(cr, 0, 0, 0, 24, Sandstone.Scaled(0.95), Sandstone.Scaled(0.6));
  // FillLinear has kept the rim's path. Without this, Well would add its outline to it and paint
  // its gradient over the rim as well.
  cairo_new_path(cr);
  Well(cr, 3, 3, 18, 18, 3.5);
  cairo_rectangle(cr, 1.5, 1.5, 21, 21);
  if (checked) {
    Glow(cr, 12, 12, 11, style::RuneHalo, 0.55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The same tick three times, from wide and dim to narrow and bright, which leaves bands of
    // halo and core along a hot middle. It is rebuilt on each pass because stroking clears the
    // path. Only the first entry names its type; the braces after it take that type, so they need
    // the same kinds of values.
    for (auto [w, c, a] : {std::tuple{4.2, style::RuneHalo, 0.6}, {2.4, style::RuneCore, 1.0}, {1.0, style::RuneHot, 1.0}}) {
      cairo_move_to(cr, 6.5, 12.5);
      cairo_line_to(cr, 10.5, 16.5);
      cairo_line_to(cr, 17.5, 7);
      cairo_set_line_width(cr, w);
      SetColour(cr, c, a);
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
  return canvas.Picture();
}

bf::TPicture DrawRadioButton(bool checked) {
  TCanvas canvas(24, 24);
  cairo_t* cr = canvas.Cr();
  cairo_arc(cr, 12, 12, 11.5, 0, 2 * M_PI);
  FillLinear(cr, 0, 0, 0, 24, Sandstone.Scaled(0.95), Sandstone.Scaled(0.6));
  // Drops the rim's kept path, which would otherwise be joined to the next circle and filled with
  // it.
  cairo_new_path(cr);
  cairo_arc(cr, 12, 12, 9.0, 0, 2 * M_PI);
  FillLinear(cr, 0, 2, 0, 22, PanelLow.Scaled(0.8), PanelTop);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.8);
  cairo_stroke(cr);
  // The lower rim this time, as in Well: light at the bottom of a hollow makes it look sunk, where
  // light at the top makes the HUD discs look raised.
  cairo_arc(cr, 12, 12, 9.0, M_PI * 0.15, M_PI * 0.85);
  SetColour(cr, {1.0, 0.92, 0.78}, 0.35);
  cairo_stroke(cr);
  if (checked) {
    Glow(cr, 12, 12, 10, style::RuneHalo, 0.7);
    cairo_arc(cr, 12, 12, 4.2, 0, 2 * M_PI);
    SetColour(cr, style::RuneCore);
    cairo_fill(cr);
    cairo_arc(cr, 12, 12, 2.0, 0, 2 * M_PI);
    SetColour(cr, style::RuneHot);
    cairo_fill(cr);
  }
  return canvas.Picture();
}

bf::TPicture DrawSliderTrack() {
  TCanvas canvas(260, 24);
  cairo_t* cr = canvas.Cr();
  Well(cr, 2, 8, 256, 8, 4);
  cairo_new_path(cr);
  // Rune ticks at every tenth of the range.
  for (int k = 0; k <= 10; ++k) {
    // Ticks run from x = 12 to 248 in steps of 23.6, 12 in from either end. That is 4 plus half of
    // the 16 px knob, so a knob centred on the first tick starts at 4 and one centred on the last
    // ends at 256.
    const double x = 4 + 8 + k * (260 - 8 - 16) / 10.0;
    // Ticks 0, 5 and 10 are 5 high and start at 2, the others 3 high and start at 4. Both kinds
    // end at 7, just above the well that begins at 8.
    RhombusPath(cr, x - 2, k % 5 == 0 ? 2 : 4, 4, k % 5 == 0 ? 5 : 3);
    SetColour(cr, style::RuneHalo, k % 5 == 0 ? 0.8 : 0.45);
    cairo_fill(cr);
  }
  return canvas.Picture();
}

bf::TPicture DrawSliderKnob(bool over) {
  TCanvas canvas(16, 24);
  cairo_t* cr = canvas.Cr();
  if (over) Glow(cr, 8, 12, 12, style::WarmLight, 0.55);
  RoundedRect(cr, 2, 1, 12, 22, 4);
  const TColour face = over ? Sandstone.Mixed(style::WarmLight, 0.25) : Sandstone;
  // The gradient runs from left to right here, unlike on the buttons, so the knob's right side is
  // the darker one.
  FillLinear(cr, 2, 0, 14, 0, face.Scaled(1.1), face.Scaled(0.75));
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.8);
  cairo_stroke(cr);
  cairo_move_to(cr, 8, 6);
  cairo_line_to(cr, 8, 18);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, over ? style::RuneCore : face.Scaled(0.5));
  cairo_stroke(cr);
  return canvas.Picture();
}

bf::TPicture DrawEditField() {
  TCanvas canvas(280, 32);
  cairo_t* cr = canvas.Cr();
  RoundedRect(cr, 0.5, 0.5, 279, 31, 7);
  FillLinear(cr, 0, 0, 0, 32, FrameStone.Scaled(1.2), FrameStone.Scaled(0.8));
  // Clears the rim's kept path, or Well would fill it along with its own.
  cairo_new_path(cr);
  Well(cr, 3, 3, 274, 26, 5);
  cairo_new_path(cr);
  return canvas.Picture();
}

bf::TPicture DrawCaret() {
  TCanvas canvas(2, 18);
  cairo_t* cr = canvas.Cr();
  cairo_rectangle(cr, 0, 0, 2, 18);
  FillLinear(cr, 0, 0, 0, 18, style::RuneHot, style::RuneCore);
  return canvas.Picture();
}

bf::TPicture DrawProgressTrack() {
  TCanvas canvas(300, 20);
  cairo_t* cr = canvas.Cr();
  RoundedRect(cr, 0.5, 0.5, 299, 19, 6);
  FillLinear(cr, 0, 0, 0, 20, FrameStone.Scaled(1.15), FrameStone.Scaled(0.7));
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::Shade, 0.8);
  cairo_stroke(cr);
  // No cairo_new_path is needed before this well, because the stroke above has already cleared the
  // rim's path. The well is 14 high, which leaves 1 px above and below a 12 px progress step.
  Well(cr, 3, 3, 294, 14, 4);
  cairo_new_path(cr);
  return canvas.Picture();
}

// The bar is 5 wide in a picture of 6, half a pixel in from either side, so steps laid every 6 px
// show as separate segments with a 1 px gap.
bf::TPicture DrawProgressStep() {
  TCanvas canvas(6, 12);
  cairo_t* cr = canvas.Cr();
  cairo_rectangle(cr, 0.5, 0, 5, 12);
  FillLinear(cr, 0, 0, 0, 12, style::RuneCore, style::RuneHalo.Scaled(0.7));
  // Without this the hot colour would fill the kept outline of the whole step and not just the
  // strip near its top.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0.5, 1, 5, 2);
  SetColour(cr, style::RuneHot, 0.8);
  cairo_fill(cr);
  return canvas.Picture();
}

// `rowHeight` must be above zero, since it is the step of the loop. Rows begin 4 below the top and
// end 4 above the bottom: 272 high with rows of 24 gives exactly 11 rows, parted by 10 lines at
// 28, 52 and so on to 244. The condition y < height - 4 leaves out the one at 268, which would
// only underline the last row.
bf::TPicture DrawGridPanel(int width, int height, int rowHeight) {
  TCanvas canvas(width, height);
  cairo_t* cr = canvas.Cr();
  Well(cr, 0, 0, width, height, 6);
  cairo_new_path(cr);
  cairo_set_line_width(cr, 1.0);
  for (int y = 4 + rowHeight; y < height - 4; y += rowHeight) {
    cairo_move_to(cr, 10, y + 0.5);
    cairo_line_to(cr, width - 10, y + 0.5);
    SetColour(cr, style::RuneHalo, 0.10);
    cairo_stroke(cr);
  }
  return canvas.Picture();
}

bf::TPicture DrawGridCursor(int width, int height) {
  TCanvas canvas(width, height);
  cairo_t* cr = canvas.Cr();
  RoundedRect(cr, 0.5, 0.5, width - 1, height - 1, 5);
  // The one fill here that passes an alpha: at 0.38 the grid still shows through the cursor.
  FillLinear(cr, 0, 0, 0, height, style::WarmLight.Scaled(0.9), style::WarmLight.Scaled(0.6), 0.38);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::WarmLight, 0.85);
  cairo_stroke(cr);
  return canvas.Picture();
}

namespace {

// A cloud of overlapping circles around an ellipse: the body of a thought.
void CloudPath(cairo_t* cr, double cx, double cy, double rx, double ry, int lobes) {
  // Starts a new path, so unlike RoundedRect it drops what was there before. The lobes' centres
  // lie on the ellipse at equal steps of angle, and their radius shrinks as their number grows.
  // For 138 x 50 and 18 lobes it is about 19.9. Lobes near the left and right ends overlap, but
  // those at the top are about 48 apart, more than their diameter, and there the ellipse closes
  // the gaps.
  cairo_new_path(cr);
  for (int k = 0; k < lobes; ++k) {
    const double a = 2 * M_PI * k / lobes;
    const double x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
    const double r = 0.34 * (rx + ry) * 2 * M_PI / lobes / 1.6 + 6;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  }
  cairo_new_sub_path(cr);
  cairo_save(cr);
  // A unit circle under this scale becomes the ellipse. The scale is undone before the return, so
  // the caller's line width isn't stretched with it; the path already added keeps its shape.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  // Circles and ellipse run in the same direction, so with the winding rule their overlaps stay
  // filled. The even-odd rule would punch holes where two of them meet.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

bf::TPicture DrawThinkBubble() {
  TCanvas canvas(340, 170);
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  cairo_translate(cr, 2, 4);
  // With the shift above, the shadow's centre is (182, 74) against (180, 68) for the cloud, so it
  // shows mostly below.
  CloudPath(cr, 180, 70, 138, 50, 18);
  SetColour(cr, style::Shade, 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
  // Stroke every lobe wide, then fill them all: only the outer edge of the outline stays.
  CloudPath(cr, 180, 68, 138, 50, 18);
  // Half of this width lies inside the cloud and is covered by the fill that follows, so the
  // visible rim is about 1.4.
  cairo_set_line_width(cr, 2.8);
  SetColour(cr, {0.55, 0.42, 0.28}, 0.9);
  cairo_stroke(cr);
  CloudPath(cr, 180, 68, 138, 50, 18);
  FillLinear(cr, 0, 0, 0, 140, Parchment.Scaled(1.04), Parchment.Mixed(style::WarmLight, 0.25).Scaled(0.92));
  // Drops the kept cloud, or the rune's fill below would tint all of it.
  cairo_new_path(cr);
  // A faint rune in the corner of the thought.
  RhombusPath(cr, 300, 102, 12, 10);
  SetColour(cr, style::RuneHalo, 0.35);
  cairo_fill(cr);
  return canvas.Picture();
}

bf::TPicture DrawThinkArrow() {
  TCanvas canvas(44, 40);
  cairo_t* cr = canvas.Cr();
  // Each entry is centre x, centre y and radius. The bubbles shrink towards the lower left; the
  // last reaches down to 39.2, just inside the 40 px picture.
  const double circles[][3] = {{34, 7, 6.5}, {21, 20, 4.8}, {10, 31, 3.4}, {3.5, 37, 2.2}};
  for (const auto& c : circles) {
    cairo_arc(cr, c[0] + 1, c[1] + 1.5, c[2], 0, 2 * M_PI);
    SetColour(cr, style::Shade, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, c[0], c[1], c[2], 0, 2 * M_PI);
    SetColour(cr, Parchment);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.1);
    SetColour(cr, {0.55, 0.42, 0.28}, 0.9);
    cairo_stroke(cr);
  }
  return canvas.Picture();
}

bf::TPicture DrawCloseButton(TButtonState state) {
  TCanvas canvas(22, 22);
  cairo_t* cr = canvas.Cr();
  const double dy = state == TButtonState::Down ? 0.8 : 0;
  if (state == TButtonState::Over) Glow(cr, 11, 11, 11, style::WarmLight, 0.6);
  cairo_arc(cr, 11, 11 + dy, 8.5, 0, 2 * M_PI);
  // Normal and Over share one face colour. What sets Over apart is the glow behind the disc and
  // the redder cross.
  const TColour face = state == TButtonState::Down ? Sandstone.Scaled(0.75) : Sandstone.Scaled(0.9);
  FillLinear(cr, 0, 2, 0, 20, face.Scaled(1.1), face.Scaled(0.8));
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, {0.45, 0.33, 0.22});
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.0);
  cairo_move_to(cr, 7.5, 7.5 + dy);
  cairo_line_to(cr, 14.5, 14.5 + dy);
  cairo_move_to(cr, 14.5, 7.5 + dy);
  cairo_line_to(cr, 7.5, 14.5 + dy);
  SetColour(cr, state == TButtonState::Normal ? Ink : TColour{0.55, 0.18, 0.08});
  cairo_stroke(cr);
  return canvas.Picture();
}

bf::TPicture DrawModeMarker(bool noLose) {
  TCanvas canvas(40, 40);
  cairo_t* cr = canvas.Cr();
  DrawSlab(cr, 3, 6, 34, 26, 5, style::PlateStone.Scaled(1.1));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (noLose) {
    // A calm wave: play without the stack's danger.
    Glow(cr, 20, 19, 13, style::RuneHalo, 0.45);
    for (auto [w, c] : {std::pair{3.6, style::RuneHalo}, {1.6, style::RuneHot}}) {
      cairo_move_to(cr, 10, 20);
      // The two curves meet at (20, 19), and the control points around it, (17, 14) and (23, 24),
      // lie opposite each other, so the wave passes through without a kink.
      cairo_curve_to(cr, 14, 14, 17, 14, 20, 19);
      cairo_curve_to(cr, 23, 24, 26, 24, 30, 18);
      cairo_set_line_width(cr, w);
      SetColour(cr, c);
      cairo_stroke(cr);
    }
  } else {
    // A warm warning rune: the stack may overflow.
    Glow(cr, 20, 19, 13, {1.0, 0.50, 0.22}, 0.6);
    for (auto [w, c] : {std::pair{3.6, TColour{1.0, 0.50, 0.22}}, {1.6, TColour{1.0, 0.93, 0.75}}}) {
      cairo_move_to(cr, 20, 11);
      // The wide stroke's round cap reaches 22.8 and the dot starts at 23.7, which keeps the two
      // apart. A longer line would run into the dot.
      cairo_line_to(cr, 20, 21);
      cairo_set_line_width(cr, w);
      SetColour(cr, c);
      cairo_stroke(cr);
    }
    cairo_arc(cr, 20, 25.5, 1.8, 0, 2 * M_PI);
    SetColour(cr, {1.0, 0.93, 0.75});
    cairo_fill(cr);
  }
  return canvas.Picture();
}

bf::TPicture DrawHintBalloon() {
  TCanvas canvas(262, 166);
  cairo_t* cr = canvas.Cr();
  // Builds the whole outline shifted by (dx, dy), so shadow and balloon have the same shape. It
  // runs clockwise, which takes the bottom edge from right to left: the tail leaves at x = 190,
  // comes to its tip and returns at 150. The tail's x values and the tip's y are absolute, so a
  // change to x, y, w or h doesn't move the tip.
  auto path = [cr](double dx, double dy) {
    const double x = 3 + dx, y = 3 + dy, w = 254, h = 124, r = 16;
    cairo_new_path(cr);
    cairo_move_to(cr, x + r, y);
    cairo_line_to(cr, x + w - r, y);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_line_to(cr, x + w, y + h - r);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_line_to(cr, 190 + dx, y + h);
    cairo_line_to(cr, 169 + dx, 165 + dy);  // the tail's tip
    cairo_line_to(cr, 150 + dx, y + h);
    cairo_line_to(cr, x + r, y + h);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_line_to(cr, x, y + r);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
  };
  path(1.5, 2.5);
  SetColour(cr, style::Shade, 0.30);
  cairo_fill(cr);
  // Built again because filling the shadow cleared the path. FillLinear then keeps this one for
  // the outline.
  path(0, 0);
  // The gradient ends at 130, just under the body at 127, so nearly all of the tail has the plain
  // end colour.
  FillLinear(cr, 0, 0, 0, 130, Parchment.Scaled(1.04), Parchment.Mixed(style::WarmLight, 0.2).Scaled(0.93));
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, {0.55, 0.42, 0.28});
  cairo_stroke(cr);
  // A rune line along the top edge ties the balloon to the board's look.
  cairo_move_to(cr, 24, 9.5);
  cairo_line_to(cr, 238, 9.5);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, style::RuneHalo.Scaled(0.7), 0.55);
  cairo_stroke(cr);
  return canvas.Picture();
}

bf::TPicture DrawLoadLevelPanel() { return DrawWindowFrame(400, 110); }

void AddInterfacePictures(TContentPack& pack) {
  // The pack's names are how these pictures are told apart, so a new size needs only another entry
  // in WindowFrames with a name of its own.
  for (const TFrameSize& f : WindowFrames) pack.AddPicture(f.Name, DrawWindowFrame(f.Width, f.Height));
  pack.AddPicture("LoadLevel", DrawLoadLevelPanel());
  const std::pair<const char*, TButtonState> states[] = {
      {"", TButtonState::Normal}, {"Over", TButtonState::Over}, {"Down", TButtonState::Down}};
  // The position is the icon number given to DrawHudIcon, so the order must follow its switch; the
  // last name gets its default case.
  static const char* Icons[] = {"BtnMenu", "BtnHelp", "BtnMize", "BtnQuit", "BtnFish"};
  // Every button is drawn once per state and named base plus suffix, with none for Normal: "Btn",
  // "BtnOver", "BtnDown".
  for (const auto& [suffix, state] : states) {
    pack.AddPicture(std::string("Btn") + suffix, DrawButton(220, 44, state));
    pack.AddPicture(std::string("BtnSmall") + suffix, DrawButton(150, 40, state));
    for (int k = 0; k < 5; ++k) pack.AddPicture(std::string(Icons[k]) + suffix, DrawHudIcon(k, state));
    pack.AddPicture(std::string("Close") + suffix, DrawCloseButton(state));
  }
  pack.AddPicture("Check", DrawCheckBox(false));
  pack.AddPicture("CheckOn", DrawCheckBox(true));
  pack.AddPicture("Radio", DrawRadioButton(false));
  pack.AddPicture("RadioOn", DrawRadioButton(true));
  pack.AddPicture("Slider", DrawSliderTrack());
  pack.AddPicture("Knob", DrawSliderKnob(false));
  pack.AddPicture("KnobOver", DrawSliderKnob(true));
  pack.AddPicture("Edit", DrawEditField());
  pack.AddPicture("Caret", DrawCaret());
  pack.AddPicture("Progress", DrawProgressTrack());
  pack.AddPicture("ProgressBar", DrawProgressStep());
  pack.AddPicture("GridBack", DrawGridPanel(520, 272, 24));
  pack.AddPicture("GridBackSmall", DrawGridPanel(260, 272, 24));
  // The cursors are tied to the grids above: 24 high like a row, and 8 narrower than their panel,
  // 512 for 520 and 252 for 260.
  pack.AddPicture("GridCursor", DrawGridCursor(512, 24));
  pack.AddPicture("GridCursorSmall", DrawGridCursor(252, 24));
  pack.AddPicture("Think", DrawThinkBubble());
  pack.AddPicture("ThinkArrow", DrawThinkArrow());
  pack.AddPicture("ModeNormal", DrawModeMarker(false));
  pack.AddPicture("ModeNoLose", DrawModeMarker(true));
  pack.AddPicture("HintWindowRight", DrawHintBalloon());
  pack.AddJpeg("Title", DrawTitleScreen(), 90);
  // Read before every other picture, by its lower-case name, as a PNG.
  pack.AddPicture("loading", DrawLoadingScreen());
  // The other placements are mirror images: tips at (92, 165), (168, 0) and (92, 0).
  pack.AddScript("HintWindowLeft", ComposeScript("HintWindowLeft", {{"HintWindowRight.png"}}, false, true));
  // Going by the tips listed above, the first flag mirrors top to bottom and the second left to
  // right: in a picture 262 wide, x = 169 becomes 261 - 169 = 92. The scripts refer to
  // HintWindowRight by name, so renaming that picture means changing all three.
  pack.AddScript("HintWindowRightTop", ComposeScript("HintWindowRightTop", {{"HintWindowRight.png"}}, true, false));
  pack.AddScript("HintWindowLeftTop", ComposeScript("HintWindowLeftTop", {{"HintWindowRight.png"}}, true, true));
}

}  // namespace forge
