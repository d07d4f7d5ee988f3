// pixel_ops_sse2.cpp: the row kernels in 128-bit SSE2 form (present on every x86-64 processor).
#include <emmintrin.h>

#include <cstring>

#include "graphics/pixel_simd_rows.h"

namespace bf {
namespace {

struct TSse2 {
  using V = __m128i;
  static constexpr int Px32 = 4;
  static constexpr int Px16 = 8;
  static constexpr bool HasMask32 = false;  // (the masked store of SSE2 bypasses the caches)
  static V FirstLanes32(int) { return Zero(); }
  static V MaskLoad32(const void*, V) { return Zero(); }
  static void MaskStore32(void*, V, V) {}
  static V Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
  static void Store(void* p, V v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
  // Aligned store past the caches; Fence orders such stores before what follows.
  static void Stream(void* p, V v) { _mm_stream_si128(static_cast<V*>(p), v); }
  static void Fence() { _mm_sfence(); }
  static V Zero() { return _mm_setzero_si128(); }
  static V Set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static V Set32(int v) { return _mm_set1_epi32(v); }
  static V Set64(long long v) { return _mm_set1_epi64x(v); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
  static V Select(V mask, V a, V b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
  static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V Mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V MulhiS16(V a, V b) { return _mm_mulhi_epi16(a, b); }
  static V MulhiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V AddsU8(V a, V b) { return _mm_adds_epu8(a, b); }
  static V AddsU16(V a, V b) { return _mm_adds_epu16(a, b); }
  static V MinS16(V a, V b) { return _mm_min_epi16(a, b); }
  static V CmpEq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
  static V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
  template <int N> static V Srli16(V a) { return _mm_srli_epi16(a, N); }
  template <int N> static V Slli16(V a) { return _mm_slli_epi16(a, N); }
  static V UnpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
  static V UnpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
  static V PackUs16(V a, V b) { return _mm_packus_epi16(a, b); }

  // Px16 alpha bytes as 16-bit lanes.
  static V Alpha16(const uint8_t* a) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)), Zero());
  }
  // The effective opacity (a * opacity) / 256 of Px32 pixels, repeated over the four lanes of
  // each pixel in the low and high unpacked halves, and the alpha bytes as 32-bit lanes.
  // Opaque: the opacity is 255, and the effective opacity a - 1 (0 for 0).
  template <bool Opaque>
  static void SpreadOpacity(const uint8_t* a, V opacity, V& lo, V& hi, V& alpha32) {
    int32_t word;
    std::memcpy(&word, a, 4);
    const V a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), Zero());
    const V e16 = Opaque ? _mm_subs_epu16(a16, Set16(1)) : _mm_srli_epi16(_mm_mullo_epi16(a16, opacity), 8);
    const V ee = _mm_unpacklo_epi16(e16, e16);
    lo = _mm_unpacklo_epi32(ee, ee);
    hi = _mm_unpackhi_epi32(ee, ee);
    alpha32 = _mm_unpacklo_epi16(a16, Zero());
  }
};

}  // namespace

const TPixelKernels* Sse2Kernels() {
  static const TPixelKernels kernels = SimdKernels<TSse2>();
  return &kernels;
}

}  // namespace bf
