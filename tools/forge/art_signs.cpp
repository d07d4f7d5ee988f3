// art_signs.cpp: the thought bubble and the six magic signs, bright and simple so that they read
// at a glance over the scene: a bomb, paint, the well, coins, a star and a raining cloud.
#include "tools/forge/art_signs.h"

#include <cmath>
#include <stdexcept>

#include "tools/forge/art.h"
#include "tools/forge/art_canvas.h"
#include "tools/forge/art_shapes.h"
#include "tools/forge/art_style.h"

namespace forge {

namespace {

// Draws the small symbols of the game as pictures: the thought bubble, the sign for each magic,
// and the bonus signs. Each public drawing function makes its own canvas, hands its cairo context
// to the helpers and returns the finished picture. The helpers paint from back to front, so the
// order of calls decides what covers what. They share the context's state: a path helper leaves a
// path behind, and Fill or a cairo fill or stroke uses it up.
const TColour Ink{0.20, 0.11, 0.08};
const TColour Gold{1.00, 0.80, 0.28};
const TColour Green{0.45, 0.85, 0.38};

// Fills the current path with `c`, lighter at the upper left, and outlines it.
void Fill(cairo_t* cr, const TColour& c, double x0, double y0, double x1, double y1, double outline = 1.8) {
  cairo_pattern_t* light = cairo_pattern_create_linear(x0, y0, x1, y1);
  const TColour lit = c.Mixed({1, 1, 1}, 0.45);
  cairo_pattern_add_color_stop_rgb(light, 0, lit.R, lit.G, lit.B);
  cairo_pattern_add_color_stop_rgb(light, 0.5, c.R, c.G, c.B);
  cairo_pattern_add_color_stop_rgb(light, 1, c.R * 0.7, c.G * 0.7, c.B * 0.7);
  cairo_set_source(cr, light);
  // The path has to survive the fill, because the stroke below outlines the same shape and then
  // clears it.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(light);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, Ink);
  cairo_stroke(cr);
}

// The tip lies 1.5 sizes above y and the round foot ends 1.3 sizes below it: y 24 with size 8
// spans 12 to 34.4. Cairo's y axis points down, so the arc from 0 to pi runs through the bottom
// and joins both curves.
void Drop(cairo_t* cr, double x, double y, double size, const TColour& c) {
  cairo_move_to(cr, x, y - size * 1.5);
  cairo_curve_to(cr, x + size * 0.5, y - size * 0.6, x + size, y - size * 0.2, x + size, y + size * 0.3);
  cairo_arc(cr, x, y + size * 0.3, size, 0, M_PI);
  cairo_curve_to(cr, x - size, y - size * 0.2, x - size * 0.5, y - size * 0.6, x, y - size * 1.5);
  cairo_close_path(cr);
  Fill(cr, c, x - size, y - size, x + size, y + size, 1.5);
}

// Ten corners, 36 degrees apart, alternate between outer and inner radius, starting with an outer
// one straight up. The closed path is left for the caller to paint.
void StarPath(cairo_t* cr, double x, double y, double outer, double inner) {
  for (int k = 0; k < 10; ++k) {
    const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? inner : outer;
    if (k == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Bomb(cairo_t* cr) {
  EllipsePath(cr, 25, 25, 14, 14);
  Fill(cr, {0.30, 0.30, 0.36}, 14, 14, 36, 38, 2.0);
  EllipsePath(cr, 20, 19, 4, 3);
  SetColour(cr, {1, 1, 1}, 0.55);
  cairo_fill(cr);
  cairo_rectangle(cr, 31, 8, 7, 6);
  Fill(cr, {0.55, 0.50, 0.45}, 31, 8, 38, 14, 1.5);
  // The fuse starts on the top edge of the neck and ends at (44, 6), where the spark painted
  // afterwards covers its tip.
  cairo_move_to(cr, 35, 8);
  cairo_curve_to(cr, 37, 2, 42, 2, 44, 6);
  cairo_set_line_width(cr, 2.0);
  SetColour(cr, {0.55, 0.40, 0.25});
  cairo_stroke(cr);
  EllipseGlow(cr, 45, 7, 9, 9, {1.0, 0.7, 0.2}, 0.9);
  StarPath(cr, 45, 7, 5.5, 2.2);
  SetColour(cr, {1.0, 0.97, 0.75});
  cairo_fill(cr);
}

void Paint(cairo_t* cr) {
  Drop(cr, 14, 24, 8, Gold);
  Drop(cr, 28, 20, 9, Green);
  Drop(cr, 42, 25, 8, style::RuneHalo);
  // Painted last and translucent, so it also tints the feet of the outer drops.
  EllipsePath(cr, 28, 37, 22, 3.5);
  SetColour(cr, Ink, 0.25);
  cairo_fill(cr);
}

void Well(cairo_t* cr) {
  EllipsePath(cr, 28, 27, 22, 12);
  Fill(cr, {0.62, 0.57, 0.50}, 6, 15, 50, 39, 2.0);
  EllipsePath(cr, 28, 26, 15, 7.5);
  // The gradient is a circle of radius 15, but the water is only 7.5 high: the full rim colour
  // shows at the left and right ends, while top and bottom get about halfway to it.
  cairo_pattern_t* water = cairo_pattern_create_radial(28, 26, 1, 28, 26, 15);
  cairo_pattern_add_color_stop_rgb(water, 0, 0.05, 0.10, 0.16);
  cairo_pattern_add_color_stop_rgb(water, 1, 0.20, 0.60, 0.66);
  cairo_set_source(cr, water);
  cairo_fill(cr);
  cairo_pattern_destroy(water);
  // The swirl that pulls pieces in, and the arrow down into it.
  for (int k = 0; k < 2; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 28, 26);
    cairo_scale(cr, 1, 0.5);
    cairo_new_path(cr);
    // The arcs have radius 5 and 10, and the second starts half a turn later, so their gaps of 0.4
    // pi face opposite ways.
    cairo_arc(cr, 0, 0, 5 + 5 * k, k * M_PI, k * M_PI + 1.6 * M_PI);
    cairo_restore(cr);  // an even line, not one squashed with the ellipse
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, style::RuneCore, 0.9);
    cairo_stroke(cr);
  }
  // The shaft stops at y 13, inside the head that spans 10 to 17, so the head drawn over it hides
  // its blunt end.
  cairo_move_to(cr, 28, 2);
  cairo_line_to(cr, 28, 13);
  cairo_set_line_width(cr, 3.0);
  SetColour(cr, Gold);
  cairo_stroke(cr);
  cairo_move_to(cr, 22, 10);
  cairo_line_to(cr, 28, 17);
  cairo_line_to(cr, 34, 10);
  cairo_close_path(cr);
  Fill(cr, Gold, 22, 10, 34, 17, 1.2);
}

void Coins(cairo_t* cr) {
  for (int k = 0; k < 3; ++k) {
    // The stack grows upwards, with centres at 33, 27 and 21, so each coin covers the back of the
    // one below.
    const double y = 33 - k * 6;
    EllipsePath(cr, 22, y, 13, 5);
    Fill(cr, Gold.Scaled(0.9), 9, y - 5, 35, y + 5, 1.5);
  }
  EllipsePath(cr, 38, 22, 11, 11);
  Fill(cr, Gold, 27, 11, 49, 33, 1.8);
  EllipsePath(cr, 38, 22, 7, 7);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, Ink, 0.5);
  cairo_stroke(cr);
  StrokeLine(cr, 38, 18, 38, 26, 2.0, Ink, 0.7);
  StrokeLine(cr, 34, 22, 42, 22, 2.0, Ink, 0.7);
  EllipseGlow(cr, 34, 16, 5, 4, {1, 1, 1}, 0.8);
}

void Star(cairo_t* cr) {
  // The glow comes before the star so that it shines around it; the small white one comes after,
  // as a highlight on its face.
  EllipseGlow(cr, 28, 21, 22, 20, Gold, 0.55);
  StarPath(cr, 28, 22, 18, 8);
  Fill(cr, Gold, 14, 6, 42, 38, 2.0);
  EllipseGlow(cr, 24, 16, 5, 4, {1, 1, 1}, 0.85);
}

void RainCloud(cairo_t* cr) {
  const double puffs[][3] = {{16, 17, 8}, {27, 12, 10}, {39, 16, 9}, {28, 19, 9}};
  // The outline of the union first, then the puffs inside it, so no seams show.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The circles overlap and all run the same way round, so the winding rule fills their union;
  // even-odd would leave holes in the overlaps. With the 1.8 border the highest puff starts at 12
  // - 10 - 1.8 = 0.2, just inside the canvas.
  for (const auto& p : puffs) EllipsePath(cr, p[0], p[1], p[2] + 1.8, p[2] + 1.8);
  SetColour(cr, Ink);
  cairo_fill(cr);
  for (const auto& p : puffs) EllipsePath(cr, p[0], p[1], p[2], p[2]);
  cairo_pattern_t* light = cairo_pattern_create_linear(8, 2, 40, 30);
  cairo_pattern_add_color_stop_rgb(light, 0, 0.97, 0.98, 1.0);
  cairo_pattern_add_color_stop_rgb(light, 1, 0.62, 0.70, 0.82);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);
  Drop(cr, 16, 34, 3.6, Gold);
  Drop(cr, 28, 37, 3.6, Green);
  Drop(cr, 40, 34, 3.6, Gold);
}

}  // namespace

