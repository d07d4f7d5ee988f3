// pixel_ops.h: the software pixel operations of the surface engine over plain pixel views: alpha
// drawing with opacity and tint, sub-pixel drawing, rectangle fills and darkening, the saturating
// sum of two surfaces. Shaders, displacement maps and the glyph list have headers of their own.
//
// Every operation has a 16-bit (5-6-5) and a 32-bit (B, G, R, unused) path chosen by the
// destination's format; views of different formats draw nothing. Clipping keeps every read inside
// the source views and every write inside the destination. Colours are 24-bit values with red in
// bits 0-7, green in 8-15, blue in 16-23; opacities and tint strengths are bytes.
#pragma once

#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "graphics/pixel_view.h"

namespace bf {

// An optional table of 256 bytes indexed by a colour byte: how much each source value resists the
// tint (0 = fully tinted by the strength, 255 = almost untouched).
using TChannelTable = const uint8_t*;

// Alpha drawing of `sourceRect` (inclusive corners; none = the whole picture) of `source` with its
// top-left corner at (x, y) of `dest`. Opacity 0 draws nothing. A source without an alpha map is
// copied opaque as the surface engine's opaque copy does it (the rectangle widened to exclusive,
// negative x and y become 0 without moving the picture, cut to the destination), whatever the
// opacity and tint. Tint strength 0 is no tint; 1 paints the shape in the tint colour.
void DrawWithAlphaChannel(const TPixelView& source, const TPixelView& dest, int x, int y,
                          uint8_t opacity, std::optional<TRect> sourceRect, uint32_t tintColor,
                          uint8_t tintStrength, TChannelTable channelTable);

// The same at a sub-pixel position: the picture is filtered by the fractions of x and y.
void DrawWithAlphaChannelInReal(const TPixelView& source, const TPixelView& dest, double x,
                                double y, uint8_t opacity, std::optional<TRect> sourceRect,
                                uint32_t tintColor, uint8_t tintStrength,
                                TChannelTable channelTable);

// Opaque copy of `sourceRect` (exclusive right and bottom) to (x, y), cut to both views.
void CopyRect(const TPixelView& source, const TPixelView& dest, int x, int y, TRect sourceRect);

// Every byte of the surface memory (pitch x height) set to `value`.
void FillSurface(const TPixelView& surface, uint8_t value);

// Every byte of the pixels of `rect` (exclusive right and bottom, cut to the surface).
void FillRectByte(const TPixelView& surface, uint8_t value, TRect rect);

// 32 bits: the rectangle (exclusive, cut to the surface) moves toward `color` by opacity / 256.
// 16 bits: the colour is not used and the rectangle is darkened toward black by opacity / 256.
void BlendRect(const TPixelView& surface, TRect rect, uint32_t color, uint8_t opacity);

// dest = saturate(A + B) per channel over `destRect` (exclusive; none = the whole destination),
// the A pixel taken at the same offset inside `rectA` (none = the whole of B's size), the B pixel
// at the same position as the destination pixel. Both rectangles are first cut to `clip` (none =
// the whole destination), and nothing happens when A's rectangle then lies outside it.
void AddSurfaces(const TPixelView& dest, const TPixelView& sourceA, const TPixelView& sourceB,
                 std::optional<TRect> rectA, std::optional<TRect> destRect,
                 std::optional<TRect> clip);

// The vectorised forms are chosen once, at the first call, by what the processor reports; tests
// switch between them to compare each with the plain reference.
enum class TPixelKernelLevel { Reference, Sse2, Avx2 };
TPixelKernelLevel ActivePixelKernelLevel();
// False (and no change) when this processor or build lacks the level.
bool UsePixelKernelLevel(TPixelKernelLevel level);
const char* PixelKernelLevelName(TPixelKernelLevel level);

}  // namespace bf
