// art_interface_screens.cpp: the full-screen pictures of the interface: the title (a coast at
// dusk with rune stones) and the loading screen (one glowing rune plate over night water).
#include <algorithm>
#include <cmath>

#include "tools/forge/art_canvas.h"
#include "tools/forge/art_interface.h"
#include "tools/forge/art_shapes.h"
#include "tools/forge/art_style.h"

namespace forge {

namespace {

constexpr int W = 800, H = 600;

// A standing stone with a rune line glowing down its face.
void StandingStone(cairo_t* cr, double x, double base, double w, double h, uint32_t seed) {
  const double lean = (Noise(seed, 1, 1, seed) - 0.5) * 10;
  cairo_move_to(cr, x - w / 2, base);
  cairo_curve_to(cr, x - w / 2 - 2, base - h * 0.5, x - w * 0.35 + lean, base - h, x + lean, base - h);
  cairo_curve_to(cr, x + w * 0.35 + lean, base - h, x + w / 2 + 3, base - h * 0.5, x + w / 2, base);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.33, 0.30, 0.30);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 0.20, 0.19, 0.21);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.10, 0.10, 0.12);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Its shadow on the sand, away from the low sun on the right.
  cairo_save(cr);
  cairo_translate(cr, x - w * 0.9, base);
  cairo_scale(cr, w * 1.4, 5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, style::Shade, 0.35);
  cairo_fill(cr);
  const double top = base - h * 0.82, bottom = base - h * 0.18;
  EllipseGlow(cr, x + lean * 0.4, (top + bottom) / 2, w * 0.5, (bottom - top) * 0.6, style::RuneHalo, 0.25);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (auto [width, c, a] : {std::tuple{4.0, style::RuneHalo, 0.5}, {1.8, style::RuneCore, 0.95}}) {
    cairo_move_to(cr, x + lean * 0.7, top);
    cairo_line_to(cr, x + lean * 0.4 - w * 0.12, top + (bottom - top) * 0.35);
    cairo_line_to(cr, x + lean * 0.3 + w * 0.1, top + (bottom - top) * 0.65);
    cairo_line_to(cr, x, bottom);
    cairo_set_line_width(cr, width);
    SetColour(cr, c, a);
    cairo_stroke(cr);
  }
}

}  // namespace

