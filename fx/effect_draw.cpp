// effect_draw.cpp: particles into a surface: picture frames, the per-particle look, the clip, and
// the three output modes (alpha drawing, saturating addition, shader).
#include "fx/effect_draw.h"

#include <algorithm>
#include <cmath>

#include "base/float_text.h"
#include "graphics/pixel_ops.h"
#include "graphics/shaders.h"
#include "graphics/surf_engine.h"

namespace bf {

namespace {

// Slots of a particle by their place in every template.
enum TSlotIndex { SlotPosition = 0, SlotAlpha = 1, SlotColor = 2, SlotColorValue = 3, SlotFrame = 4 };
// A particle further away than this is off every surface (and its rounding stays defined).
constexpr double FarAway = 1e6;

// Drops the fraction and clamps to 0..255: 127.5 gives 127, 300 gives 255 and -4 gives 0.
uint8_t ByteOf(double value) { return static_cast<uint8_t>(TruncSat(value, 0, 255)); }

// A template may define fewer slots than the drawing knows, so a missing slot answers the
// fallback. Only the upper end is tested: the slot must not be negative.
float SlotValue(const TZelParticle& p, int slot, int component, float fallback) {
  return slot < static_cast<int>(p.Params.size()) ? p.Params[static_cast<size_t>(slot)].Value[component] : fallback;
}

// Folds two failures into one answer: no surface at all, and a surface whose view has no pixels.
std::optional<TPixelView> ViewOf(const TSurface* surface) {
  if (!surface) return std::nullopt;
  TPixelView view = surface->View();
  if (!view.Bits) return std::nullopt;
  return view;
}

// The box excludes its right and bottom edges while the clip includes them, hence the + 1: a clip
// ending at 799 lets the box end at 800. When the two do not meet, the result has Left >= Right or
// Top >= Bottom, which callers must test.
TRect CutToClip(TRect box, TRect clip) {
  box.Left = std::max(box.Left, clip.Left);
  box.Top = std::max(box.Top, clip.Top);
  box.Right = std::min(box.Right, clip.Right + 1);
  box.Bottom = std::min(box.Bottom, clip.Bottom + 1);
  return box;
}

// The clip rules shared by the integer and the fractional form: false when nothing is drawn;
// otherwise `s` is cut and (x, y) moved to the clip's edge where the picture began outside it.
bool ClipSource(TRect& s, TRect k, int& x, int& y) {
  const int h = s.Bottom - s.Top;
  if (y >= k.Bottom) return false;
  if (y < k.Top) {
    if (y + h <= k.Top) return false;
    // The rows above the clip are dropped from the source and the start moves down by as many.
    // With y = -3 and a clip top of 0, s.Top grows by 3 and y becomes 0, so the remaining rows
    // stay where they were.
    s.Top += k.Top - y;
    y = k.Top;
  }
  // The height is taken anew because the top may just have been cut. Rows 0..9 at y = 595 would
  // end at 604; with a clip bottom of 599 the excess is 5, so s.Bottom becomes 4 and rows 595..599
  // are drawn.
  if (y + (s.Bottom - s.Top) > k.Bottom) s.Bottom -= y + (s.Bottom - s.Top) - k.Bottom;
  const int w = s.Right - s.Left;
  if (x >= k.Right) return false;
  if (x < k.Left) {
    if (x + w <= k.Left) return false;
    s.Left += k.Left - x;
    x = k.Left;
  }
  if (x + (s.Right - s.Left) > k.Right) s.Right -= x + (s.Right - s.Left) - k.Right;
  // Rejects an empty source too, such as a frame of width 0, whose Right is one less than its
  // Left.
  return s.Left <= s.Right && s.Top <= s.Bottom;
}

// What a system draws with, found once for all its particles. Text fills only Picture, a shader
// fills Shader and Picture, and the picture modes fill Surface, View and Picture. Nothing here may
// be used unless Ok is set.
struct TResolvedSystem {
  const TSurface* Surface = nullptr;
  std::optional<TPixelView> View;
  const TSurfaceShader* Shader = nullptr;
  TSystemPicture Picture;
  bool Ok = false;
};

TResolvedSystem Resolve(TEffectCanvas& canvas, const TZelParticleSystem& system, const TEffectDrawing& how) {
  TResolvedSystem r;
  // With UseFont the Picture field holds the text to write, so it must not serve as a resource
  // name.
  const std::string& name = how.Picture && !how.Picture->empty() && !how.UseFont ? *how.Picture : system.Resource;
  if (how.UseFont) {
    if (!how.Picture) return r;
    r.Picture.HalfWidth = canvas.Fonts.TextWidth(how.FontIndex, *how.Picture);
    r.Picture.HalfHeight = canvas.Fonts.FontHeight(how.FontIndex);
    r.Ok = true;
    return r;
  }
  // In this mode the name is looked up among the shaders, not the surfaces, and the frame count of
  // 0 makes the whole shader area one picture.
  if (system.OutputMode == 2) {
    r.Shader = canvas.Surfaces.ShaderList().Find(name);
    if (!r.Shader) return r;
    r.Picture = PictureFrames(r.Shader->Width, r.Shader->Height, 0, 0);
    r.Ok = true;
    return r;
  }
  r.Surface = canvas.Surfaces.FindSurface(canvas.Surfaces.SurfaceId(name));
  r.View = ViewOf(r.Surface);
  if (!r.View) return r;
  int perLine = 0;
  if (system.Template) {
    // "FramePerLine" is the one parameter read by name; it is the same for every particle.
    const int slot = system.Template->ParamIndexByName("FramePerLine");
    // The particle count is tested before the first particle is read, and the clamp keeps a wild
    // slot value from becoming a negative or huge divisor.
    if (slot >= 0 && system.ParticleCount() > 0)
      perLine = static_cast<int>(TruncSat(SlotValue(*system.Particle(0), slot, 0, 0), 0, 4096));
  }
  r.Picture = PictureFrames(r.View->Width, r.View->Height, system.FrameCount, perLine);
  r.Ok = true;
  return r;
}

}  // namespace

TSystemPicture PictureFrames(int width, int height, int frameCount, int perLine) {
  TSystemPicture p;
  p.Width = width;
  p.Height = height;
  p.FrameCount = frameCount;
  p.FrameWidth = width;
  p.FrameHeight = height;
  // Fewer than one frame a row reads as one row of frames.
  if (frameCount >= 2 && perLine >= 1) {
    p.PerLine = perLine;
    // Rounds up so that a partly filled last row counts. For 128 x 64 with 7 frames, 4 a row, 7 /
    // 4 gives 1 plus 1 for the rest, so there are 2 rows and a frame is 32 x 32.
    const int rows = frameCount / perLine + (frameCount % perLine != 0 ? 1 : 0);
    p.FrameWidth = width / perLine;
    p.FrameHeight = height / std::max(rows, 1);
  } else if (frameCount >= 2) {
    p.FrameWidth = width / frameCount;
  }
  p.HalfWidth = p.FrameWidth / 2;
  p.HalfHeight = p.FrameHeight / 2;
  return p;
}

std::optional<TRect> FrameRect(const TSystemPicture& p, int frame) {
  // With fewer than two frames the index is ignored, so any frame value still shows the whole
  // picture.
  if (p.FrameCount < 2) return TRect{0, 0, p.Width - 1, p.Height - 1};
  if (frame < 0 || frame >= p.FrameCount) return std::nullopt;
  // Frames run left to right, then down. With 4 a row and 32 x 32 frames, frame 5 is column 1, row
  // 1, which gives the rectangle 32, 32, 63, 63.
  const int column = p.PerLine > 0 ? frame % p.PerLine : frame;
  const int row = p.PerLine > 0 ? frame / p.PerLine : 0;
  const int x = column * p.FrameWidth, y = row * p.FrameHeight;
  return TRect{x, y, x + p.FrameWidth - 1, y + p.FrameHeight - 1};
}

TParticleLook ParticleLook(const TZelParticle& particle, TPoint base, int halfWidth, int halfHeight) {
  TParticleLook look;
  const double px = SlotValue(particle, SlotPosition, 0, 0), py = SlotValue(particle, SlotPosition, 1, 0);
  // This must come before the conversions to int below. NaN needs the finite test because it
  // compares false against FarAway; the early return leaves Visible false.
  if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > FarAway || std::fabs(py) > FarAway) return look;
  look.Visible = true;
  look.X = px + base.X;
  look.Y = py + base.Y;
  // The position is rounded before the whole-number base is added, so moving the base shifts the
  // picture by exactly that many pixels and never changes the rounding.
  look.X0 = static_cast<int>(RoundEvenSat(px)) + base.X - halfWidth;
  look.Y0 = static_cast<int>(RoundEvenSat(py)) + base.Y - halfHeight;
  // A particle without an alpha slot falls back to 1 and is fully opaque, while the other slots
  // fall back to 0.
  look.Alpha = ByteOf(SlotValue(particle, SlotAlpha, 0, 1) * 255.0);
  look.Color = ByteOf(SlotValue(particle, SlotColor, 0, 0)) | ByteOf(SlotValue(particle, SlotColor, 1, 0)) << 8 |
               ByteOf(SlotValue(particle, SlotColor, 2, 0)) << 16;
  const double colorValue = SlotValue(particle, SlotColorValue, 0, 0);
  // Zero and NaN leave Tint at 0, meaning no tint. Otherwise the scale runs backwards and stops at
  // 1: a value of 0.8 gives 51, and 1 gives 0, which is raised to 1 so that the full tint is not
  // taken for none.
  if (colorValue != 0 && !std::isnan(colorValue))
    look.Tint = static_cast<uint8_t>(RoundEvenSat((1.0 - colorValue) * 255.0, 1, 255));
  look.Frame = static_cast<int>(RoundEvenSat(SlotValue(particle, SlotFrame, 0, 0)));
  // The extra pixel covers odd sizes, since halving loses one: widths 32 and 33 both have half 16
  // and get a box 33 wide.
  look.Box = {look.X0, look.Y0, look.X0 + 2 * halfWidth + 1, look.Y0 + 2 * halfHeight + 1};
  return look;
}

