// engine_graphic.cpp: the drawing interface over the surface engine and the sound module.
#include "app/engine_graphic.h"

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

void TEngineGraphic::Draw(const std::string& picture, const std::string&, TBlendingMode, int x, int y,
                          uint8_t opacity, std::optional<TRect> sourceRect) {
  if (TSurfEngine* s = Surfaces()) s->DrawWithAlphaChannel(s->SurfaceId(picture), Buffer(*s), x, y, opacity, sourceRect);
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
  if (TSurfEngine* s = Surfaces()) s->BlendRect(Buffer(*s), rect, color, opacity);
}

void TEngineGraphic::ExtDraw(const std::string& picture, int glyphCount) {
  TSurfEngine* s = Surfaces();
  if (!s || !Glyphs) return;
  s->DrawCharsRects(s->SurfaceId(picture), Buffer(*s), *Glyphs, glyphCount);
}

void TEngineGraphic::DrawTinted(const std::string& picture, int x, int y, uint8_t opacity,
                                std::optional<TRect> sourceRect, uint32_t color) {
  if (TSurfEngine* s = Surfaces())
    s->DrawWithAlphaChannel(s->SurfaceId(picture), Buffer(*s), x, y, opacity, sourceRect, color, 1);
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
