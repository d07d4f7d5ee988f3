// art_canvas.cpp: Cairo surfaces to pictures, and the shared drawing helpers.
#include "tools/forge/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace forge {

namespace {

// Wraps a Cairo image surface for drawing, converts it to and from the game's pictures, and adds
// noise and small painting helpers. Cairo stores premultiplied colours and the pictures straight
// ones, so Picture and PutPicture convert in opposite directions. Code that touches surface memory
// directly flushes before reading and marks it dirty after writing. Hash feeds Lattice, Noise,
// StoneNoise and finally Grain; it depends only on place and seed, so a texture comes out the same
// on each run.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// The low 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
double Lattice(int32_t x, int32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFFFF) / double(0x1000000); }

uint8_t ToByte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

TCanvas::TCanvas(int width, int height)
    : W(width), H(height), Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), Context(cairo_create(Surface)) {
  // Cairo reports failure through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(Surface) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a drawing surface");
  cairo_set_antialias(Context, CAIRO_ANTIALIAS_GOOD);
}

// The context holds its own reference to the surface, so it is released first.
TCanvas::~TCanvas() {
  cairo_destroy(Context);
  cairo_surface_destroy(Surface);
}

bf::TPicture TCanvas::Picture() const {
  // Pending drawing has to reach the memory before the pixels are read.
  cairo_surface_flush(Surface);
  bf::TPicture picture = bf::MakePicture(W, H, true, 0);
  const unsigned char* data = cairo_image_surface_get_data(Surface);
  const int stride = cairo_image_surface_get_stride(Surface);
  for (int y = 0; y < H; ++y) {
    // The stride is in bytes and may exceed the width, so rows are found on the byte pointer. Each
    // pixel is a native 32-bit value with alpha in its top byte.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < W; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint8_t* c = picture.ColourAt(x, y);
      picture.AlphaAt(x, y) = static_cast<uint8_t>(a);
      // A fully transparent pixel has no colour to recover, and the division below would be by
      // zero.
      if (a == 0) continue;
      // Cairo keeps colours premultiplied; undo it with rounding.
      const uint32_t rgb[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
      // With alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. The index 2 - k turns red,
      // green, blue into the picture's blue, green, red order.
      for (int k = 0; k < 3; ++k) c[2 - k] = static_cast<uint8_t>(std::min<uint32_t>(255, (rgb[k] * 255 + a / 2) / a));
    }
  }
  return picture;
}

void TCanvas::PutPicture(const bf::TPicture& picture, double x, double y, double alpha) {
  cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.Width, picture.Height);
  unsigned char* data = cairo_image_surface_get_data(source);
  const int stride = cairo_image_surface_get_stride(source);
  for (int py = 0; py < picture.Height; ++py) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(py) * stride);
    for (int px = 0; px < picture.Width; ++px) {
      const uint8_t* c = picture.ColourAt(px, py);
      const uint32_t a = picture.HasAlpha ? picture.AlphaAt(px, py) : 255;
      // The reverse of the step in Picture, rounded: 128 at alpha 128 gives 64. A picture without
      // alpha counts as opaque and keeps its values.
      auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };
      row[px] = a << 24 | pre(c[2]) << 16 | pre(c[1]) << 8 | pre(c[0]);
    }
  }
  cairo_surface_mark_dirty(source);
  // Saving and restoring gives the caller its own source back. The place x, y passes through the
  // caller's transform, which LayOutAtTwice uses to enlarge pictures.
  cairo_save(Context);
  cairo_set_source_surface(Context, source, x, y);
  cairo_paint_with_alpha(Context, alpha);
  cairo_restore(Context);
  cairo_surface_destroy(source);
}

void SetColour(cairo_t* cr, const TColour& c, double alpha) { cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha); }

// Joins the middles of the box's four sides. It only adds to the current path; the caller fills or
// strokes it.
void RhombusPath(cairo_t* cr, double x, double y, double w, double h) {
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w, y + h / 2);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_line_to(cr, x, y + h / 2);
  cairo_close_path(cr);
}

double Noise(double x, double y, double cell, uint32_t seed) {
  const double gx = x / cell, gy = y / cell;
  // Floor, not a plain cast, so places left of or above zero fall into the right cell: -0.5
  // belongs to cell -1 with a fraction of 0.5.
  const auto x0 = static_cast<int32_t>(std::floor(gx)), y0 = static_cast<int32_t>(std::floor(gy));
  const double fx = gx - x0, fy = gy - y0;
  // The eased weights are flat at both ends, which hides the edges between cells. A fraction of
  // 0.25 becomes 0.0625 * 2.5, about 0.16.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = Lattice(x0, y0, seed) + (Lattice(x0 + 1, y0, seed) - Lattice(x0, y0, seed)) * sx;
  const double bottom = Lattice(x0, y0 + 1, seed) + (Lattice(x0 + 1, y0 + 1, seed) - Lattice(x0, y0 + 1, seed)) * sx;
  return top + (bottom - top) * sy;
}

