// pixel_ops.cpp: clipping and row walking of the pixel operations; the rows themselves are done
// by the kernel table chosen for this processor.
#include "graphics/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/char_rects.h"
#include "graphics/pixel_kernels.h"

namespace bf {
namespace {

int BytesOf(platform::TPixelFormat format) {
  return format == platform::TPixelFormat::B8G8R8X8 ? 4 : 2;
}

bool Usable(const TPixelView& view) { return view.Bits && view.Width > 0 && view.Height > 0; }

uint8_t* PixelAt(const TPixelView& view, int x, int y) {
  return view.Bits + static_cast<ptrdiff_t>(y) * view.Pitch +
         static_cast<ptrdiff_t>(x) * BytesOf(view.Format);
}

const uint8_t* AlphaAt(const TPixelView& view, int x, int y) {
  return view.Alpha + static_cast<ptrdiff_t>(y) * view.Width + x;
}

// A source rectangle (inclusive corners) and its destination corner after clipping; 64-bit so
// that no caller's coordinates can overflow.
struct TClipped {
  long long Left, Top, Right, Bottom, X, Y;
  bool Empty() const { return Left > Right || Top > Bottom; }
};

// Cuts the rectangle so that it stays inside the source and its image at (x, y) inside the
// destination; the mapping from source to destination pixels is kept.
TClipped ClipToBoth(TRect r, long long x, long long y, const TPixelView& source,
                    const TPixelView& dest) {
  TClipped c{r.Left, r.Top, r.Right, r.Bottom, x, y};
  // Left of the destination: skip the columns that would land there, and likewise for rows.
  if (c.X < 0) c.Left -= c.X, c.X = 0;
  if (c.Y < 0) c.Top -= c.Y, c.Y = 0;
  if (c.Left < 0) c.X -= c.Left, c.Left = 0;
  if (c.Top < 0) c.Y -= c.Top, c.Top = 0;
  c.Right = std::min({c.Right, static_cast<long long>(source.Width) - 1, c.Left + dest.Width - 1 - c.X});
  c.Bottom = std::min({c.Bottom, static_cast<long long>(source.Height) - 1, c.Top + dest.Height - 1 - c.Y});
  return c;
}

TRect WholePicture(const TPixelView& view) { return {0, 0, view.Width - 1, view.Height - 1}; }

// The opaque copy used for pictures without an alpha map: negative corners of the rectangle and
// a negative position become 0 (the picture does not move left or up), then both views cut it.
void DrawOpaque(const TPixelView& source, const TPixelView& dest, int x, int y,
                std::optional<TRect> sourceRect) {
  TRect r = sourceRect ? TRect{sourceRect->Left, sourceRect->Top, sourceRect->Right + 1,
                               sourceRect->Bottom + 1}
                       : TRect{0, 0, source.Width, source.Height};
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  CopyRect(source, dest, std::max(x, 0), std::max(y, 0), r);
}

constexpr int PrefetchRows = 2;
constexpr int CacheLine = 64;
constexpr int PrefetchMaxBytes = 1024;  // longer rows are followed by the processor itself

void PrefetchRow(const uint8_t* row, int bytes) {
  for (int offset = 0; offset < bytes; offset += CacheLine) __builtin_prefetch(row + offset, 1);
  __builtin_prefetch(row + bytes - 1, 1);
}

void DrawAlphaRows(const TPixelView& source, const TPixelView& dest, const TClipped& c,
                   const TAlphaParams& params) {
  const TPixelKernels& k = ActiveKernels();
  const auto row = dest.Format == platform::TPixelFormat::B8G8R8X8 ? k.AlphaRow32 : k.AlphaRow16;
  const int count = static_cast<int>(c.Right - c.Left + 1);
  const int rowBytes = count * BytesOf(dest.Format);
  for (long long j = c.Top; j <= c.Bottom; ++j) {
    const int sy = static_cast<int>(j), dy = static_cast<int>(c.Y + j - c.Top);
    // Small pictures land at scattered places: ask for the destination rows ahead of time, as
    // the processor cannot guess the jump from one row to the next.
    if (rowBytes <= PrefetchMaxBytes && j + PrefetchRows <= c.Bottom)
      PrefetchRow(PixelAt(dest, static_cast<int>(c.X), dy + PrefetchRows), rowBytes);
    row(PixelAt(dest, static_cast<int>(c.X), dy), PixelAt(source, static_cast<int>(c.Left), sy),
        AlphaAt(source, static_cast<int>(c.Left), sy), count, params);
  }
}

// Whether the `count` alpha bytes from `alpha` are all 0, eight at a time.
bool AlphaRowEmpty(const uint8_t* alpha, long long count) {
  uint64_t any = 0;
  long long i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t word;
    std::memcpy(&word, alpha + i, 8);
    any |= word;
  }
  for (; i < count; ++i) any |= alpha[i];
  return any == 0;
}

// A glyph's cell is as tall as the line, so the rows above a small letter and below its
// baseline hold no ink. They are cut off before drawing: an empty alpha row changes nothing.
void CutEmptyRows(const TPixelView& picture, TClipped& c) {
  const long long count = c.Right - c.Left + 1;
  const auto empty = [&](long long j) {
    return AlphaRowEmpty(AlphaAt(picture, static_cast<int>(c.Left), static_cast<int>(j)), count);
  };
  while (c.Top <= c.Bottom && empty(c.Top)) ++c.Top, ++c.Y;
  while (c.Top <= c.Bottom && empty(c.Bottom)) --c.Bottom;
}

// An exclusive rectangle cut to the surface.
TRect CutToSurface(TRect r, const TPixelView& view) {
  return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, view.Width),
          std::min(r.Bottom, view.Height)};
}

}  // namespace

