// art_scenes.cpp: the wide scene backgrounds on which the levels' figures lie side by side.
#include <algorithm>
#include <cmath>

#include "tools/forge/art.h"
#include "tools/forge/art_scene_parts.h"
#include "tools/forge/art_style.h"

namespace forge {

// Sand with wind ripples and grain; `wet` darkens it towards the water line.
TColour Sand(int x, int y, const TColour& dry, double wet, uint32_t seed) {
  // The sine makes a ripple about every 11 rows (2 pi / 0.55); the noise bends the lines and the x
  // term tilts them slightly.
  const double ripple = 0.5 + 0.5 * std::sin(y * 0.55 + 3.0 * Noise(x, y, 40, seed) + x * 0.01);
  const double grain = StoneNoise(x, y, seed + 7);
  // With grain at its middle value of 0.5 the brightness runs from 0.94 in a trough to 0.99 on a
  // crest.
  TColour c = dry.Scaled(0.94 + 0.05 * ripple + 0.08 * (grain - 0.5));
  return Lerp(c, c.Scaled(0.72).Mixed({0.45, 0.45, 0.42}, 0.2), wet);
}

void Pebbles(TCanvas& canvas, int width, int top, uint32_t seed) {
  cairo_t* cr = canvas.Cr();
  // The count follows the width, so density stays even: 1800 px gives 200 pebbles. Place, size and
  // shade come from Noise on the index, each with its own seed offset, so no random state is kept
  // between calls.
  for (int k = 0; k < width / 9; ++k) {
    const double x = Noise(k * 13.0, 1, 1, seed) * width;
    const double y = top + Noise(k * 7.0, 2, 1, seed + 1) * (BackHeight - top);
    const double r = 1.2 + 2.8 * Noise(k * 5.0, 3, 1, seed + 2);
    const double shade = 0.45 + 0.35 * Noise(k * 3.0, 4, 1, seed + 3);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 0.65);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, {shade, shade * 0.95, shade * 0.88}, 0.85);
    cairo_fill(cr);
  }
}

// The colour c tints only the halo, which fades out at six radii. The disc has a fixed pale tone
// and must come last to cover the halo's middle.
void Sun(TCanvas& canvas, double x, double y, double r, const TColour& c) {
  cairo_t* cr = canvas.Cr();
  cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, r, x, y, r * 6);
  cairo_pattern_add_color_stop_rgba(halo, 0, c.R, c.G, c.B, 0.55);
  cairo_pattern_add_color_stop_rgba(halo, 1, c.R, c.G, c.B, 0.0);
  cairo_arc(cr, x, y, r * 6, 0, 2 * M_PI);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  SetColour(cr, {1.0, 0.97, 0.88});
  cairo_fill(cr);
}