void DrawWithClipper(const TPixelView& picture, const TPixelView& target, std::optional<TRect> source, uint8_t tint,
                     uint32_t color, uint8_t alpha, TRect clip, int x, int y) {
  TRect s = source.value_or(TRect{0, 0, picture.Width - 1, picture.Height - 1});
  if (!ClipSource(s, clip, x, y)) return;
  DrawWithAlphaChannel(picture, target, x, y, alpha, s, color, tint, nullptr);
}

void DrawWithClipperInReal(const TPixelView& picture, const TPixelView& target, std::optional<TRect> source,
                           uint8_t tint, uint32_t color, uint8_t alpha, TRect clip, double x, double y) {
  TRect s = source.value_or(TRect{0, 0, picture.Width - 1, picture.Height - 1});
  int ix = static_cast<int>(TruncSat(x)), iy = static_cast<int>(TruncSat(y));
  // Clipping works on whole pixels, and the same whole-pixel shift is then applied to the real
  // position so its fraction survives. With x = 7.25 and a clip left of 10, ix goes from 7 to 10
  // and the picture is drawn at 10.25.
  const int startX = ix, startY = iy;
  if (!ClipSource(s, clip, ix, iy)) return;
  DrawWithAlphaChannelInReal(picture, target, x + (ix - startX), y + (iy - startY), alpha, s, color, tint, nullptr);
}

