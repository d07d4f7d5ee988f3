// pixel_simd_shader.h: the 3 x 3 shader in vector form, channel by channel. Each source row is
// taken apart once into planes of 16-bit blue, green and red values and kept while the three
// destination rows that read it are drawn; the weights come from the shader's planes by tap.
// Written in 128-bit SSE2 and included by each instruction set's file, so each keeps its own
// instructions; the AVX2 compilation sums sixteen pixels at a time and joins them as two eights.
//
// The sums are the reference's, in 16-bit lanes:
// - 32 bits: min(255, sum / 256) is the high byte of the sum added with unsigned saturation
//   (the partial sums only grow, so the sum saturates exactly when it reaches 65535 or more);
// - 5-6-5: the reference keeps bits 8 to 13 of the sum only, which wrapping 16-bit sums keep.
#pragma once

#include <emmintrin.h>
#ifdef BF_PIXEL_AVX2
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>

#include "graphics/pixel_kernels.h"

namespace bf {
namespace {

constexpr int ShaderLanes = 8;     // pixels a step
constexpr int ShaderStrip = 1024;  // destination columns kept in the planes at once
// Room for the last step's reads, and a whole number of vectors so that every plane is aligned.
constexpr int ShaderPlane = ShaderStrip + 2 * ShaderLanes;

// The 16-bit channel planes of one source row: blue, green, red.
struct TShaderPlanes {
  alignas(16) uint16_t Channel[3][ShaderPlane];
};

struct TShader32 {
  static constexpr int Bytes = 4;
  static void Split(const uint8_t* s, int count, TShaderPlanes& p) {
    const __m128i low = _mm_set1_epi32(0xFF);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i + 16));
      // Values below 256 in 32-bit lanes pack to 16 bits unchanged.
      const auto pack = [&](__m128i x, __m128i y) {
        return _mm_packs_epi32(_mm_and_si128(x, low), _mm_and_si128(y, low));
      };
      _mm_store_si128(reinterpret_cast<__m128i*>(p.Channel[0] + i), pack(a, b));
      _mm_store_si128(reinterpret_cast<__m128i*>(p.Channel[1] + i),
                      pack(_mm_srli_epi32(a, 8), _mm_srli_epi32(b, 8)));
      _mm_store_si128(reinterpret_cast<__m128i*>(p.Channel[2] + i),
                      pack(_mm_srli_epi32(a, 16), _mm_srli_epi32(b, 16)));
    }
    for (; i < count; ++i)
      for (int c = 0; c < 3; ++c) p.Channel[c][i] = s[4 * i + c];
  }
  // Sums to pixels; skipped pixels and the unused byte keep the destination.
  static void Join(uint8_t* d, const __m128i sum[3], __m128i skip) {
    const __m128i bg = _mm_or_si128(_mm_srli_epi16(sum[0], 8),
                                    _mm_andnot_si128(_mm_set1_epi16(0xFF), sum[1]));
    const __m128i r = _mm_srli_epi16(sum[2], 8);
    const __m128i x = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const auto half = [&](uint8_t* at, __m128i pixels, __m128i keep) {
      const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i mixed = _mm_or_si128(_mm_and_si128(old, x), pixels);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                       _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, mixed)));
    };
    half(d, _mm_unpacklo_epi16(bg, r), _mm_unpacklo_epi16(skip, skip));
    half(d + 16, _mm_unpackhi_epi16(bg, r), _mm_unpackhi_epi16(skip, skip));
  }
  static __m128i Add(__m128i a, __m128i b) { return _mm_adds_epu16(a, b); }
#ifdef BF_PIXEL_AVX2
  static __m256i Add(__m256i a, __m256i b) { return _mm256_adds_epu16(a, b); }
#endif
};

