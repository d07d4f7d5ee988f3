// pixel_ops_reference.cpp: the plain row kernels, one pixel at a time, written to read like the
// rules they implement. The vectorised forms are tested against these byte for byte.
#include <algorithm>
#include <cstring>

#include "graphics/pixel_kernels.h"

namespace bf {
namespace {

// Index 0 is blue, 1 green and 2 red, the byte order of a 32-bit pixel too, and Shifts16 must keep
// the same order because the channel loops index both. Blends work on a channel in its place
// within the word and mask the result again, so fraction bits cannot spill into the channel below.
constexpr uint32_t Masks16[3] = {Mask16B, Mask16G, Mask16R};
constexpr int Shifts16[3] = {0, 5, 11};

// Going through memcpy lets rows start at any address and avoids reading bytes through a pointer
// of another type.
uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
void Store16(uint8_t* p, uint32_t v) {
  const uint16_t w = static_cast<uint16_t>(v);
  std::memcpy(p, &w, 2);
}

// The tint colour's bytes in memory order: blue, green, red.
void TintBytes(uint32_t color, int bytes[3]) {
  bytes[0] = (color >> 16) & 0xFF;
  bytes[1] = (color >> 8) & 0xFF;
  bytes[2] = color & 0xFF;
}

// The tint colour reduced to 5-6-5 positions.
uint32_t TintColor16(uint32_t color) {
  // Keeps the top 5, 6 and 5 bits of red, green and blue: 0xFF8040 (blue 255, green 128, red 64)
  // becomes 0x441F.
  return ((((color >> 3) & 0x1F) << 11) & Mask16R) | ((((color >> 10) & 0x3F) << 5) & Mask16G) |
         (((color >> 19) & 0x1F) & Mask16B);
}

// Strength is the share of the source that survives, and 255 returns it exactly. The difference is
// signed and the shift rounds down: blue 5 with tint 10 at strength 128 gives 10 + (-640 >> 8) =
// 7.
uint32_t Tint16(uint32_t s, uint32_t tint, int strength) {
  if (strength == 255) return s;
  uint32_t t = 0;
  for (uint32_t m : Masks16) {
    const int cm = static_cast<int>(tint & m);
    t |= static_cast<uint32_t>(cm + (((static_cast<int>(s & m) - cm) * strength) >> 8)) & m;
  }
  return t;
}

// One source pixel (colour bytes s, alpha a) onto one 32-bit destination pixel.
void BlendPixel32(uint8_t* d, const uint8_t* s, int a, const TAlphaParams& p) {
  if (a == 0) return;
  // Only this shortcut reproduces the source exactly; the weighted path below always loses a
  // little. The fourth byte of the destination is left alone either way.
  if (a == 255 && p.Opacity == 255 && p.TintStrength == 0) {
    std::memcpy(d, s, 3);
    return;
  }
  const int e = (a * p.Opacity) / 256;  // 0 still darkens by one step
  int tint[3];
  TintBytes(p.TintColor, tint);
  for (int c = 0; c < 3; ++c) {
    const int t = p.TintStrength > 0 ? TintByte(s[c], tint[c], p.TintStrength, p.Table) : s[c];
    // The weights add up to 255 but the divisor is 256, so with e = 254, t = 200 and d = 100 the
    // result is 50900 / 256 = 198.
    d[c] = static_cast<uint8_t>((e * t + (255 - e) * d[c]) / 256);
  }
}

void BlendPixel16(uint8_t* dp, uint32_t s, int a, const TAlphaParams& p) {
  if (a == 0) return;
  if (a == 255 && p.Opacity == 255 && p.TintStrength == 0) {
    Store16(dp, s);
    return;
  }
  const uint32_t e = (a * p.Opacity) / 256;
  // Unlike the 32-bit form, a pixel whose effective opacity rounds to 0 stays untouched here.
  if (e == 0) return;
  const uint32_t t = p.TintStrength > 0 ? Tint16(s, TintColor16(p.TintColor), p.TintStrength) : s;
  const uint32_t d = Load16(dp);
  uint32_t r = 0;
  // Even red fits in 32 bits, since the two weights total 255 and 0xF800 * 255 is about 16
  // million.
  for (uint32_t m : Masks16) r |= (((t & m) * e + (d & m) * (255 - e)) >> 8) & m;
  Store16(dp, r);
}

void AlphaRow32(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count,
                const TAlphaParams& params) {
  for (int i = 0; i < count; ++i) BlendPixel32(dest + 4 * i, source + 4 * i, alpha[i], params);
}

void AlphaRow16(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count,
                const TAlphaParams& params) {
  for (int i = 0; i < count; ++i) BlendPixel16(dest + 2 * i, Load16(source + 2 * i), alpha[i], params);
}

// Reads one column to the right and one row below, so callers must stop short of the last column
// and row. With weights totalling at most 255 the result cannot exceed 254, hence filtered pixels
// never take the plain-copy shortcut of the blend functions.
int FilterAlpha(const uint8_t* a, int alphaWidth, int i, const TFilterWeights& w) {
  return (w.W00 * a[i] + w.W10 * a[i + 1] + w.W01 * a[alphaWidth + i] +
          w.W11 * a[alphaWidth + i + 1]) / 256;
}

void FilteredRow32(uint8_t* dest, const uint8_t* source, int sourcePitch, const uint8_t* alpha,
                   int alphaWidth, int count, const TFilterWeights& w, const TAlphaParams& params) {
  for (int i = 0; i < count; ++i) {
    const int a = FilterAlpha(alpha, alphaWidth, i, w);
    const uint8_t* s = source + 4 * i;
    uint8_t filtered[3];
    for (int c = 0; c < 3; ++c) {
      // Colours are averaged without regard to alpha, so the colour stored under a transparent
      // neighbour still contributes.
      filtered[c] = static_cast<uint8_t>((w.W00 * s[c] + w.W10 * s[4 + c] +
                                          w.W01 * s[sourcePitch + c] +
                                          w.W11 * s[sourcePitch + 4 + c]) / 256);
    }
    BlendPixel32(dest + 4 * i, filtered, a, params);
  }
}

void FilteredRow16(uint8_t* dest, const uint8_t* source, int sourcePitch, const uint8_t* alpha,
                   int alphaWidth, int count, const TFilterWeights& w, const TAlphaParams& params) {
  for (int i = 0; i < count; ++i) {
    const int a = FilterAlpha(alpha, alphaWidth, i, w);
    const uint8_t* s = source + 2 * i;
    const uint32_t p00 = Load16(s), p10 = Load16(s + 2), p01 = Load16(s + sourcePitch),
                   p11 = Load16(s + sourcePitch + 2);
    uint32_t filtered = 0;
    for (int c = 0; c < 3; ++c) {
      const uint32_t m = Masks16[c];
      const uint32_t sum = w.W00 * (p00 & m) + w.W10 * (p10 & m) + w.W01 * (p01 & m) +
                           w.W11 * (p11 & m);
      // Shifting down past the fraction and back up leaves whole channel steps: blue 31 in all
      // four pixels with weights totalling 255 gives 7905 >> 8 = 30.
      filtered |= ((sum >> (Shifts16[c] + 8)) << Shifts16[c]) & m;
    }
    BlendPixel16(dest + 2 * i, filtered, a, params);
  }
}

void BlendRow32(uint8_t* dest, int count, uint32_t color, uint8_t opacity) {
  int c[3];
  TintBytes(color, c);
  for (int i = 0; i < count; ++i) {
    uint8_t* d = dest + 4 * i;
    // Opacity 0 is not a no-op: 100 becomes 25500 / 256 = 99.
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((c[k] * opacity + (255 - opacity) * d[k]) / 256);
  }
}

void BlendRow16(uint8_t* dest, int count, uint8_t opacity) {
  for (int i = 0; i < count; ++i) {
    const uint32_t d = Load16(dest + 2 * i);
    uint32_t r = 0;
    // At opacity 128 blue 31 becomes 31 * 127 >> 8 = 15; at 255 the pixel turns black.
    for (uint32_t m : Masks16) r |= (((d & m) * (255u - opacity)) >> 8) & m;
    Store16(dest + 2 * i, r);
  }
}

void AddRow32(uint8_t* dest, const uint8_t* a, const uint8_t* b, int count) {
  // Runs over bytes rather than pixels, so the unused fourth byte is summed as well.
  for (int i = 0; i < 4 * count; ++i) dest[i] = static_cast<uint8_t>(std::min(255, a[i] + b[i]));
}

void AddRow16(uint8_t* dest, const uint8_t* a, const uint8_t* b, int count) {
  for (int i = 0; i < count; ++i) {
    const uint32_t pa = Load16(a + 2 * i), pb = Load16(b + 2 * i);
    uint32_t r = 0;
    // A channel's mask is also its largest value, so the minimum saturates before a carry can
    // reach the next channel: blue 20 + 15 = 35 is held at 31.
    for (uint32_t m : Masks16) r |= std::min(m, (pa & m) + (pb & m));
    Store16(dest + 2 * i, r);
  }
}

void ShaderRow32(uint8_t* dest, const uint8_t* source, int sourcePitch,
                 const TShaderWeights& shader, int row, int column, int count) {
  // `source` points at the top-left of the first pixel's 3x3 neighbourhood, not its centre, so the
  // row reads count + 2 pixels from each of three source rows.
  for (int i = 0; i < count; ++i) {
    const uint8_t* k = KernelAt(shader, column + i, row);
    // A centre weight of 250 or more skips the pixel, which keeps whatever the destination already
    // holds.
    if (k[4] >= 250) continue;
    for (int c = 0; c < 3; ++c) {
      int sum = 0;
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
          sum += k[3 * dy + dx] * source[dy * sourcePitch + 4 * (i + dx) + c];
      dest[4 * i + c] = static_cast<uint8_t>(std::min(255, sum / 256));
    }
  }
}

void ShaderRow16(uint8_t* dest, const uint8_t* source, int sourcePitch,
                 const TShaderWeights& shader, int row, int column, int count) {
  for (int i = 0; i < count; ++i) {
    const uint8_t* k = KernelAt(shader, column + i, row);
    if (k[4] >= 250) continue;
    uint32_t r = 0;
    for (int c = 0; c < 3; ++c) {
      const uint32_t m = Masks16[c];
      uint32_t sum = 0;
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
          sum += k[3 * dy + dx] * ((Load16(source + dy * sourcePitch + 2 * (i + dx)) & m) >> Shifts16[c]);
      r |= ((sum >> 8) << Shifts16[c]) & m;
    }
    Store16(dest + 2 * i, r);
  }
}

template <auto Row>
void ShaderRows(uint8_t* dest, int destPitch, const uint8_t* source, int sourcePitch,
                const TShaderWeights& shader, int row, int column, int count, int rows) {
  // Source and weight rows advance together, one per destination row; the last one still reads two
  // source rows beyond its own.
  for (int j = 0; j < rows; ++j) {
    Row(dest + static_cast<ptrdiff_t>(j) * destPitch,
        source + static_cast<ptrdiff_t>(j) * sourcePitch, sourcePitch, shader, row + j, column,
        count);
  }
}

// These kernels use ordinary stores and have nothing to flush; the entry exists because
// AddSurfaces calls it after its rows, whichever table is active.
void FinishRows() {}

// Initialised by position, so the order must follow the fields of TPixelKernels. The 16-bit and
// 32-bit alpha, filter, add and shader entries have matching signatures, and swapping a pair would
// still compile.
const TPixelKernels Reference = {AlphaRow32, AlphaRow16, FilteredRow32, FilteredRow16,
                                 BlendRow32, BlendRow16, AddRow32,      AddRow16,
                                 ShaderRows<ShaderRow32>, ShaderRows<ShaderRow16>, FinishRows};

}  // namespace

const TPixelKernels& ReferenceKernels() { return Reference; }

}  // namespace bf