double StoneNoise(double x, double y, uint32_t seed) {
  // The weights add up to 1, so the result stays within 0 to 1. At whole pixels the first layer is
  // a separate value for each pixel; the others add patches of 3 and 9 pixels.
  return 0.5 * Noise(x, y, 1.0, seed) + 0.3 * Noise(x, y, 3.0, seed + 1) + 0.2 * Noise(x, y, 9.0, seed + 2);
}

void TCanvas::Grain(double strength, uint32_t seed) {
  cairo_surface_flush(Surface);
  unsigned char* data = cairo_image_surface_get_data(Surface);
  const int stride = cairo_image_surface_get_stride(Surface);
  for (int y = 0; y < H; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < W; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a == 0) continue;
      // Noise of 0.5 leaves the pixel alone. A strength of 0.1 scales between 0.9 and 1.1, and
      // noise of 0.75 gives 1.05.
      const double f = 1.0 + strength * (StoneNoise(x, y, seed) - 0.5) * 2.0;
      uint32_t out = a << 24;
      // Visits the three colour bytes and leaves alpha as it was, so grain changes brightness but
      // not the shape's edge.
      for (int shift = 0; shift < 24; shift += 8) {
        const long v = std::lround(((p >> shift) & 0xFF) * f);
        out |= static_cast<uint32_t>(std::clamp<long>(v, 0, a)) << shift;  // premultiplied: never above alpha
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(Surface);
}

TColour Lerp(const TColour& a, const TColour& b, double t) { return a.Mixed(b, std::clamp(t, 0.0, 1.0)); }

double Smooth(double e0, double e1, double x) {
  // The edges must differ. With e0 above e1 the ramp runs the other way, still from 0 at e0 to 1
  // at e1.
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void Glow(cairo_t* cr, double x, double y, double r, const TColour& c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.R, c.G, c.B, alpha);
  // The outer stop keeps the colour and drops only alpha, so the light fades out without turning
  // dark.
  cairo_pattern_add_color_stop_rgba(g, 1, c.R, c.G, c.B, 0);
  // An arc is joined by a line to any current point, so this expects an empty path; the fill below
  // empties it again.
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void PaintChecker(TCanvas& canvas, double light, double dark) {
  cairo_t* cr = canvas.Cr();
  for (int y = 0; y < canvas.Height(); y += 16)
    for (int x = 0; x < canvas.Width(); x += 16) {
      const double g = ((x + y) / 16) % 2 ? dark : light;
      cairo_set_source_rgb(cr, g, g, g);
      cairo_rectangle(cr, x, y, 16, 16);
      cairo_fill(cr);
    }
}

void LayOutAtTwice(TCanvas& sheet, const std::vector<const bf::TPicture*>& pictures, double gap) {
  cairo_t* cr = sheet.Cr();
  double x = 4, y = 4, rowHeight = 0;
  for (const bf::TPicture* picture : pictures) {
    // Wraps before a picture would cross the right edge. On a sheet 400 wide with a gap of 8, a
    // second picture of 100 would run from 212 to 412 and starts a new row. One wider than the
    // sheet is still placed, at the left.
    if (x + picture->Width * 2 > sheet.Width()) {
      x = 4;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    cairo_save(cr);
    // Translating before scaling keeps x and y in sheet pixels; only the picture is doubled.
    cairo_translate(cr, x, y);
    cairo_scale(cr, 2, 2);
    sheet.PutPicture(*picture, 0, 0);
    cairo_restore(cr);
    x += picture->Width * 2 + gap;
    rowHeight = std::max(rowHeight, picture->Height * 2.0);
  }
}

void PaintPixels(bf::TPicture& picture, const std::function<void(int, int, TColour&, double&)>& paint) {
  // The picture needs an alpha plane before the loop writes to it.
  bf::EnsureAlpha(picture, 0);
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) {
      // Colour and alpha start afresh for each pixel, so one that the callback leaves alone
      // becomes transparent. Pixels are replaced, not blended with what was there.
      TColour c;
      double alpha = 0;
      paint(x, y, c, alpha);
      uint8_t* p = picture.ColourAt(x, y);
      p[0] = ToByte(c.B);
      p[1] = ToByte(c.G);
      p[2] = ToByte(c.R);
      picture.AlphaAt(x, y) = ToByte(alpha);
    }
}

}  // namespace forge
