// engine_graphic.cpp: the drawing interface over the surface engine and the sound module.
#include "app/engine_graphic.h"

#include <algorithm>

#include "app/engine_display.h"
#include "app/screen_size.h"
#include "audio/game_audio.h"

namespace bf {

TSurfEngine* TEngineGraphic::Surfaces() { return Display.Surfaces(); }

TSurfaceId TEngineGraphic::Buffer(TSurfEngine& surfaces) {
  // A cached id means nothing to another engine.
  if (BufferEngine != &surfaces) {
    FrameBuffer = TNamedSurface{FrameBufferName};
    BufferEngine = &surfaces;
  }
  return FrameBuffer.Id(surfaces);
}

bool TEngineGraphic::ClipSource(int& x, int& y, TRect& source) const {
  if (!Clip) return true;
  const TRect dest{x, y, x + source.Right - source.Left + 1, y + source.Bottom - source.Top + 1};
  const TRect kept = RectIntersection(dest, *Clip);
  if (RectEmpty(kept)) return false;
  source.Left += kept.Left - x;
  source.Top += kept.Top - y;
  source.Right = source.Left + (kept.Right - kept.Left) - 1;
  source.Bottom = source.Top + (kept.Bottom - kept.Top) - 1;
  x = kept.Left;
  y = kept.Top;
  return true;
}

bool TEngineGraphic::ClipDraw(const TSurfEngine& surfaces, TSurfaceId picture, int& x, int& y,
                              std::optional<TRect>& sourceRect) const {
  if (!Clip) return true;
  if (!sourceRect) {
    const TSurfaceSize size = surfaces.GetSurfaceSize(picture);
    if (size.Width <= 0 || size.Height <= 0) return false;
    sourceRect = TRect{0, 0, size.Width - 1, size.Height - 1};
  }
  return ClipSource(x, y, *sourceRect);
}

void TEngineGraphic::Draw(const std::string& picture, const std::string&, TBlendingMode, int x, int y,
                          uint8_t opacity, std::optional<TRect> sourceRect) {
  TSurfEngine* s = Surfaces();
  if (!s) return;
  const TSurfaceId id = s->SurfaceId(picture);
  if (ClipDraw(*s, id, x, y, sourceRect)) s->DrawWithAlphaChannel(id, Buffer(*s), x, y, opacity, sourceRect);
}

void TEngineGraphic::DrawBumpMap(const std::string& picture, const std::string& bumpName, int x, int y) {
  // No displacement map exists in the game, so each of these finds nothing; the calls stay so
  // that a map, once added, is written where a widget's picture lies.
  TSurfEngine* s = Surfaces();
  if (!s) return;
  if (!bumpName.empty()) {
    s->CopyBump(bumpName, "Bump", x, y);
    return;
  }
  const TSurface* surface = s->FindSurface(picture);
  if (!surface) return;
  const TRect area{x, y, x + surface->Width - 1, y + surface->Height - 1};
  if (surface->HasAlpha())
    s->ClearBumpByAlpha("Bump", picture, area);
  else
    s->FillBump("Bump", TBumpEntry{}, area);
}

void TEngineGraphic::DrawRect(const std::string&, TRect rect, uint32_t color, uint8_t opacity, uint8_t) {
  // The blend would still move every pixel by one step at opacity 0; nothing is meant.
  if (opacity == 0) return;
  if (Clip) rect = RectIntersection(rect, *Clip);
  if (RectEmpty(rect)) return;
  if (TSurfEngine* s = Surfaces()) s->BlendRect(Buffer(*s), rect, color, opacity);
}

void TEngineGraphic::ExtDraw(const std::string& picture, int glyphCount) {
  TSurfEngine* s = Surfaces();
  if (!s || !Glyphs) return;
  if (!Clip) {
    s->DrawCharsRects(s->SurfaceId(picture), Buffer(*s), *Glyphs, glyphCount);
    return;
  }
  ClippedGlyphs.clear();
  const int count = std::min(glyphCount, static_cast<int>(Glyphs->size()));
  for (int i = 0; i < count; ++i) {
    TCharRect glyph = (*Glyphs)[i];
    if (ClipSource(glyph.X, glyph.Y, glyph.Source)) ClippedGlyphs.push_back(glyph);
  }
  s->DrawCharsRects(s->SurfaceId(picture), Buffer(*s), ClippedGlyphs, static_cast<int>(ClippedGlyphs.size()));
}

void TEngineGraphic::DrawTinted(const std::string& picture, int x, int y, uint8_t opacity,
                                std::optional<TRect> sourceRect, uint32_t color) {
  TSurfEngine* s = Surfaces();
  if (!s) return;
  const TSurfaceId id = s->SurfaceId(picture);
  if (ClipDraw(*s, id, x, y, sourceRect)) s->DrawWithAlphaChannel(id, Buffer(*s), x, y, opacity, sourceRect, color, 1);
}

void TEngineGraphic::DrawColoredAlpha(const std::string& picture, const std::string&, int x, int y, uint32_t color,
                                      uint8_t opacity) {
  DrawTinted(picture, x, y, opacity, std::nullopt, color);
}

void TEngineGraphic::DrawColored(const std::string& picture, const std::string&, int x, int y, uint32_t color) {
  DrawTinted(picture, x, y, 255, std::nullopt, color);
}

void TEngineGraphic::LowExtDraw(const std::string& picture, TRect sourceRect, const std::string&, int x, int y,
                                uint32_t color, uint8_t opacity) {
  DrawTinted(picture, x, y, opacity, sourceRect, color);
}

void TEngineGraphic::GetPictureSize(int& width, int& height, const std::string& picture) {
  const TSurfEngine* s = Surfaces();
  const TSurfaceSize size = s ? s->GetSurfaceSize(picture) : TSurfaceSize{};
  width = size.Width;
  height = size.Height;
}

void TEngineGraphic::GetScreenSize(int& width, int& height) {
  // Before the display is bound the surface engine knows no size yet; the screen is fixed.
  const TSurfEngine* s = Surfaces();
  const bool bound = s && s->ScreenWidth() > 0 && s->ScreenHeight() > 0;
  width = bound ? s->ScreenWidth() : ScreenW;
  height = bound ? s->ScreenHeight() : ScreenH;
}

void TEngineGraphic::PlaySound(const std::string& sound) { Audio.Sounds().PlaySound(sound); }

void TEngineGraphic::PostFormDraw(const std::string& formName) {
  // The engine fills this in when a screen gets extras drawn over its form (the title's
  // animation and particles); other forms have none.
  if (PostForm) PostForm(formName);
}

}  // namespace bf