struct TShader16 {
  static constexpr int Bytes = 2;
  static void Split(const uint8_t* s, int count, TShaderPlanes& p) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i));
      _mm_store_si128(reinterpret_cast<__m128i*>(p.Channel[0] + i), _mm_and_si128(v, _mm_set1_epi16(31)));
      _mm_store_si128(reinterpret_cast<__m128i*>(p.Channel[1] + i),
                      _mm_and_si128(_mm_srli_epi16(v, 5), _mm_set1_epi16(63)));
      _mm_store_si128(reinterpret_cast<__m128i*>(p.Channel[2] + i), _mm_srli_epi16(v, 11));
    }
    for (; i < count; ++i) {
      uint16_t v;
      std::memcpy(&v, s + 2 * i, 2);
      p.Channel[0][i] = v & 31, p.Channel[1][i] = (v >> 5) & 63, p.Channel[2][i] = v >> 11;
    }
  }
  static void Join(uint8_t* d, const __m128i sum[3], __m128i skip) {
    const __m128i b = _mm_and_si128(_mm_srli_epi16(sum[0], 8), _mm_set1_epi16(Mask16B));
    const __m128i g = _mm_and_si128(_mm_srli_epi16(sum[1], 3), _mm_set1_epi16(Mask16G));
    const __m128i r = _mm_slli_epi16(_mm_srli_epi16(sum[2], 8), 11);
    const __m128i pixels = _mm_or_si128(_mm_or_si128(b, g), r);
    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                     _mm_or_si128(_mm_and_si128(skip, old), _mm_andnot_si128(skip, pixels)));
  }
  static __m128i Add(__m128i a, __m128i b) { return _mm_add_epi16(a, b); }
#ifdef BF_PIXEL_AVX2
  static __m256i Add(__m256i a, __m256i b) { return _mm256_add_epi16(a, b); }
#endif
};

// Eight destination pixels from the three planes of their rows; `weights` holds tap t's eight
// bytes `tapStride` bytes after tap t - 1's.
template <class F>
[[gnu::always_inline]] inline void ShaderStep(uint8_t* d, const TShaderPlanes* const rows[3], int i, const uint8_t* weights,
                int tapStride) {
  const __m128i zero = _mm_setzero_si128();
  __m128i w[ShaderTaps];
#pragma GCC unroll 9
  for (int t = 0; t < ShaderTaps; ++t) {
    w[t] = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + t * tapStride)), zero);
  }
  // A centre weight of 250 or more leaves the pixel as it is.
  const __m128i skip = _mm_cmpgt_epi16(w[4], _mm_set1_epi16(249));
  if (_mm_movemask_epi8(skip) == 0xFFFF) return;
  __m128i sum[3];
#pragma GCC unroll 3
  for (int c = 0; c < 3; ++c) {
    const auto tap = [&](int t) {
      const uint16_t* at = rows[t / 3]->Channel[c] + i + t % 3;
      return _mm_mullo_epi16(w[t], _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
    };
    __m128i s = tap(0);
#pragma GCC unroll 8
    for (int t = 1; t < ShaderTaps; ++t) s = F::Add(s, tap(t));
    sum[c] = s;
  }
  F::Join(d, sum, skip);
}

#ifdef BF_PIXEL_AVX2
// Sixteen destination pixels at once, the same sums as two ShaderSteps.
template <class F>
[[gnu::always_inline]] inline void ShaderStepWide(uint8_t* d, const TShaderPlanes* const rows[3], int i,
                                                  const uint8_t* weights, int tapStride) {
  __m256i w[ShaderTaps];
#pragma GCC unroll 9
  for (int t = 0; t < ShaderTaps; ++t) {
    w[t] = _mm256_cvtepu8_epi16(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + t * tapStride)));
  }
  const __m256i skip = _mm256_cmpgt_epi16(w[4], _mm256_set1_epi16(249));
  if (_mm256_movemask_epi8(skip) == -1) return;
  __m128i low[3], high[3];
#pragma GCC unroll 3
  for (int c = 0; c < 3; ++c) {
    const auto tap = [&](int t) {
      const uint16_t* at = rows[t / 3]->Channel[c] + i + t % 3;
      return _mm256_mullo_epi16(w[t], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)));
    };
    __m256i s = tap(0);
