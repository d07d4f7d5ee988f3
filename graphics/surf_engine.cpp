// surf_engine.cpp: binding to the display, the surface list, surface creation and opaque copies.
#include "graphics/surf_engine.h"

#include <algorithm>

#include "base/zel_exception.h"
#include "graphics/merge_redraw_rects.h"

namespace bf {

TSurfEngine::~TSurfEngine() {
  // Surfaces with their alpha maps first, then displacement maps, shaders and the region; the
  // display belongs to the shell.
  List.Clear();
  BumpMaps.Clear();
  Shaders.Clear();
  Region.clear();
  DisplayRef = nullptr;
}

void TSurfEngine::Bind(platform::IDisplay* display, int screenWidth, int screenHeight) {
  DisplayRef = display;
  ScreenW = screenWidth;
  ScreenH = screenHeight;
  Format = PixelFormatInfo(display ? display->PixelFormat() : platform::TPixelFormat::B8G8R8X8);
  FormatText = bf::PixelFormatText(Format);
  // Until the first CheckClipper the whole window counts as visible.
  Region = {TRect{0, 0, screenWidth, screenHeight}};
}

int TSurfEngine::SurfaceIndex(const std::string& name) const { return List.Position(SurfaceId(name)); }

TSurfaceSize TSurfEngine::GetSurfaceSize(TSurfaceId id) const {
  const TSurface* s = FindSurface(id);
  return s ? TSurfaceSize{s->Width, s->Height} : TSurfaceSize{};
}

TSurfaceId TSurfEngine::AddSurfaceRecord(TSurface record) {
  if (FindSurface(ReloadTarget)) {
    const TSurfaceId id = ReloadTarget;
    ReloadTarget = {};
    List.Replace(id, std::move(record));
    List.MoveToEnd(id);
    return id;
  }
  return List.Add(std::move(record));
}

void TSurfEngine::DeleteSurface(const std::string& name) { List.Remove(SurfaceId(name)); }

TNewSurface TSurfEngine::CreateSurface(int width, int height) {
  return GuardOperation("Exception Error in TSurfEngine.CreateSurface.", [&] {
    TNewSurface made;
    if (!DisplayRef || width <= 0 || height <= 0 || width > MaxSurfaceSide || height > MaxSurfaceSide ||
        int64_t{width} * height > MaxPicturePixels)
      return made;
    made.Surface = DisplayRef->CreateSurface(width, height);
    if (!made.Surface) return made;
    const platform::TLockedBits locked = made.Surface->Lock();
    made.Surface->Unlock();
    made.Bits = locked.Bits;
    made.Pitch = locked.Pitch;
    made.Success = made.Bits != nullptr;
    return made;
  });
}

bool TSurfEngine::CreateEmptySurface(const std::string& name, int width, int height) {
  TNewSurface made = CreateSurface(width, height);
  if (!made.Success) return false;
  TSurface record;
  record.Name = name;
  record.Width = width;
  record.Height = height;
  record.Surface = std::move(made.Surface);
  record.Bits = made.Bits;
  record.Pitch = made.Pitch;
  AddSurfaceRecord(std::move(record));
  return true;
}

void TSurfEngine::CreateAlphaMap(const std::string& name, uint8_t value) {
  TSurface* s = FindSurface(name);
  if (!s || s->HasAlpha()) return;
  s->Alpha.assign(static_cast<size_t>(s->Width) * s->Height, value);
  s->AlphaWidth = s->Width;
}

void TSurfEngine::DrawSurface(const std::string& source, const std::string& dest, int x, int y, std::optional<TRect> sourceRect) {
  DrawSurface(SurfaceId(source), SurfaceId(dest), x, y, sourceRect);
}

void TSurfEngine::DrawSurface(TSurfaceId source, TSurfaceId dest, int x, int y, std::optional<TRect> sourceRect) {
  TSurface* src = FindSurface(source);
  TSurface* dst = FindSurface(dest);
  if (!src || !dst || !src->Surface || !dst->Surface) return;
  const auto message = [&] { return "Exception Error in TSurfEngine.DrawSurface.  naSource: " + src->Name + " naDest: " + dst->Name; };
  GuardOperationLazy(message, [&] {
    TRect rect = sourceRect.value_or(TRect{0, 0, src->Width, src->Height});
    rect.Left = std::clamp(rect.Left, 0, src->Width);
    rect.Top = std::clamp(rect.Top, 0, src->Height);
    rect.Right = std::clamp(rect.Right, rect.Left, src->Width);
    rect.Bottom = std::clamp(rect.Bottom, rect.Top, src->Height);
    // A picture placed left of or above the destination shows from its first visible column
    // and row on, as the alpha drawing does.
    if (x < 0) {
      rect.Left = x < -src->Width ? rect.Right : std::min(rect.Left - x, rect.Right);
      x = 0;
    }
    if (y < 0) {
      rect.Top = y < -src->Height ? rect.Bottom : std::min(rect.Top - y, rect.Bottom);
      y = 0;
    }
    if (x >= dst->Width || y >= dst->Height || rect.Left >= rect.Right || rect.Top >= rect.Bottom) return;
    // The blit cuts the rectangle to both surfaces, so nothing is written outside the destination.
    dst->Surface->BltFast(x, y, *src->Surface, rect);
  });
}

void TSurfEngine::MergeRedrawRects(const TRects& source, TRects& dest) { bf::MergeRedrawRects(source, dest); }

}  // namespace bf