bf::TPicture DrawTitleScreen() {
  const int horizon = 268, shore = 362;
  bf::TPicture picture = bf::MakePicture(W, H, true, 255);
  const TColour night{0.05, 0.08, 0.17}, dusk{0.22, 0.25, 0.42}, glowSky{0.98, 0.62, 0.38};
  const TColour seaFar{0.20, 0.25, 0.36}, seaNear{0.09, 0.26, 0.32}, sand{0.66, 0.56, 0.43};
  const double sunX = 650, sunY = horizon - 6;
  PaintPixels(picture, [&](int x, int y, TColour& c, double& alpha) {
    alpha = 1.0;
    const double toSun = std::hypot((x - sunX) / 1.8, y - sunY);
    if (y < horizon) {
      const double t = std::pow(y / double(horizon), 1.3);
      c = Lerp(night, dusk, t);
      c = Lerp(c, glowSky, 0.85 * std::exp(-toSun / 150.0) + 0.25 * Smooth(0.6, 1.0, t));
      // Stars where the sky is dark.
      const double star = Noise(x, y, 1, 71);
      if (star > 0.996 && y < horizon * 0.55) c = c.Mixed({1, 1, 0.95}, (star - 0.996) * 180 * (1 - t));
      // Long bands of cloud lit from below.
      const double band = Smooth(0.58, 0.82, Noise(x * 0.35, y * 2.4, 24, 73));
      c = c.Mixed(glowSky.Mixed(dusk, 0.5), 0.35 * band * Smooth(80, 240, y));
      return;
    }
    const double edge = shore + 7 * std::sin(x * 0.011) + 4 * std::sin(x * 0.031 + 2);
    if (y < edge) {
      const double t = (y - horizon) / double(shore - horizon);
      c = Lerp(seaFar, seaNear, t);
      // The sun's path on the water, broken by waves.
      const double path = std::exp(-std::abs(x - sunX) / (30 + 110 * t)) * (1 - 0.6 * t);
      const double wave = Smooth(0.45, 0.75, Noise(x * 0.5, y * 5, 10, 75));
      c = c.Mixed(glowSky, 0.8 * path * wave);
      c = c.Mixed({0.55, 0.85, 0.88}, 0.10 * Smooth(0.6, 0.85, Noise(x, y * 4, 14, 77)));
      if (edge - y < 4) c = c.Mixed({0.92, 0.90, 0.86}, 0.7 * (1 - (edge - y) / 4));  // foam
      return;
    }
    // Sand in the last light, darker towards the viewer and the lower left corner.
    const double ripple = 0.5 + 0.5 * std::sin(y * 0.5 + 3.0 * Noise(x, y, 40, 79) + x * 0.012);
    c = sand.Scaled(0.92 + 0.06 * ripple + 0.08 * (StoneNoise(x, y, 81) - 0.5));
    c = c.Mixed(glowSky, 0.22 * std::exp(-std::hypot((x - sunX) / 2.5, y - edge) / 160.0));
    c = Lerp(c, c.Scaled(0.55).Mixed({0.25, 0.32, 0.36}, 0.3), 1 - Smooth(edge, edge + 50, y) * 0.7);
    const double dark = Smooth(380, 600, y) * 0.45 + Smooth(250, 0, x) * 0.35;
    c = c.Scaled(1 - std::min(0.7, dark));
  });
  TCanvas canvas(W, H);
  cairo_t* cr = canvas.Cr();
  canvas.PutPicture(picture, 0, 0);
  EllipseGlow(cr, sunX, sunY, 60, 26, {1.0, 0.85, 0.6}, 0.9);
  // The buttons stand on the left; the stones stand right and far, clear of the cat and fish.
  StandingStone(cr, 705, 420, 44, 150, 83);
  StandingStone(cr, 760, 392, 26, 90, 85);
  StandingStone(cr, 338, 372, 20, 60, 87);
  // Rune plates half sunk in the sand along the water line, clear of the stones and the fish.
  for (const auto& [x, y] : {std::pair{300.0, 386.0}, {470.0, 372.0}, {612.0, 380.0}}) {
    DrawSlab(cr, x, y, 40, 17, 4, style::PlateStone.Scaled(0.8));
    EllipseGlow(cr, x + 20, y + 8, 12, 6, style::RuneHalo, 0.45);
  }
  // A soft darkening behind the heading and the welcome line, so their light text reads.
  EllipseGlow(cr, 180, 80, 260, 90, night, 0.55);
  return canvas.Picture();
}

bf::TPicture DrawLoadingScreen() {
  bf::TPicture picture = bf::MakePicture(W, H, true, 255);
  const TColour top{0.03, 0.05, 0.10}, low{0.05, 0.12, 0.16};
  PaintPixels(picture, [&](int x, int y, TColour& c, double& alpha) {
    alpha = 1.0;
    c = Lerp(top, low, y / double(H));
    if (y > 330) {
      // Night water with a faint shimmer of the rune light.
      const double shimmer = Smooth(0.55, 0.85, Noise(x * 0.4, y * 4, 12, 93)) * std::exp(-std::abs(x - 400) / 140.0);
      c = c.Mixed(style::RuneHalo, 0.30 * shimmer * Smooth(330, 420, y) * Smooth(600, 420, y));
    }
  });
  TCanvas canvas(W, H);
  cairo_t* cr = canvas.Cr();
  canvas.PutPicture(picture, 0, 0);
  // One rune plate floating over the water, its lines meeting in a knot.
  EllipseGlow(cr, 400, 250, 220, 150, style::RuneHalo, 0.22);
  DrawSlab(cr, 300, 170, 200, 150, 22, style::PlateStone);
  const double cx = 400, cy = 245;
  DrawRuneLine(cr, cx, cy, 350, 207.5, style::PlateStone, true);
  DrawRuneLine(cr, cx, cy, 450, 282.5, style::PlateStone, true);
  DrawRuneLine(cr, cx, cy, 350, 282.5, style::PlateStone, true);
  DrawRuneKnot(cr, cx, cy, 6);
  canvas.Grain(0.04, 95);
  return canvas.Picture();
}

}  // namespace forge