std::optional<TRect> JoinBoxes(std::optional<TRect> a, std::optional<TRect> b) {
  if (!a) return b;
  if (!b) return a;
  return TRect{std::min(a->Left, b->Left), std::min(a->Top, b->Top), std::max(a->Right, b->Right),
               std::max(a->Bottom, b->Bottom)};
}

std::optional<TRect> DrawEffect(TEffectCanvas& canvas, const TZelParticleEffect& effect, const TEffectDrawing& how) {
  const std::optional<TPixelView> target = ViewOf(canvas.Surfaces.FindSurface(canvas.Target));
  if (!target) return std::nullopt;
  // Looked up when the first additive or shader system needs it and then kept for the later ones,
  // so an effect with only plain systems can do without a scratch surface.
  std::optional<TPixelView> scratch;
  std::optional<TRect> drawn;
  const TRect clip = how.Clip;
  effect.Systems.ForEach([&](const TZelParticleSystem& system) {
    if (system.ParticleCount() == 0) return true;
    const TResolvedSystem r = Resolve(canvas, system, how);
    // A system whose picture, shader or text cannot be found is passed over, and the other systems
    // are still drawn.
    if (!r.Ok) return true;
    if ((system.OutputMode == 1 || system.OutputMode == 2) && !scratch) {
      scratch = ViewOf(canvas.Surfaces.FindSurface(canvas.Scratch));
      if (!scratch) return true;
    }
    for (const auto& particle : system.Particles) {
      TParticleLook look = ParticleLook(*particle, how.Base, r.Picture.HalfWidth, r.Picture.HalfHeight);
      if (!look.Visible) continue;
      // 255 is tested apart because dividing by 256 would otherwise darken an unscaled particle:
      // 255 * 255 / 256 is 254. A scale of 128 turns 200 into 100.
      if (how.AlphaScale != 255) look.Alpha = static_cast<uint8_t>(look.Alpha * how.AlphaScale / 256);
      if (how.TintOverride != 0) {
        look.Tint = how.TintOverride;
        look.Color = how.ColorOverride;
      }
      const TRect box = CutToClip(look.Box, clip);
      // Particles wholly outside the clip stop here, before any frame or pixel work.
      if (box.Left >= box.Right || box.Top >= box.Bottom) continue;
      // Text is finished inside this branch, so the opacity and frame tests and the output modes
      // below do not apply to it.
      if (how.UseFont) {
        const uint32_t color = how.FontColor != -1 ? static_cast<uint32_t>(how.FontColor) : look.Color;
        canvas.Fonts.DrawText(how.FontIndex, canvas.Target, look.X0, look.Y0, *how.Picture, look.Alpha, color);
        drawn = JoinBoxes(drawn, box);
        continue;
      }
      if (look.Alpha == 0) continue;
      const std::optional<TRect> source = FrameRect(r.Picture, look.Frame);
      if (!source) continue;
      // The source rectangle includes its last column and row, hence the + 1.
      const int w = source->Right - source->Left + 1, h = source->Bottom - source->Top + 1;
      switch (system.OutputMode) {
        case 0:
          if (how.Fractional)
            DrawWithClipperInReal(*r.View, *target, source, look.Tint, look.Color, look.Alpha, clip,
                                  look.X - r.Picture.HalfWidth, look.Y - r.Picture.HalfHeight);
          else
            DrawWithClipper(*r.View, *target, source, look.Tint, look.Color, look.Alpha, clip, look.X0, look.Y0);
          break;
        case 1: {
          // The picture alone on a cleared scratch, then added onto the target with saturation.
          const TRect area{look.X0, look.Y0, look.X0 + w, look.Y0 + h};
          // The scratch still holds what earlier particles left there; without clearing, those
          // pixels would be added to the target again.
          FillRectByte(*scratch, 0, area);
          DrawWithClipper(*r.View, *scratch, source, look.Tint, look.Color, look.Alpha, clip, look.X0, look.Y0);
          // The picture lies at the same coordinates on both surfaces, so one area serves for
          // both, and only the part inside the clip is written back.
          AddSurfaces(*target, *scratch, *target, area, area, CutToClip(area, clip));
          break;
        }
        case 2: {
          // The shader filters what lies under it; it runs only where it fits inside the clip.
          if (look.X0 < clip.Left || look.Y0 < clip.Top || look.X0 + r.Picture.Width - 1 > clip.Right ||
              look.Y0 + r.Picture.Height - 1 > clip.Bottom || look.X0 < 0 || look.Y0 < 0)
            continue;
          const TRect area{look.X0, look.Y0, look.X0 + r.Picture.Width, look.Y0 + r.Picture.Height};
          // The pixels under the shader are copied first, so it has them as they were while the
          // target is being overwritten.
          CopyRect(*target, *scratch, look.X0, look.Y0, area);
          bf::DrawShader(*target, *r.Shader, *scratch, look.X0, look.Y0, std::nullopt);
          break;
        }
        default:  // another mode draws nothing
          continue;
      }
      // Reached only by particles that got as far as a drawing call; the skipped ones leave
      // through continue and do not enlarge the returned box.
      drawn = JoinBoxes(drawn, box);
    }
    return true;
  });
  return drawn;
}

}  // namespace bf
