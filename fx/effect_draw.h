// effect_draw.h: drawing particle effects into a surface: where each particle's picture or text
// goes, with which opacity, colour and tint, cut to a clip rectangle, and the box it touched.
// Pictures are looked up once per system and frame; particles only read their slot values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "fx/effect_record.h"
#include "graphics/pixel_view.h"

namespace bf {

class TSurfEngine;

// The picture of one system: its size, frames and half sizes (for text, the text's full width
// and the font's full height, so a text stands up and left of its position).
struct TSystemPicture {
  int Width = 0, Height = 0;
  int FrameCount = 0;
  int PerLine = 0;  // frames a row; 0 for one row of FrameCount frames (or no frames)
  int FrameWidth = 0, FrameHeight = 0;
  int HalfWidth = 0, HalfHeight = 0;
};

// Sizes of a picture of `width` x `height` split into `frameCount` frames, `perLine` a row
// (0 or less: one row).
TSystemPicture PictureFrames(int width, int height, int frameCount, int perLine);
// The source rectangle (inclusive) of frame f, or none for a frame outside 0..FrameCount-1. A
// picture without frames answers the whole picture.
std::optional<TRect> FrameRect(const TSystemPicture& picture, int frame);

// What one particle shows, from its slot values alone. Values out of range saturate; a
// position that is not finite or lies beyond a million pixels hides the particle.
struct TParticleLook {
  bool Visible = false;
  double X = 0, Y = 0;  // the particle's position plus the base, before rounding
  int X0 = 0, Y0 = 0;   // top-left corner of the picture
  uint8_t Alpha = 0;
  uint32_t Color = 0;  // red in the low byte
  uint8_t Tint = 0;    // 0 no tint; 1 the shape in Color
  int Frame = 0;
  TRect Box;  // exclusive, before clipping
};

TParticleLook ParticleLook(const TZelParticle& particle, TPoint base, int halfWidth, int halfHeight);

// Alpha drawing of `source` (inclusive; none = the whole picture) at (x, y), cut so that nothing
// lands outside `clip` (inclusive).
void DrawWithClipper(const TPixelView& picture, const TPixelView& target, std::optional<TRect> source, uint8_t tint,
                     uint32_t color, uint8_t alpha, TRect clip, int x, int y);
void DrawWithClipperInReal(const TPixelView& picture, const TPixelView& target, std::optional<TRect> source,
                           uint8_t tint, uint32_t color, uint8_t alpha, TRect clip, double x, double y);

// Where and how one effect is drawn.
struct TEffectDrawing {
  TPoint Base;
  TRect Clip = ScreenClip;
  const std::string* Picture = nullptr;  // replaces every Resource when not empty
  bool UseFont = false;
  int FontIndex = -1;
  int32_t FontColor = -1;
  uint8_t TintOverride = 0;  // non-zero: replaces every tint, and ColorOverride every colour
  uint32_t ColorOverride = 0;
  uint8_t AlphaScale = 255;
  bool Fractional = false;
};

// The surfaces the effects draw into; "MemoryBuferAdd" is the scratch of additive and shader
// output.
struct TEffectCanvas {
  TSurfEngine& Surfaces;
  IEffectFonts& Fonts;
  TSurfaceId Target;
  TSurfaceId Scratch;
};

// Draws every particle of `effect`; the box (exclusive, cut to the clip) of what it drew, or
// none. A particle that fails is skipped.
std::optional<TRect> DrawEffect(TEffectCanvas& canvas, const TZelParticleEffect& effect, const TEffectDrawing& how);

// The union of two boxes, either of which may be absent.
std::optional<TRect> JoinBoxes(std::optional<TRect> a, std::optional<TRect> b);

}  // namespace bf