#pragma GCC unroll 8
    for (int t = 1; t < ShaderTaps; ++t) s = F::Add(s, tap(t));
    low[c] = _mm256_castsi256_si128(s);
    high[c] = _mm256_extracti128_si256(s, 1);
  }
  F::Join(d, low, _mm256_castsi256_si128(skip));
  F::Join(d + ShaderLanes * F::Bytes, high, _mm256_extracti128_si256(skip, 1));
}
#endif

template <class F>
void SimdShaderRows(uint8_t* dest, int destPitch, const uint8_t* source, int sourcePitch,
                    const TShaderWeights& shader, int row, int column, int count, int rows) {
  if (!shader.TapPlanes) {
    const TPixelKernels& ref = ReferenceKernels();
    (F::Bytes == 4 ? ref.ShaderRows32 : ref.ShaderRows16)(dest, destPitch, source, sourcePitch,
                                                          shader, row, column, count, rows);
    return;
  }
  TShaderPlanes ring[3] = {};
  for (int x0 = 0; x0 < count; x0 += ShaderStrip) {
    const int n = KernelMin(ShaderStrip, count - x0);
    const uint8_t* s = source + F::Bytes * x0;
    F::Split(s, n + 2, ring[0]);
    F::Split(s + sourcePitch, n + 2, ring[1]);
    for (int j = 0; j < rows; ++j) {
      F::Split(s + static_cast<ptrdiff_t>(j + 2) * sourcePitch, n + 2, ring[(j + 2) % 3]);
      const TShaderPlanes* const planes[3] = {&ring[j % 3], &ring[(j + 1) % 3], &ring[(j + 2) % 3]};
      const uint8_t* weights = TapPlaneAt(shader, row + j, 0) + column + x0;
      uint8_t* d = dest + static_cast<ptrdiff_t>(j) * destPitch + F::Bytes * x0;
      // The next row's weights, destination and source are asked for while this row is drawn:
      // a whole screen of them does not stay in the caches, and nine planes are more streams
      // than the processor follows by itself.
      const bool ahead = j + 1 < rows;
      const uint8_t* nextWeights = ahead ? TapPlaneAt(shader, row + j + 1, 0) + column + x0 : weights;
      const uint8_t* nextSource = s + static_cast<ptrdiff_t>(ahead ? j + 3 : j + 2) * sourcePitch;
      uint8_t* nextDest = ahead ? d + destPitch : d;
      int i = 0;
#ifdef BF_PIXEL_AVX2
      for (; i + 2 * ShaderLanes <= n; i += 2 * ShaderLanes) {
        __builtin_prefetch(nextWeights + ShaderTaps * i);
        __builtin_prefetch(nextWeights + ShaderTaps * i + 64 + 8);
        __builtin_prefetch(nextSource + F::Bytes * i);
        __builtin_prefetch(nextDest + F::Bytes * i, 1);
        ShaderStepWide<F>(d + F::Bytes * i, planes, i, weights + i, shader.Width);
      }
#endif
      for (; i + ShaderLanes <= n; i += ShaderLanes) {
        __builtin_prefetch(nextWeights + ShaderTaps * i);
        __builtin_prefetch(nextSource + F::Bytes * i);
        __builtin_prefetch(nextDest + F::Bytes * i, 1);
        ShaderStep<F>(d + F::Bytes * i, planes, i, weights + i, shader.Width);
      }
      const int rest = n - i;
      if (rest == 0) continue;
      // The last few pixels go through copies, so nothing past the row is read or written.
      uint8_t w[ShaderTaps][ShaderLanes] = {}, out[ShaderLanes * F::Bytes] = {};
      for (int t = 0; t < ShaderTaps; ++t) std::memcpy(w[t], weights + i + t * shader.Width, rest);
      std::memcpy(out, d + F::Bytes * i, rest * F::Bytes);
      ShaderStep<F>(out, planes, i, w[0], ShaderLanes);
      std::memcpy(d + F::Bytes * i, out, rest * F::Bytes);
    }
  }
}

}  // namespace
}  // namespace bf