void DrawWithAlphaChannel(const TPixelView& source, const TPixelView& dest, int x, int y,
                          uint8_t opacity, std::optional<TRect> sourceRect, uint32_t tintColor,
                          uint8_t tintStrength, TChannelTable channelTable) {
  if (opacity == 0 || !Usable(source) || !Usable(dest) || source.Format != dest.Format) return;
  if (!source.Alpha) return DrawOpaque(source, dest, x, y, sourceRect);
  const TClipped c = ClipToBoth(sourceRect.value_or(WholePicture(source)), x, y, source, dest);
  if (c.Empty()) return;
  DrawAlphaRows(source, dest, c, {opacity, tintStrength, tintColor, channelTable});
}

void DrawWithAlphaChannelInReal(const TPixelView& source, const TPixelView& dest, double x,
                                double y, uint8_t opacity, std::optional<TRect> sourceRect,
                                uint32_t tintColor, uint8_t tintStrength,
                                TChannelTable channelTable) {
  constexpr double Far = 1e9;  // far beyond any surface: nothing can be drawn
  if (opacity == 0 || !Usable(source) || !Usable(dest) || source.Format != dest.Format) return;
  if (!(std::fabs(x) < Far && std::fabs(y) < Far)) return;
  // Floor rather than truncation, so that the fractions stay in [0, 1) left of and above the
  // destination as well and the weights never turn negative.
  const double fxi = std::floor(x), fyi = std::floor(y);
  const int xi = static_cast<int>(fxi), yi = static_cast<int>(fyi);
  if (!source.Alpha) return DrawOpaque(source, dest, xi, yi, sourceRect);
  const double fx = x - fxi, fy = y - fyi;
  const TFilterWeights w{static_cast<int>(255 * fx * fy), static_cast<int>(255 * (1 - fx) * fy),
                         static_cast<int>(255 * fx * (1 - fy)),
                         static_cast<int>(255 * (1 - fx) * (1 - fy))};
  const TClipped c = ClipToBoth(sourceRect.value_or(WholePicture(source)), xi, yi, source, dest);
  // The last column and row only feed their neighbours.
  const int count = static_cast<int>(c.Right - c.Left);
  if (c.Empty() || count <= 0) return;
  const TPixelKernels& k = ActiveKernels();
  const auto row = dest.Format == platform::TPixelFormat::B8G8R8X8 ? k.FilteredRow32 : k.FilteredRow16;
  const TAlphaParams params{opacity, tintStrength, tintColor, channelTable};
  for (long long j = c.Top; j < c.Bottom; ++j) {
    const int sy = static_cast<int>(j), dy = static_cast<int>(c.Y + j - c.Top);
    row(PixelAt(dest, static_cast<int>(c.X), dy), PixelAt(source, static_cast<int>(c.Left), sy),
        source.Pitch, AlphaAt(source, static_cast<int>(c.Left), sy), source.Width, count, w,
        params);
  }
}

void DrawCharsRects(const TPixelView& picture, const TPixelView& dest, const TCharRect* glyphs,
                    int count) {
  if (!picture.Alpha || !Usable(picture) || !Usable(dest) || picture.Format != dest.Format) return;
  for (int i = 0; i < count; ++i) {
    const TCharRect& g = glyphs[i];
    const uint8_t opacity = static_cast<uint8_t>(g.Opacity & 0xFF);
    if (opacity == 0) continue;
    TClipped c = ClipToBoth(g.Source, g.X, g.Y, picture, dest);
    if (c.Empty()) continue;
    CutEmptyRows(picture, c);
    if (!c.Empty()) DrawAlphaRows(picture, dest, c, {opacity, 1, g.Color, nullptr});
  }
}

