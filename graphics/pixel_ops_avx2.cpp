// pixel_ops_avx2.cpp: the row kernels in 256-bit AVX2 form, which the dispatcher calls only when
// the processor reports AVX2.
//
// The file is compiled for the baseline processor and only the kernels, between the two target
// marks below, for AVX2. Every header shared with other files is included before the first mark,
// so an inline function of theirs that this file needs is compiled here for the baseline, too:
// whichever copy the linker keeps runs everywhere. The kernels call only functions of internal
// linkage; the check avx2_weak_symbols (tests/graphics) fails when this object defines a weak
// symbol outside its own namespace.
#include <emmintrin.h>
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "graphics/pixel_kernels.h"
#include "graphics/pixel_ops.h"
#include "graphics/shaders.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#define BF_PIXEL_AVX2 1

#include "graphics/pixel_simd_rows.h"

namespace bf {
namespace {

// Unpacking and packing work inside each 128-bit half; loads, stores and the alpha spreading
// agree with that, so pixels stay in order.
struct TAvx2 {
  using V = __m256i;
  static constexpr int Px32 = 8;
  static constexpr int Px16 = 16;
  // Loads and stores of the first lanes of 32 bits only; the others are neither read nor written.
  static constexpr bool HasMask32 = true;
  static V FirstLanes32(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
  static V MaskLoad32(const void* p, V lanes) { return _mm256_maskload_epi32(static_cast<const int*>(p), lanes); }
  static void MaskStore32(void* p, V lanes, V v) { _mm256_maskstore_epi32(static_cast<int*>(p), lanes, v); }
  static V Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
  static void Store(void* p, V v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
  // Aligned store past the caches; Fence orders such stores before what follows.
  static void Stream(void* p, V v) { _mm256_stream_si256(static_cast<V*>(p), v); }
  static void Fence() { _mm_sfence(); }
  static V Zero() { return _mm256_setzero_si256(); }
  static V Set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static V Set32(int v) { return _mm256_set1_epi32(v); }
  static V Set64(long long v) { return _mm256_set1_epi64x(v); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
  static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
  static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V Mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V MulhiS16(V a, V b) { return _mm256_mulhi_epi16(a, b); }
  static V MulhiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V AddsU8(V a, V b) { return _mm256_adds_epu8(a, b); }
  static V AddsU16(V a, V b) { return _mm256_adds_epu16(a, b); }
  static V MinS16(V a, V b) { return _mm256_min_epi16(a, b); }
  static V CmpEq16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
  static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
  template <int N> static V Srli16(V a) { return _mm256_srli_epi16(a, N); }
  template <int N> static V Slli16(V a) { return _mm256_slli_epi16(a, N); }
  static V UnpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
  static V UnpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
  static V PackUs16(V a, V b) { return _mm256_packus_epi16(a, b); }

  static V Alpha16(const uint8_t* a) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)));
  }
  // The shuffle that spreads alpha bytes first, first + 1, first + 4 and first + 5 over the 16-bit
  // lanes of four pixels each. (A member rather than a lambda: a lambda returning a vector
  // counts as a change of calling convention under the target mark.)
  static V Spread(int first) {
    const char p = static_cast<char>(first), q = static_cast<char>(first + 1), r = static_cast<char>(first + 4),
               t = static_cast<char>(first + 5), z = static_cast<char>(0x80);
    return _mm256_setr_epi8(p, z, p, z, p, z, p, z, q, z, q, z, q, z, q, z,
                            r, z, r, z, r, z, r, z, t, z, t, z, t, z, t, z);
  }
  // The eight alpha bytes are repeated in both halves and shuffled into place: the low half
  // takes pixels 0, 1 and 4, 5, the high half 2, 3 and 6, 7, as the unpacking does.
  template <bool Opaque>
  static void SpreadOpacity(const uint8_t* a, V opacity, V& lo, V& hi, V& alpha32) {
    long long word;
    std::memcpy(&word, a, 8);
    const V bytes = _mm256_set1_epi64x(word);
    const auto effective = [&](V a16) {
      return Opaque ? _mm256_subs_epu16(a16, Set16(1)) : _mm256_srli_epi16(_mm256_mullo_epi16(a16, opacity), 8);
    };
    lo = effective(_mm256_shuffle_epi8(bytes, Spread(0)));
    hi = effective(_mm256_shuffle_epi8(bytes, Spread(2)));
    const char z = static_cast<char>(0x80);
    alpha32 = _mm256_shuffle_epi8(bytes, _mm256_setr_epi8(0, z, z, z, 1, z, z, z, 2, z, z, z, 3, z, z, z,
                                                          4, z, z, z, 5, z, z, z, 6, z, z, z, 7, z, z, z));
  }
};

}  // namespace
}  // namespace bf

#undef BF_PIXEL_AVX2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace bf {

const TPixelKernels* Avx2Kernels() {
  static const TPixelKernels kernels = SimdKernels<TAvx2>();
  return &kernels;
}

}  // namespace bf