std::string MindSignName(int mind) {
  // The order must match the cases in DrawMindSign. Raising MagicCount without adding a name would
  // leave a null entry here, from which no std::string may be built.
  static const char* Names[MagicCount] = {"CatMindBomb", "CatMindColors", "CatMindDropSection", "CatMindScore", "CatMindStar", "CatMindRain"};
  if (mind < 0 || mind >= MagicCount) throw std::out_of_range("no magic " + std::to_string(mind));
  return Names[mind];
}

bf::TPicture DrawThoughtBubble() {
  TCanvas canvas(85, 90);
  cairo_t* cr = canvas.Cr();
  // Puffs of the cloud, and the small ones trailing down to the head.
  const double puffs[][3] = {{20, 32, 16}, {36, 19, 17}, {56, 17, 17}, {70, 31, 13}, {60, 45, 14}, {39, 45, 15}, {21, 44, 11}};
  const double trail[][3] = {{15, 66, 5.5}, {7, 79, 3.8}};
  // Called twice, first grown by 1.6 in a dark colour and then at true size, so that a rim remains
  // around the union and none between the puffs.
  auto cloud = [&](double grow) {
    for (const auto& p : puffs) EllipsePath(cr, p[0], p[1], p[2] + grow, p[2] + grow);
    for (const auto& p : trail) EllipsePath(cr, p[0], p[1], p[2] + grow, p[2] + grow);
  };
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  EllipseGlow(cr, 44, 32, 44, 34, style::RuneHalo, 0.35);
  cloud(1.6);
  SetColour(cr, {0.22, 0.30, 0.38});
  cairo_fill(cr);
  cloud(0);
  cairo_pattern_t* light = cairo_pattern_create_linear(10, 4, 70, 80);
  cairo_pattern_add_color_stop_rgb(light, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(light, 1, 0.80, 0.88, 0.93);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);
  return canvas.Picture();
}

