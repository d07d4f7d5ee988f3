// picture_ops.cpp: compose, alpha merge, flips and crop of the image scripts.
#include "imagegen/picture_ops.h"

#include <algorithm>
#include <utility>

#include "imagegen/pixel_math.h"

namespace bf {

namespace {

bool Inside(const TPicture& p, int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < p.Width && y < p.Height; }

// Calls visit(column, row, targetX, targetY) for each pixel of the source rectangle that lies in
// the picture and whose target lies in the canvas. The rectangle is first cut to the picture, so
// a huge rectangle read from a script costs nothing.
template <typename Visit>
void ForEachDrawnPixel(const TPicture& picture, const TPicture& canvas, const TDrawParams& params, Visit&& visit) {
  const TRect& r = params.Source;
  const int left = std::max(r.Left, 0);
  const int top = std::max(r.Top, 0);
  const int right = std::min(r.Right, picture.Width - 1);
  const int bottom = std::min(r.Bottom, picture.Height - 1);
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) {
      const int64_t tx = int64_t{params.X} + column - r.Left;
      const int64_t ty = int64_t{params.Y} + row - r.Top;
      if (Inside(canvas, tx, ty)) visit(column, row, static_cast<int>(tx), static_cast<int>(ty));
    }
}

// Script values beyond their meaningful range are cut to it, which keeps every product small.
int64_t CutToByte(int value) { return std::clamp(value, 0, 255); }
int64_t CutTint(int value) { return std::clamp(value, 0, 256); }

}  // namespace

void ComposePicture(const TPicture& picture, TPicture& canvas, const TDrawParams& params) {
  // The tint colour for the blue, green and red bytes in their stored order.
  const int64_t tintColour[3] = {CutToByte(params.Blue), CutToByte(params.Green), CutToByte(params.Red)};
  const int64_t a = CutTint(params.Tint);
  const int64_t o = CutToByte(params.Opacity);
  ForEachDrawnPixel(picture, canvas, params, [&](int column, int row, int tx, int ty) {
    // A picture without alpha counts as opaque.
    const int64_t e = picture.HasAlpha ? picture.AlphaAt(column, row) : 255;
    if (e == 0) return;
    const uint8_t* s = picture.ColourAt(column, row);
    uint8_t* c = canvas.ColourAt(tx, ty);
    if (e == 255 && o == 255 && a == 0) {
      std::copy(s, s + 3, c);
      return;
    }
    const int64_t g = (o * e) / 256;
    const int64_t h = 255 - g;
    for (int i = 0; i < 3; ++i) {
      int64_t tinted = s[i];
      if (a != 0) tinted = tintColour[i] + FloorDiv(a * (s[i] - tintColour[i]), 256);
      c[i] = ClampByte(params.First ? tinted : FloorDiv(h * c[i] + g * tinted, 256));
    }
  });
}

void MergeAlpha(const TPicture& picture, TPicture& canvas, const TDrawParams& params) {
  if (params.First) {
    canvas.Alpha.assign(canvas.PixelCount(), 0);
    canvas.HasAlpha = true;
  } else {
    // A canvas without alpha is opaque; it gains an opaque channel to merge into, so it stays
    // opaque wherever it was.
    EnsureAlpha(canvas, 255);
  }
  const int64_t o = CutToByte(params.Opacity);
  ForEachDrawnPixel(picture, canvas, params, [&](int column, int row, int tx, int ty) {
    int64_t e = picture.AlphaAt(column, row);
    if (o != 255) e = (e * o) / 256;
    const int64_t d = canvas.AlphaAt(tx, ty);
    canvas.AlphaAt(tx, ty) = (e != 0 || d != 0) ? ClampByte(255 - ((255 - d) * (255 - e)) / 256) : 0;
  });
}

void FlipRows(TPicture& picture) {
  // Row pointers, not element references: a picture may have rows of no pixels.
  const size_t width = static_cast<size_t>(picture.Width);
  for (int top = 0, bottom = picture.Height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(picture.ColourAt(0, top), picture.ColourAt(0, top) + width * 3, picture.ColourAt(0, bottom));
    if (picture.HasAlpha) {
      uint8_t* alpha = picture.Alpha.data();
      std::swap_ranges(alpha + top * width, alpha + top * width + width, alpha + bottom * width);
    }
  }
}

void FlipColumns(TPicture& picture) {
  for (int y = 0; y < picture.Height; ++y)
    for (int left = 0, right = picture.Width - 1; left < right; ++left, --right) {
      std::swap_ranges(picture.ColourAt(left, y), picture.ColourAt(left, y) + 3, picture.ColourAt(right, y));
      if (picture.HasAlpha) std::swap(picture.AlphaAt(left, y), picture.AlphaAt(right, y));
    }
}

TPicture CropPicture(const TPicture& source, int left, int top, int right, int bottom) {
  const int64_t width = int64_t{right} - left;
  const int64_t height = int64_t{bottom} - top;
  CheckPictureSize(width, height);
  // Parts of the rectangle beyond the source are transparent black.
  TPicture result = MakePicture(static_cast<int>(width), static_cast<int>(height), true, 255);
  for (int y = 0; y < result.Height; ++y)
    for (int x = 0; x < result.Width; ++x) {
      const int64_t sx = int64_t{left} + x;
      const int64_t sy = int64_t{top} + y;
      if (!Inside(source, sx, sy)) {
        result.AlphaAt(x, y) = 0;
        continue;
      }
      const uint8_t* s = source.ColourAt(static_cast<int>(sx), static_cast<int>(sy));
      std::copy(s, s + 3, result.ColourAt(x, y));
      if (source.HasAlpha) result.AlphaAt(x, y) = source.AlphaAt(static_cast<int>(sx), static_cast<int>(sy));
    }
  return result;
}

}  // namespace bf
