// pixel_format.h: the channel layout of the display's pixels (masks, shifts, widths), its short
// text such as "B5G6R5", and the packing of 8-bit blue, green, red into one pixel.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display.h"

namespace bf {

struct TPixelFormatInfo {
  platform::TPixelFormat Format = platform::TPixelFormat::B8G8R8X8;
  int BitCount = 32;
  uint32_t RMask = 0, GMask = 0, BMask = 0;
  int RShift = 0, GShift = 0, BShift = 0;
  int RWidth = 0, GWidth = 0, BWidth = 0;

  // One pixel from 8-bit channels: each is cut to its width and moved to its shift.
  uint32_t Pack(uint8_t blue, uint8_t green, uint8_t red) const {
    return (static_cast<uint32_t>(red) >> (8 - RWidth) << RShift) +
           (static_cast<uint32_t>(green) >> (8 - GWidth) << GShift) +
           (static_cast<uint32_t>(blue) >> (8 - BWidth) << BShift);
  }
};

TPixelFormatInfo PixelFormatInfo(platform::TPixelFormat format);

// For each channel from the lowest shift to the highest: its letter and the first digit of its
// width ("B5G6R5" for 5-6-5, "B8G8R8" for 32 bits).
std::string PixelFormatText(const TPixelFormatInfo& info);

}  // namespace bf

namespace bf {

// Converts `height` rows of `width` pixels, three bytes each in the order blue, green, red, to
// pixels of `info` at `bits` (rows `pitch` bytes apart).
void WriteBgrRows(const TPixelFormatInfo& info, const uint8_t* bgr, size_t bgrStride, int width, int height, uint8_t* bits, int pitch);

}  // namespace bf