bf::TPicture DrawMindSign(int mind) {
  MindSignName(mind);  // refuses a magic that does not exist
  TCanvas canvas(56, 42);
  cairo_t* cr = canvas.Cr();
  switch (mind) {
    case 0: Bomb(cr); break;
    case 1: Paint(cr); break;
    case 2: Well(cr); break;
    case 3: Coins(cr); break;
    case 4: Star(cr); break;
    // Reached by 5 alone, as the name lookup above has already thrown for values out of range.
    default: RainCloud(cr); break;
  }
  return canvas.Picture();
}

// The kind picks both the halo colour and the symbol, and has to be 0 to 3 because Halo has four
// entries.
bf::TPicture DrawBonusSign(int kind) {
  // Bright symbols that hover over a plate: a snowflake, the sun, a drop, a bang.
  static const TColour Halo[4] = {{0.70, 0.92, 1.00}, {1.00, 0.82, 0.30}, {0.35, 0.65, 1.00}, {1.00, 0.45, 0.18}};
  TCanvas canvas(54, 46);
  cairo_t* cr = canvas.Cr();
  const double cx = 27, cy = 21;
  EllipseGlow(cr, cx, 38, 17, 5, style::Shade, 0.45);
  EllipseGlow(cr, cx, cy, 22, 20, Halo[kind], 0.65);
  switch (kind) {
    case 0:  // six arms with barbs, drawn twice: a dark outline, then ice
      // The first element names its pair type, and the bare braces after it convert to that type.
      // All dark strokes are finished before the ice ones, or a later arm's outline would cut
      // across the centre.
      for (auto [width, c] : {std::pair{5.2, Ink}, {2.6, TColour{0.90, 0.98, 1.0}}}) {
        for (int k = 0; k < 6; ++k) {
          const double a = k * M_PI / 3 + M_PI / 2, dx = std::cos(a), dy = std::sin(a);
          StrokeLine(cr, cx, cy, cx + 13 * dx, cy + 13 * dy, width, c);
          for (double side : {-0.7, 0.7}) {
            // Barbs leave the arm 8 pixels out and turn about 40 degrees to either side. They
            // reach 8 + 5 * cos(0.7), about 11.8, along the arm and so stay short of its tip at
            // 13.
            const double bx = cx + 8 * dx, by = cy + 8 * dy;
            StrokeLine(cr, bx, by, bx + 5 * std::cos(a + side), by + 5 * std::sin(a + side), width * 0.8, c);
          }
        }
      }
      break;
    case 1:  // the sun
      for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        // A ray's base corners lie at radius 9, the radius of the disc drawn afterwards, which
        // hides the bases.
        cairo_move_to(cr, cx + 9 * std::cos(a - 0.28), cy + 9 * std::sin(a - 0.28));
        cairo_line_to(cr, cx + 16 * std::cos(a), cy + 16 * std::sin(a));
        cairo_line_to(cr, cx + 9 * std::cos(a + 0.28), cy + 9 * std::sin(a + 0.28));
        cairo_close_path(cr);
      }
      Fill(cr, {1.0, 0.70, 0.18}, cx - 16, cy - 16, cx + 16, cy + 16, 1.5);
      EllipsePath(cr, cx, cy, 9, 9);
      Fill(cr, Gold, cx - 9, cy - 9, cx + 9, cy + 9, 1.8);
      break;
    case 2:
      Drop(cr, cx, cy + 1, 9.5, {0.30, 0.62, 1.0});
      EllipsePath(cr, cx - 3.5, cy + 1, 2.2, 3.6);
      SetColour(cr, {1, 1, 1}, 0.8);
      cairo_fill(cr);
      break;
    default:  // a bang: a red burst with a yellow heart
      for (auto [outer, inner, c] : {std::tuple{17.0, 9.5, TColour{0.95, 0.32, 0.14}}, {9.5, 5.0, TColour{1.0, 0.88, 0.35}}}) {
        // Even k gives a spike whose length varies from 0.8 to 1.0 of outer. With outer 17, k = 0
        // gives 13.6, k = 2 gives 14 % 5 = 4 and so 17, and k = 4 gives 28 % 5 = 3 and so 16.15.
        for (int k = 0; k < 24; ++k) {
          // Twelve uneven spikes, so it reads as a bang and never as a star.
          const double a = k * M_PI / 12 + 0.1, r = k % 2 ? inner : outer * (0.8 + 0.2 * ((k * 7) % 5) / 4.0);
          if (k == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
          else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_close_path(cr);
        Fill(cr, c, cx - outer, cy - outer, cx + outer, cy + outer, outer > 10 ? 1.8 : 1.2);
      }
      break;
  }
  return canvas.Picture();
}

}  // namespace forge
