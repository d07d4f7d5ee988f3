// pixel_kernels.h: the row kernels behind the pixel operations. The operations clip and walk the
// rows; a kernel does one row. Every vectorised table must give byte for byte what the reference
// table gives.
#pragma once

#include <cstdint>

#include "graphics/pixel_ops.h"
#include "graphics/shaders.h"

namespace bf {

// How one alpha row is drawn: opacity, tint colour (24-bit), tint strength, channel table.
struct TAlphaParams {
  uint8_t Opacity = 255;
  uint8_t TintStrength = 0;
  uint32_t TintColor = 0;
  TChannelTable Table = nullptr;
};

// Bilinear weights of the sub-pixel drawing, for the pixels (i, j), (i+1, j), (i, j+1), (i+1, j+1).
struct TFilterWeights {
  int W00 = 0, W10 = 0, W01 = 0, W11 = 0;
};

// A shader's weights as the row kernels read them: plain pointers, so that no kernel calls a
// member of the shader or of its vectors (see pixel_ops_avx2.cpp).
struct TShaderWeights {
  const uint8_t* Kernels = nullptr;    // Width x Height kernels of ShaderTaps weights, row-major
  const uint8_t* TapPlanes = nullptr;  // the same by tap (TSurfaceShader::TapPlanes); null: none
  int Width = 0;
};

struct TPixelKernels {
  // `count` pixels of the source row (and its alpha row) onto the destination row.
  void (*AlphaRow32)(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count,
                     const TAlphaParams& params);
  void (*AlphaRow16)(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count,
                     const TAlphaParams& params);
  // Sub-pixel drawing of `count` pixels; `source` and `alpha` point at (i, j), the next rows lie
  // a pitch and an alpha width further.
  void (*FilteredRow32)(uint8_t* dest, const uint8_t* source, int sourcePitch,
                        const uint8_t* alpha, int alphaWidth, int count,
                        const TFilterWeights& weights, const TAlphaParams& params);
  void (*FilteredRow16)(uint8_t* dest, const uint8_t* source, int sourcePitch,
                        const uint8_t* alpha, int alphaWidth, int count,
                        const TFilterWeights& weights, const TAlphaParams& params);
  void (*BlendRow32)(uint8_t* dest, int count, uint32_t color, uint8_t opacity);
  void (*BlendRow16)(uint8_t* dest, int count, uint8_t opacity);
  // May write long rows with streaming stores: the operation calls FinishRows after its last row.
  void (*AddRow32)(uint8_t* dest, const uint8_t* a, const uint8_t* b, int count);
  void (*AddRow16)(uint8_t* dest, const uint8_t* a, const uint8_t* b, int count);
  // `rows` rows of `count` pixels of the shader from (column, row); `source` points at the pixel
  // above and left of the first destination pixel. Whole areas rather than rows, so that a vector
  // form can take every source row apart once for the three rows that read it.
  void (*ShaderRows32)(uint8_t* dest, int destPitch, const uint8_t* source, int sourcePitch,
                       const TShaderWeights& shader, int row, int column, int count, int rows);
  void (*ShaderRows16)(uint8_t* dest, int destPitch, const uint8_t* source, int sourcePitch,
                       const TShaderWeights& shader, int row, int column, int count, int rows);
  // Orders the streaming stores of the rows before whatever comes after (other threads included).
  void (*FinishRows)();
};

const TPixelKernels& ReferenceKernels();
// Null when the build has no such form (not x86-64). Avx2Kernels runs AVX2 code: the dispatcher
// calls it only when the processor reports AVX2.
const TPixelKernels* Sse2Kernels();
const TPixelKernels* Avx2Kernels();
// The table chosen for this processor.
const TPixelKernels& ActiveKernels();

// Helpers the kernels call have internal linkage: every kernel file keeps its own copy, compiled
// for its own instructions, and the linker can never pick the AVX2 file's copy for a caller on
// a processor without AVX2.
namespace {

// One colour byte s tinted toward c: c + floor((s - c) * k / 256), where k is the strength, or
// with a channel table the strength that the table leaves to the source value.
inline uint8_t TintByte(int s, int c, int strength, TChannelTable table) {
  const int k = table ? 255 - (table[s] * strength) / 256 : strength;
  return static_cast<uint8_t>(c + (((s - c) * k) >> 8));
}

constexpr int KernelMin(int a, int b) { return a < b ? a : b; }

// The weights of shader pixel (x, y), and the first weight of tap `tap` in row y.
inline const uint8_t* KernelAt(const TShaderWeights& w, int x, int y) {
  return w.Kernels + (static_cast<size_t>(y) * w.Width + x) * ShaderTaps;
}
inline const uint8_t* TapPlaneAt(const TShaderWeights& w, int y, int tap) {
  return w.TapPlanes + (static_cast<size_t>(y) * ShaderTaps + tap) * w.Width;
}

}  // namespace

// 16-bit 5-6-5 channel masks and shifts.
constexpr uint32_t Mask16R = 0xF800, Mask16G = 0x07E0, Mask16B = 0x001F;

}  // namespace bf