namespace {

// Works in two passes: a function colours each pixel as sky, sea or sand, testing from the top
// down, then cairo draws the sun and pebbles over the result.
bf::TPicture DawnShore(int width) {
  const int horizon = 112, shore = 205;
  bf::TPicture picture = bf::MakePicture(width, BackHeight, true, 255);
  const TColour skyTop{0.42, 0.55, 0.74}, skyLow{0.99, 0.80, 0.62}, seaFar{0.46, 0.55, 0.66}, seaNear{0.30, 0.55, 0.60};
  const TColour sand{0.86, 0.76, 0.59};
  PaintPixels(picture, [&](int x, int y, TColour& c, double& alpha) {
    alpha = 1.0;
    if (y < horizon) {
      // The exponent holds the warm tone near the horizon: halfway down the sky only about a third
      // of it is mixed in.
      c = Lerp(skyTop, skyLow, std::pow(y / double(horizon), 1.6));
      c = c.Mixed({1, 1, 1}, 0.10 * Smooth(0.55, 0.8, Noise(x, y * 3, 60, 3)));  // thin clouds
      return;
    }
    // The two waves add up to at most 10 px, so the water line stays between y 195 and 215, well
    // below the horizon.
    const double edge = shore + 6 * std::sin(x * 0.013) + 4 * std::sin(x * 0.037 + 1);
    if (y < edge) {
      const double t = (y - horizon) / double(shore - horizon);
      c = Lerp(seaFar, seaNear, t);
      // Sampling y six times as fast squeezes the noise into flat streaks, which fade towards the
      // shore.
      const double glint = Smooth(0.72, 0.9, Noise(x, y * 6, 18, 5)) * (1 - t);
      c = c.Mixed({1.0, 0.88, 0.70}, 0.45 * glint);
      if (edge - y < 5) c = c.Mixed({0.97, 0.97, 0.94}, 0.8 * (1 - (edge - y) / 5));  // foam
      return;
    }
    c = Sand(x, y, sand, 1 - Smooth(edge, edge + 70, y), 9);
  });
  TCanvas canvas(width, BackHeight);
  canvas.PutPicture(picture, 0, 0);
  // Centre 98 plus radius 13 ends at 111, so the disc just clears the horizon at 112 while its
  // halo spills over the sea.
  Sun(canvas, width * 0.23, horizon - 14, 13, {1.0, 0.82, 0.55});
  Pebbles(canvas, width, shore + 40, 17);
  return canvas.Picture();
}

bf::TPicture Dunes(int width) {
  const int horizon = 120;
  bf::TPicture picture = bf::MakePicture(width, BackHeight, true, 255);
  const TColour skyTop{0.47, 0.64, 0.84}, skyLow{0.96, 0.87, 0.70};
  const TColour farDune{0.85, 0.66, 0.46}, nearDune{0.90, 0.74, 0.52}, sand{0.90, 0.78, 0.56};
  PaintPixels(picture, [&](int x, int y, TColour& c, double& alpha) {
    alpha = 1.0;
    const double far = horizon - 18 + 14 * std::sin(x * 0.004 + 1) + 8 * std::sin(x * 0.011);
    // This ridge lies between y 126 and 194 and the far one between 80 and 124, so the two lines
    // never cross.
    const double nearRidge = horizon + 40 + 24 * std::sin(x * 0.0031 + 2.5) + 10 * std::sin(x * 0.009 + 0.4);
    if (y < far) {
      c = Lerp(skyTop, skyLow, std::pow(y / double(horizon), 1.4));
      return;
    }
    if (y < nearRidge) {
      // The lee side of each far dune lies in shade.
      const double slope = std::cos(x * 0.004 + 1) * 0.056 + std::cos(x * 0.011) * 0.088;
      c = farDune.Scaled(1.0 - 0.10 * Smooth(-0.08, 0.08, slope)).Mixed(skyLow, 0.25);
      return;
    }
    // This is the derivative of nearRidge (24 * 0.0031 = 0.074, 10 * 0.009 = 0.09), so change both
    // together. As y grows downwards, a positive slope falls to the right and is darkened.
    const double slope = std::cos(x * 0.0031 + 2.5) * 0.074 + std::cos(x * 0.009 + 0.4) * 0.09;
    const double t = Smooth(nearRidge, nearRidge + 120, y);
    c = Lerp(nearDune.Scaled(1.03 - 0.12 * Smooth(-0.08, 0.08, slope)), Sand(x, y, sand, 0, 13), t);
  });
  TCanvas canvas(width, BackHeight);
  canvas.PutPicture(picture, 0, 0);
  // Tufts of marram grass along the dune foot.
  cairo_t* cr = canvas.Cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < width / 60; ++k) {
    const double x = Noise(k * 11.0, 5, 1, 21) * width;
    const double y = 190 + Noise(k * 17.0, 6, 1, 22) * 380;
    for (int b = 0; b < 7; ++b) {
      // Blades 0 to 6 fan out around the middle one, b = 3, with a little noise to break the
      // symmetry.
      const double lean = (b - 3) * 2.2 + 3 * (Noise(k, b, 1, 23) - 0.5);
      cairo_move_to(cr, x + b - 3, y);
      cairo_curve_to(cr, x + b - 3, y - 6, x + lean, y - 10, x + lean * 1.6, y - 14 - b % 3 * 2);
      cairo_set_line_width(cr, 1.1);
      SetColour(cr, {0.45 + 0.05 * (b % 2), 0.52, 0.28}, 0.85);
      cairo_stroke(cr);
    }
  }
  Pebbles(canvas, width / 3, 240, 27);
  return canvas.Picture();
}

}  // namespace

// Any scene below 3 other than 2, zero and negative numbers included, gets the dawn shore.
bf::TPicture DrawSceneBackground(int scene, int width) {
  if (scene >= 3) return DrawCoastBackground(scene, width);
  return scene == 2 ? Dunes(width) : DawnShore(width);
}

}  // namespace forge
