// art_canvas.h: a Cairo drawing surface for the pictures of the pack, and the small helpers
// every drawing of the pack shares (the rhombus paths, colours, a seeded noise for stone grain).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/picture_codec.h"

namespace forge {

struct TColour {
  double R = 0, G = 0, B = 0;
  TColour Scaled(double f) const { return {R * f, G * f, B * f}; }
  TColour Mixed(const TColour& other, double t) const {
    return {R + (other.R - R) * t, G + (other.G - G) * t, B + (other.B - B) * t};
  }
};

class TCanvas {
 public:
  TCanvas(int width, int height);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  cairo_t* Cr() const { return Context; }
  int Width() const { return W; }
  int Height() const { return H; }
  // The drawing as a picture with straight (not premultiplied) alpha.
  bf::TPicture Picture() const;
  // Draws a picture with its alpha at (x, y), with an extra opacity.
  void PutPicture(const bf::TPicture& picture, double x, double y, double alpha = 1.0);
  // Stone grain: every pixel's colour is scaled by 1 + strength * (noise - 0.5) * 2.
  void Grain(double strength, uint32_t seed);

 private:
  int W, H;
  cairo_surface_t* Surface;
  cairo_t* Context;
};

void SetColour(cairo_t* cr, const TColour& c, double alpha = 1.0);
TColour Lerp(const TColour& a, const TColour& b, double t);  // t clamped to [0, 1]
double Smooth(double e0, double e1, double x);                // smoothstep
// A rhombus path with its bounding box (x, y, w, h): top, right, bottom, left vertex.
void RhombusPath(cairo_t* cr, double x, double y, double w, double h);
// Value noise in [0, 1) on a lattice of `cell` pixels, the same for the same seed on every run.
double Noise(double x, double y, double cell, uint32_t seed);
// Layered noise (fine, middle, coarse) in [0, 1), for grain and for the backgrounds.
double StoneNoise(double x, double y, uint32_t seed);
// A round glow of colour `c`, `alpha` at the centre and fading to nothing at radius `r`.
void Glow(cairo_t* cr, double x, double y, double r, const TColour& c, double alpha);
// A checker of 16 px squares in two greys, the ground of the preview sheets.
void PaintChecker(TCanvas& canvas, double light, double dark);
// Lays pictures out at twice their size in rows from the top left, `gap` pixels apart.
void LayOutAtTwice(TCanvas& sheet, const std::vector<const bf::TPicture*>& pictures, double gap);
// Paints a picture pixel by pixel: the function returns colour and alpha (0..1) for (x, y).
void PaintPixels(bf::TPicture& picture, const std::function<void(int x, int y, TColour& c, double& alpha)>& paint);

}  // namespace forge
