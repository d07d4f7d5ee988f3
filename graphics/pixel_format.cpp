// pixel_format.cpp: channel masks, shifts and widths of the two display formats.
#include "graphics/pixel_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace bf {

namespace {

// Index of the lowest set bit among the low `searchedBits` bits; 0 when none is set.
int LowestSetBit(uint32_t mask, int searchedBits) {
  // Searching 15 or 31 bits leaves out the top bit of the pixel, which is enough because each mask
  // starts lower.
  for (int bit = 0; bit < searchedBits; ++bit)
    if (mask & (1u << bit)) return bit;
  return 0;
}

}  // namespace

TPixelFormatInfo PixelFormatInfo(platform::TPixelFormat format) {
  TPixelFormatInfo info;
  info.Format = format;
  info.BitCount = platform::BitsPerPixel(format);
  // Any other format gets the 32-bit layout below.
  if (format == platform::TPixelFormat::B5G6R5) {
    info.RMask = 0xF800;
    info.GMask = 0x07E0;
    info.BMask = 0x001F;
    // The shifts come out as 11 for red, 5 for green and 0 for blue; the popcounts below give the
    // widths 5, 6 and 5.
    info.RShift = LowestSetBit(info.RMask, 15);
    info.GShift = LowestSetBit(info.GMask, 15);
    info.BShift = LowestSetBit(info.BMask, 15);
    info.RWidth = std::popcount(info.RMask & 0xFFFF);
    info.GWidth = std::popcount(info.GMask & 0xFFFF);
    info.BWidth = std::popcount(info.BMask & 0xFFFF);
  } else {
    info.RMask = 0xFF0000;
    info.GMask = 0x00FF00;
    info.BMask = 0x0000FF;
    info.RShift = LowestSetBit(info.RMask, 31);
    info.GShift = LowestSetBit(info.GMask, 31);
    info.BShift = LowestSetBit(info.BMask, 31);
    info.RWidth = info.GWidth = info.BWidth = 8;
  }
  return info;
}

std::string PixelFormatText(const TPixelFormatInfo& info) {
  struct TChannel {
    int Shift;
    char Letter;
    int Width;
  };
  std::array<TChannel, 3> channels{{{info.RShift, 'R', info.RWidth}, {info.GShift, 'G', info.GWidth}, {info.BShift, 'B', info.BWidth}}};
  // Shifts 11, 5, 0 for R, G, B sort to B, G, R, so the text names the lowest bits first.
  std::stable_sort(channels.begin(), channels.end(), [](const TChannel& a, const TChannel& b) { return a.Shift < b.Shift; });
  std::string text;
  for (const TChannel& c : channels) {
    text += c.Letter;
    text += std::to_string(c.Width).front();
  }
  return text;
}

void WriteBgrRows(const TPixelFormatInfo& info, const uint8_t* bgr, size_t bgrStride, int width, int height, uint8_t* bits, int pitch) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = bgr + static_cast<size_t>(y) * bgrStride;
    uint8_t* row = bits + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x, src += 3) {
      // In 5-6-5, blue 0, green 128, red 255 gives (31 << 11) + (32 << 5) = 0xFC00. In the 32-bit
      // layout the top byte stays 0.
      const uint32_t pixel = info.Pack(src[0], src[1], src[2]);
      if (info.BitCount == 16) {
        const uint16_t word = static_cast<uint16_t>(pixel);
        // memcpy writes the pixel in the machine's byte order and needs no alignment of `row`.
        // Bytes between the last pixel and the next pitch are left untouched.
        std::memcpy(row + 2 * x, &word, 2);
      } else {
        std::memcpy(row + 4 * x, &pixel, 4);
      }
    }
  }
}

}  // namespace bf