void CopyRect(const TPixelView& source, const TPixelView& dest, int x, int y, TRect sourceRect) {
  if (!Usable(source) || !Usable(dest) || source.Format != dest.Format) return;
  const TClipped c = ClipToBoth({sourceRect.Left, sourceRect.Top, sourceRect.Right - 1,
                                 sourceRect.Bottom - 1}, x, y, source, dest);
  if (c.Empty()) return;
  const size_t bytes = static_cast<size_t>(c.Right - c.Left + 1) * BytesOf(dest.Format);
  for (long long j = c.Top; j <= c.Bottom; ++j) {
    std::memmove(PixelAt(dest, static_cast<int>(c.X), static_cast<int>(c.Y + j - c.Top)),
                 PixelAt(source, static_cast<int>(c.Left), static_cast<int>(j)), bytes);
  }
}

void FillSurface(const TPixelView& surface, uint8_t value) {
  if (!Usable(surface)) return;
  std::memset(surface.Bits, value, static_cast<size_t>(surface.Pitch) * surface.Height);
}

void FillRectByte(const TPixelView& surface, uint8_t value, TRect rect) {
  if (!Usable(surface)) return;
  const TRect r = CutToSurface(rect, surface);
  if (r.Left >= r.Right) return;
  const size_t bytes = static_cast<size_t>(r.Right - r.Left) * BytesOf(surface.Format);
  for (int j = r.Top; j < r.Bottom; ++j) std::memset(PixelAt(surface, r.Left, j), value, bytes);
}

void BlendRect(const TPixelView& surface, TRect rect, uint32_t color, uint8_t opacity) {
  if (!Usable(surface)) return;
  const TRect r = CutToSurface(rect, surface);
  if (r.Left >= r.Right) return;
  const TPixelKernels& k = ActiveKernels();
  const bool deep = surface.Format == platform::TPixelFormat::B8G8R8X8;
  for (int j = r.Top; j < r.Bottom; ++j) {
    if (deep)
      k.BlendRow32(PixelAt(surface, r.Left, j), r.Right - r.Left, color, opacity);
    else
      k.BlendRow16(PixelAt(surface, r.Left, j), r.Right - r.Left, opacity);
  }
}

void AddSurfaces(const TPixelView& dest, const TPixelView& sourceA, const TPixelView& sourceB,
                 std::optional<TRect> rectA, std::optional<TRect> destRect,
                 std::optional<TRect> clip) {
  if (!Usable(dest) || !Usable(sourceA) || !Usable(sourceB)) return;
  if (sourceA.Format != dest.Format || sourceB.Format != dest.Format) return;
  const TRect k = clip.value_or(TRect{0, 0, dest.Width, dest.Height});
  const auto cut = [&k](TRect r) {
    return TRect{std::max(r.Left, k.Left), std::max(r.Top, k.Top), std::min(r.Right, k.Right),
                 std::min(r.Bottom, k.Bottom)};
  };
  const TRect a = cut(rectA.value_or(TRect{0, 0, sourceB.Width, sourceB.Height}));
  const TRect d = cut(destRect.value_or(TRect{0, 0, dest.Width, dest.Height}));
  if (a.Left >= a.Right || a.Top >= a.Bottom) return;
  // A is read at the same offset inside its rectangle as the destination pixel inside its own;
  // every read and write stays inside its surface.
  const long long ox = static_cast<long long>(a.Left) - d.Left, oy = static_cast<long long>(a.Top) - d.Top;
  const long long left = std::max({static_cast<long long>(d.Left), 0LL, -ox});
  const long long top = std::max({static_cast<long long>(d.Top), 0LL, -oy});
  const long long right = std::min({static_cast<long long>(d.Right), static_cast<long long>(dest.Width),
                                    static_cast<long long>(sourceB.Width), sourceA.Width - ox});
  const long long bottom = std::min({static_cast<long long>(d.Bottom), static_cast<long long>(dest.Height),
                                     static_cast<long long>(sourceB.Height), sourceA.Height - oy});
  if (left >= right || top >= bottom) return;
  const TPixelKernels& kernels = ActiveKernels();
  const auto row = dest.Format == platform::TPixelFormat::B8G8R8X8 ? kernels.AddRow32 : kernels.AddRow16;
  const int l = static_cast<int>(left), count = static_cast<int>(right - left);
  for (int j = static_cast<int>(top); j < bottom; ++j) {
    row(PixelAt(dest, l, j), PixelAt(sourceA, static_cast<int>(l + ox), static_cast<int>(j + oy)),
        PixelAt(sourceB, l, j), count);
  }
  kernels.FinishRows();
}

}  // namespace bf
