// pixel_simd_rows.h: the vectorised row kernels, written once over a small set of vector
// operations and compiled once per instruction set (pixel_ops_sse2.cpp, pixel_ops_avx2.cpp).
// Everything here has internal linkage, so each compilation keeps its own instructions; for the
// same reason the kernels call no inline function of external linkage (not even std::min).
//
// The arithmetic is the reference's, rearranged where it stays exact:
// - e * t + (255 - e) * d never exceeds 65025, so it is done in 16-bit lanes;
// - c + floor((s - c) * T / 256) is c + mulhi((s - c) << 7, T << 1) (the high half of a signed
//   product is the floor);
// - in 5-6-5 each masked formula equals the same formula on the channel's own value.
#pragma once

#include <cstring>

#include "graphics/pixel_kernels.h"
#include "graphics/pixel_simd_shader.h"

namespace bf {
namespace {

// The alpha bytes of one step, read as integers: the empty and opaque tests are one compare.
template <int N>
struct TAlphaBlock {
  uint64_t Words[N / 8 > 0 ? N / 8 : 1] = {};
  explicit TAlphaBlock(const uint8_t* p) { std::memcpy(Words, p, N); }
  bool AllZero() const {
    uint64_t any = 0;
    for (uint64_t w : Words) any |= w;
    return any == 0;
  }
  bool AllFull() const {
    uint64_t all = N >= 8 ? ~0ull : (1ull << (8 * N)) - 1;
    for (uint64_t w : Words) all &= w;
    return all == (N >= 8 ? ~0ull : (1ull << (8 * N)) - 1);
  }
};

// How a step reads and writes its pixels: whole vectors, or (for the last pixels of a 32-bit
// row, where the instruction set can) only the first lanes, so that nothing past the row is
// touched.
template <class S>
struct TWholeVectors {
  typename S::V Load(const uint8_t* p) const { return S::Load(p); }
  void Store(uint8_t* p, typename S::V v) const { S::Store(p, v); }
};

template <class S>
struct TFirstPixels32 {
  typename S::V Lanes;
  typename S::V Load(const uint8_t* p) const { return S::MaskLoad32(p, Lanes); }
  void Store(uint8_t* p, typename S::V v) const { S::MaskStore32(p, Lanes, v); }
};

// Runs `step` over the row N pixels at a time. The last few pixels go through one more step
// with their alpha bytes padded by empty alpha (which leaves a pixel as it is): on masked lanes
// where the instruction set has them, otherwise on copies. The padded alpha bytes are written
// as whole words, so the step's wider reads of them are served from the store at once.
template <class S, int N, int Bytes, class Step>
void RunSteps(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count, Step& step) {
  const TWholeVectors<S> whole;
  int i = 0;
  for (; i + N <= count; i += N) step(dest + Bytes * i, source + Bytes * i, alpha + i, whole);
  const int rest = count - i;
  if (rest <= 0) return;
  uint64_t words[(N + 7) / 8] = {};
  uint64_t any = 0;
  for (int k = 0; k < rest; ++k) words[k / 8] |= static_cast<uint64_t>(alpha[i + k]) << (8 * (k % 8));
  for (uint64_t w : words) any |= w;
  // Nothing to draw: spare the copies (short rows, such as a glyph's, are often all rest).
  if (any == 0) return;
  uint8_t a[8 * ((N + 7) / 8)];
  std::memcpy(a, words, sizeof a);
  if constexpr (Bytes == 4 && S::HasMask32) {
    step(dest + 4 * i, source + 4 * i, a, TFirstPixels32<S>{S::FirstLanes32(rest)});
  } else {
    uint8_t d[N * Bytes] = {}, s[N * Bytes] = {};
    std::memcpy(d, dest + Bytes * i, rest * Bytes);
    std::memcpy(s, source + Bytes * i, rest * Bytes);
    step(d, s, a, whole);
    std::memcpy(dest + Bytes * i, d, rest * Bytes);
  }
}

// 32-bit rows: S::Px32 pixels a step, unpacked to two halves of 16-bit lanes (b, g, r, x each).
// The case (plain copy of opaque pixels, tint, opacity 255) is chosen once per row, not per
// pixel; at opacity 255 the effective opacity (a * 255) / 256 is a - 1 for every a above 0.
template <class S, bool CopyFull, bool Tinted, bool Opaque = CopyFull>
void SimdAlphaSteps32(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count,
                     const TAlphaParams& p) {
  using V = typename S::V;
  constexpr int N = S::Px32;
  const V zero = S::Zero();
  const V ff = S::Set16(255);
  const V full = S::Set32(255);
  const V colorBytes = S::Set32(0x00FFFFFF);
  // Tint colour in lane order b, g, r, x.
  const V tint = S::Set64(static_cast<long long>((p.TintColor >> 16) & 0xFF) |
                          (static_cast<long long>((p.TintColor >> 8) & 0xFF) << 16) |
                          (static_cast<long long>(p.TintColor & 0xFF) << 32));
  const V strength2 = S::Set16(p.TintStrength * 2);
  const V opacity = S::Set16(p.Opacity);
  const auto tintHalf = [&](V s) {
    return S::Add16(tint, S::MulhiS16(S::template Slli16<7>(S::Sub16(s, tint)), strength2));
  };
  const auto step = [&](uint8_t* d, const uint8_t* src, const uint8_t* a, const auto& io) {
    const TAlphaBlock<N> block(a);
    if (block.AllZero()) return;
    const V vs = io.Load(src);
    const V vd = io.Load(d);
    if (CopyFull && block.AllFull()) {
      io.Store(d, S::Select(colorBytes, vs, vd));
      return;
    }
    V eLo, eHi, alpha32;
    S::template SpreadOpacity<Opaque>(a, opacity, eLo, eHi, alpha32);
    V sLo = S::UnpackLo8(vs, zero), sHi = S::UnpackHi8(vs, zero);
    if (Tinted) sLo = tintHalf(sLo), sHi = tintHalf(sHi);
    const V dLo = S::UnpackLo8(vd, zero), dHi = S::UnpackHi8(vd, zero);
    const V rLo = S::template Srli16<8>(
        S::Add16(S::Mullo16(sLo, eLo), S::Mullo16(dLo, S::Sub16(ff, eLo))));
    const V rHi = S::template Srli16<8>(
        S::Add16(S::Mullo16(sHi, eHi), S::Mullo16(dHi, S::Sub16(ff, eHi))));
    V r = S::PackUs16(rLo, rHi);
    if (CopyFull) r = S::Select(S::CmpEq32(alpha32, full), vs, r);
    // Skipped pixels and the unused byte keep the destination.
    const V write = S::AndNot(S::CmpEq32(alpha32, zero), colorBytes);
    io.Store(d, S::Select(write, r, vd));
  };
  RunSteps<S, N, 4>(dest, source, alpha, count, step);
}

// Tint with a channel table: the tinted value of each channel depends on the source byte alone,
// so three tables of 256 tinted values are made once per row and the looked-up pixels are drawn
// untinted. Short rows do not repay the tables and go through the reference.
constexpr int TableTintMinPixels = 64;
constexpr int TableTintChunk = 256;

template <class S>
void SimdTableTintedRow32(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count,
                          const TAlphaParams& p) {
  if (count < TableTintMinPixels) return ReferenceKernels().AlphaRow32(dest, source, alpha, count, p);
  const int tint[3] = {static_cast<int>((p.TintColor >> 16) & 0xFF),
                       static_cast<int>((p.TintColor >> 8) & 0xFF), static_cast<int>(p.TintColor & 0xFF)};
  uint8_t tinted[3][256];
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < 256; ++v) tinted[c][v] = TintByte(v, tint[c], p.TintStrength, p.Table);
  uint8_t pixels[4 * TableTintChunk];
  for (int x0 = 0; x0 < count; x0 += TableTintChunk) {
    const int n = KernelMin(TableTintChunk, count - x0);
    const uint8_t* s = source + 4 * x0;
    for (int i = 0; i < 4 * n; i += 4) {
      pixels[i] = tinted[0][s[i]], pixels[i + 1] = tinted[1][s[i + 1]];
      pixels[i + 2] = tinted[2][s[i + 2]], pixels[i + 3] = s[i + 3];
    }
    SimdAlphaSteps32<S, false, false>(dest + 4 * x0, pixels, alpha + x0, n, p);
  }
}

template <class S>
void SimdAlphaRow32(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count,
                    const TAlphaParams& p) {
  // Without a strength the table is not used.
  if (p.Table && p.TintStrength > 0)
    SimdTableTintedRow32<S>(dest, source, alpha, count, p);
  else if (p.TintStrength > 0 && p.Opacity == 255)
    SimdAlphaSteps32<S, false, true, true>(dest, source, alpha, count, p);
  else if (p.TintStrength > 0)
    SimdAlphaSteps32<S, false, true>(dest, source, alpha, count, p);
  else if (p.Opacity == 255)
    SimdAlphaSteps32<S, true, false>(dest, source, alpha, count, p);
  else
    SimdAlphaSteps32<S, false, false>(dest, source, alpha, count, p);
}

// 16-bit rows: S::Px16 pixels a step, one 16-bit lane each, channels taken apart.
template <class S>
struct TChannels16 {
  typename S::V R, G, B;
  static TChannels16 Of(typename S::V p) {
    return {S::template Srli16<11>(p), S::And(S::template Srli16<5>(p), S::Set16(63)),
            S::And(p, S::Set16(31))};
  }
  typename S::V Joined() const {
    return S::Or(S::Or(S::template Slli16<11>(R), S::template Slli16<5>(G)), B);
  }
};

template <class S, bool CopyFull, bool Tinted>
void SimdAlphaSteps16(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count,
                     const TAlphaParams& p) {
  using V = typename S::V;
  using C = TChannels16<S>;
  constexpr int N = S::Px16;
  const V zero = S::Zero();
  const V ff = S::Set16(255);
  const V opacity = S::Set16(p.Opacity);
  const C tint{S::Set16((p.TintColor >> 3) & 0x1F), S::Set16((p.TintColor >> 10) & 0x3F),
               S::Set16((p.TintColor >> 19) & 0x1F)};
  const V strength2 = S::Set16(p.TintStrength * 2);
  const auto tintChannel = [&](V s, V c) {
    return S::Add16(c, S::MulhiS16(S::template Slli16<7>(S::Sub16(s, c)), strength2));
  };
  const auto step = [&](uint8_t* d, const uint8_t* src, const uint8_t* a, const auto& io) {
    const TAlphaBlock<N> block(a);
    if (block.AllZero()) return;
    const V vs = io.Load(src);
    if (CopyFull && block.AllFull()) {
      io.Store(d, vs);
      return;
    }
    const V vd = io.Load(d);
    const V a16 = S::Alpha16(a);
    const V e = S::template Srli16<8>(S::Mullo16(a16, opacity));
    const V ie = S::Sub16(ff, e);
    C s = C::Of(vs);
    if (Tinted) s = {tintChannel(s.R, tint.R), tintChannel(s.G, tint.G), tintChannel(s.B, tint.B)};
    const C dc = C::Of(vd);
    const auto mix = [&](V t, V dv) {
      return S::template Srli16<8>(S::Add16(S::Mullo16(t, e), S::Mullo16(dv, ie)));
    };
    V r = C{mix(s.R, dc.R), mix(s.G, dc.G), mix(s.B, dc.B)}.Joined();
    if (CopyFull) r = S::Select(S::CmpEq16(a16, ff), vs, r);
    io.Store(d, S::Select(S::CmpEq16(e, zero), vd, r));
  };
  RunSteps<S, N, 2>(dest, source, alpha, count, step);
}

// Strength 255 leaves 16-bit pixels untinted, but the plain copy of opaque pixels stays off.
template <class S>
void SimdAlphaRow16(uint8_t* dest, const uint8_t* source, const uint8_t* alpha, int count,
                    const TAlphaParams& p) {
  if (p.TintStrength > 0 && p.TintStrength < 255)
    SimdAlphaSteps16<S, false, true>(dest, source, alpha, count, p);
  else if (p.Opacity == 255 && p.TintStrength == 0)
    SimdAlphaSteps16<S, true, false>(dest, source, alpha, count, p);
  else
    SimdAlphaSteps16<S, false, false>(dest, source, alpha, count, p);
}

// Sub-pixel rows: the four neighbours are filtered a chunk at a time into a row of pixels and a
// row of alpha values (every byte alike: w00 * p00 + w10 * p10 + w01 * p01 + w11 * p11 stays
// below 65536 because the weights sum to at most 255), and the alpha row draws those.
constexpr int FilterChunk = 256;

// `bytes` filtered bytes; `step` is the distance to the right neighbour, `down` to the one below.
template <class S>
void SimdFilterBytes(uint8_t* out, const uint8_t* p, int step, int down, int bytes,
                     const TFilterWeights& w) {
  using V = typename S::V;
  constexpr int N = sizeof(V);
  const V zero = S::Zero();
  const V w00 = S::Set16(w.W00), w10 = S::Set16(w.W10), w01 = S::Set16(w.W01), w11 = S::Set16(w.W11);
  int i = 0;
  for (; i + N <= bytes; i += N) {
    const V a = S::Load(p + i), b = S::Load(p + i + step), c = S::Load(p + down + i),
            d = S::Load(p + down + i + step);
    const auto half = [&](auto unpack) {
      return S::template Srli16<8>(S::Add16(
          S::Add16(S::Mullo16(unpack(a), w00), S::Mullo16(unpack(b), w10)),
          S::Add16(S::Mullo16(unpack(c), w01), S::Mullo16(unpack(d), w11))));
    };
    S::Store(out + i, S::PackUs16(half([&](V v) { return S::UnpackLo8(v, zero); }),
                                  half([&](V v) { return S::UnpackHi8(v, zero); })));
  }
  for (; i < bytes; ++i) {
    out[i] = static_cast<uint8_t>((w.W00 * p[i] + w.W10 * p[i + step] + w.W01 * p[down + i] +
                                   w.W11 * p[down + i + step]) / 256);
  }
}

template <class S>
void SimdFilteredRow32(uint8_t* dest, const uint8_t* source, int sourcePitch, const uint8_t* alpha,
                       int alphaWidth, int count, const TFilterWeights& w, const TAlphaParams& p) {
  uint8_t pixels[4 * FilterChunk], alphas[FilterChunk];
  for (int x0 = 0; x0 < count; x0 += FilterChunk) {
    const int n = KernelMin(FilterChunk, count - x0);
    SimdFilterBytes<S>(pixels, source + 4 * x0, 4, sourcePitch, 4 * n, w);
    SimdFilterBytes<S>(alphas, alpha + x0, 1, alphaWidth, n, w);
    SimdAlphaRow32<S>(dest + 4 * x0, pixels, alphas, n, p);
  }
}

// 5-6-5: each channel is filtered on its own value, the same as the reference's masked sums.
template <class S>
void SimdFilteredRow16(uint8_t* dest, const uint8_t* source, int sourcePitch, const uint8_t* alpha,
                       int alphaWidth, int count, const TFilterWeights& w, const TAlphaParams& p) {
  using V = typename S::V;
  using C = TChannels16<S>;
  constexpr int N = S::Px16;
  const V w00 = S::Set16(w.W00), w10 = S::Set16(w.W10), w01 = S::Set16(w.W01), w11 = S::Set16(w.W11);
  uint8_t pixels[2 * FilterChunk], alphas[FilterChunk];
  for (int x0 = 0; x0 < count; x0 += FilterChunk) {
    const int n = KernelMin(FilterChunk, count - x0);
    const uint8_t* s = source + 2 * x0;
    int i = 0;
    for (; i + N <= n; i += N) {
      const C a = C::Of(S::Load(s + 2 * i)), b = C::Of(S::Load(s + 2 * i + 2)),
              c = C::Of(S::Load(s + sourcePitch + 2 * i)), d = C::Of(S::Load(s + sourcePitch + 2 * i + 2));
      const auto mix = [&](V va, V vb, V vc, V vd) {
        return S::template Srli16<8>(S::Add16(S::Add16(S::Mullo16(va, w00), S::Mullo16(vb, w10)),
                                              S::Add16(S::Mullo16(vc, w01), S::Mullo16(vd, w11))));
      };
      S::Store(pixels + 2 * i, C{mix(a.R, b.R, c.R, d.R), mix(a.G, b.G, c.G, d.G),
                                 mix(a.B, b.B, c.B, d.B)}.Joined());
    }
    for (; i < n; ++i) {
      uint16_t q[4];
      std::memcpy(&q[0], s + 2 * i, 2), std::memcpy(&q[1], s + 2 * i + 2, 2);
      std::memcpy(&q[2], s + sourcePitch + 2 * i, 2), std::memcpy(&q[3], s + sourcePitch + 2 * i + 2, 2);
      uint32_t filtered = 0;
      constexpr uint32_t masks[3] = {Mask16R, Mask16G, Mask16B};
      constexpr int shifts[3] = {11, 5, 0};
      for (int c = 0; c < 3; ++c) {
        const uint32_t m = masks[c];
        const int shift = shifts[c];
        const uint32_t sum = w.W00 * (q[0] & m) + w.W10 * (q[1] & m) + w.W01 * (q[2] & m) + w.W11 * (q[3] & m);
        filtered |= ((sum >> (shift + 8)) << shift) & m;
      }
      const uint16_t v = static_cast<uint16_t>(filtered);
      std::memcpy(pixels + 2 * i, &v, 2);
    }
    SimdFilterBytes<S>(alphas, alpha + x0, 1, alphaWidth, n, w);
    SimdAlphaRow16<S>(dest + 2 * x0, pixels, alphas, n, p);
  }
}

template <class S>
void SimdBlendRow32(uint8_t* dest, int count, uint32_t color, uint8_t opacity) {
  using V = typename S::V;
  constexpr int N = S::Px32;
  const V zero = S::Zero();
  const V colorBytes = S::Set32(0x00FFFFFF);
  const long long o = opacity;
  // c * o in lane order b, g, r, x, and the destination's weight.
  const V co = S::Set64((((color >> 16) & 0xFF) * o) | ((((color >> 8) & 0xFF) * o) << 16) |
                        (((color & 0xFF) * o) << 32));
  const V keep = S::Set16(255 - opacity);
  int i = 0;
  for (; i + N <= count; i += N) {
    uint8_t* d = dest + 4 * i;
    const V vd = S::Load(d);
    const V rLo = S::template Srli16<8>(S::Add16(co, S::Mullo16(S::UnpackLo8(vd, zero), keep)));
    const V rHi = S::template Srli16<8>(S::Add16(co, S::Mullo16(S::UnpackHi8(vd, zero), keep)));
    S::Store(d, S::Select(colorBytes, S::PackUs16(rLo, rHi), vd));
  }
  ReferenceKernels().BlendRow32(dest + 4 * i, count - i, color, opacity);
}

// ((d and m) * k) >> 8 is the high half of (d and m) * (k << 8).
template <class S>
void SimdBlendRow16(uint8_t* dest, int count, uint8_t opacity) {
  using V = typename S::V;
  constexpr int N = S::Px16;
  const V k = S::Set16((255 - opacity) << 8);
  const V mr = S::Set16(Mask16R), mg = S::Set16(Mask16G), mb = S::Set16(Mask16B);
  int i = 0;
  for (; i + N <= count; i += N) {
    uint8_t* d = dest + 2 * i;
    const V vd = S::Load(d);
    const V r = S::And(S::MulhiU16(S::And(vd, mr), k), mr);
    const V g = S::And(S::MulhiU16(S::And(vd, mg), k), mg);
    const V b = S::And(S::MulhiU16(S::And(vd, mb), k), mb);
    S::Store(d, S::Or(S::Or(r, g), b));
  }
  ReferenceKernels().BlendRow16(dest + 2 * i, count - i, opacity);
}

// Long rows into a destination of their own are written past the caches: streaming stores do
// not read the destination lines first. A sum in place (the destination is a source) keeps
// ordinary stores, as its lines have just been read and the frame goes on drawing over them.
constexpr int StreamMinBytes = 2048;

template <class S>
void SimdAddRow32(uint8_t* dest, const uint8_t* a, const uint8_t* b, int count) {
  constexpr int N = S::Px32;
  int i = 0;
  if (4 * count >= StreamMinBytes && dest != a && dest != b) {
    // Pixels one at a time up to the vector alignment of the destination (a pixel is 4 bytes).
    const int head = static_cast<int>((-reinterpret_cast<uintptr_t>(dest) & (4 * N - 1)) / 4);
    if (reinterpret_cast<uintptr_t>(dest) % 4 == 0) {
      ReferenceKernels().AddRow32(dest, a, b, head);
      for (i = head; i + N <= count; i += N)
        S::Stream(dest + 4 * i, S::AddsU8(S::Load(a + 4 * i), S::Load(b + 4 * i)));
    }
  }
  for (; i + N <= count; i += N) S::Store(dest + 4 * i, S::AddsU8(S::Load(a + 4 * i), S::Load(b + 4 * i)));
  ReferenceKernels().AddRow32(dest + 4 * i, a + 4 * i, b + 4 * i, count - i);
}

template <class S>
void SimdAddRow16(uint8_t* dest, const uint8_t* a, const uint8_t* b, int count) {
  using V = typename S::V;
  constexpr int N = S::Px16;
  const V mr = S::Set16(Mask16R), mg = S::Set16(Mask16G), mb = S::Set16(Mask16B);
  int i = 0;
  for (; i + N <= count; i += N) {
    const V va = S::Load(a + 2 * i), vb = S::Load(b + 2 * i);
    // Red sums past 16 bits saturate to all ones and are masked back to the maximum.
    const V r = S::And(S::AddsU16(S::And(va, mr), S::And(vb, mr)), mr);
    const V g = S::MinS16(S::Add16(S::And(va, mg), S::And(vb, mg)), mg);
    const V bl = S::MinS16(S::Add16(S::And(va, mb), S::And(vb, mb)), mb);
    S::Store(dest + 2 * i, S::Or(S::Or(r, g), bl));
  }
  ReferenceKernels().AddRow16(dest + 2 * i, a + 2 * i, b + 2 * i, count - i);
}

template <class S>
TPixelKernels SimdKernels() {
  return {SimdAlphaRow32<S>, SimdAlphaRow16<S>, SimdFilteredRow32<S>, SimdFilteredRow16<S>,
          SimdBlendRow32<S>, SimdBlendRow16<S>, SimdAddRow32<S>,   SimdAddRow16<S>,
          SimdShaderRows<TShader32>, SimdShaderRows<TShader16>, S::Fence};
}

}  // namespace
}  // namespace bf
