// pixel_picture.h: small pictures in memory for the pixel kernel tests, with a padded pitch so
// that writes past a row's end show up.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/pixel_view.h"

namespace bf {

// Holds a small pixel buffer and optional alpha map in vectors, with a View over both for the
// kernels; At, Pixel and SetPixel address the same bytes through View. View keeps raw pointers, so
// don't copy a picture or resize its vectors: the View would still point at the old storage.
struct TTestPicture {
  TTestPicture(int width, int height, platform::TPixelFormat format, bool withAlpha,
               int padding = 8)
      : Bytes(static_cast<size_t>(width * Depth(format) + padding) * height),
        AlphaMap(withAlpha ? static_cast<size_t>(width) * height : 0) {
    // Pitch counts bytes: 8 pixels at 2 bytes plus 8 of padding make 24.
    View = {Bytes.data(), width * Depth(format) + padding, width, height, format,
            withAlpha ? AlphaMap.data() : nullptr};
  }
  static int Depth(platform::TPixelFormat format) {
    return format == platform::TPixelFormat::B8G8R8X8 ? 4 : 2;
  }
  uint8_t* At(int x, int y) { return Bytes.data() + y * View.Pitch + x * Depth(View.Format); }
  uint32_t Pixel(int x, int y) {
    // Zeroed first, because a 16-bit pixel overwrites only two of the four bytes.
    uint32_t v = 0;
    std::memcpy(&v, At(x, y), Depth(View.Format));
    return v;
  }
  void SetPixel(int x, int y, uint32_t v) { std::memcpy(At(x, y), &v, Depth(View.Format)); }
  void Fill(uint32_t v) {
    for (int y = 0; y < View.Height; ++y)
      for (int x = 0; x < View.Width; ++x) SetPixel(x, y, v);
  }
  void FillAlpha(uint8_t a) { std::memset(AlphaMap.data(), a, AlphaMap.size()); }
  uint8_t& Alpha(int x, int y) { return AlphaMap[y * View.Width + x]; }

  std::vector<uint8_t> Bytes;
  std::vector<uint8_t> AlphaMap;
  TPixelView View;
};

}  // namespace bf
