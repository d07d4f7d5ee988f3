// surf_engine_pixels.cpp: the pixel operations on surfaces by id or name: find the surfaces, take
// their views, run the kernel.
#include <algorithm>
#include <cmath>

#include "base/helpers.h"
#include "base/zel_exception.h"
#include "graphics/surf_engine.h"
#include "storage/file_folder.h"

namespace bf {

// Turns surface ids and names into pixel views and hands those to the free functions of namespace
// bf, which work on the pixels. Where a drawing call has both forms, the name overload only looks
// up the ids and forwards them. When a needed surface has no view, the operation ends without
// drawing. Shader and bump calls go through the Shaders and BumpMaps members; DrawShader must find
// its shader there, so loading comes first.
void TSurfEngine::DrawWithAlphaChannel(const std::string& source, const std::string& dest, int x, int y, uint8_t opacity,
                                       std::optional<TRect> sourceRect, uint32_t tintColor, uint8_t tintStrength,
                                       TChannelTable channelTable) {
  DrawWithAlphaChannel(SurfaceId(source), SurfaceId(dest), x, y, opacity, sourceRect, tintColor, tintStrength, channelTable);
}

// A source with an alpha map is blended by the kernel, and sourceRect then includes its right
// column and bottom row. A source without one is copied by DrawSurface, which is passed no
// opacity, tint or channel table.
void TSurfEngine::DrawWithAlphaChannel(TSurfaceId source, TSurfaceId dest, int x, int y, uint8_t opacity,
                                       std::optional<TRect> sourceRect, uint32_t tintColor, uint8_t tintStrength,
                                       TChannelTable channelTable) {
  const std::optional<TDrawPair> p = DrawPair(source, dest, opacity);
  if (!p) return;
  const auto message = [&] {
    return "Exception Error in TSurfEngine.DrawWithAlphaChannel.  naSource: " + p->Source->Name + " naDest: " + p->Dest->Name +
           " x: " + std::to_string(x) + " y: " + std::to_string(y);
  };
  GuardOperationLazy(message, [&] {
    // TSurface::View also leaves Alpha null when the map's size disagrees with the surface, so
    // such a source is drawn opaque too. For the copy, corners 0, 0, 9, 9 become 0, 0, 10, 10, the
    // same ten by ten pixels.
    if (!p->SourceView.Alpha) {
      // Inclusive corners become exclusive ones for the opaque copy.
      if (sourceRect) sourceRect = TRect{sourceRect->Left, sourceRect->Top, sourceRect->Right + 1, sourceRect->Bottom + 1};
      DrawSurface(source, dest, x, y, sourceRect);
      return;
    }
    // The bf:: prefix is needed: inside the class the bare name finds only the member overloads,
    // which take ids or names and not views.
    bf::DrawWithAlphaChannel(p->SourceView, p->DestView, x, y, opacity, sourceRect, tintColor, tintStrength, channelTable);
  });
}

void TSurfEngine::DrawWithAlphaChannelInReal(const std::string& source, const std::string& dest, double x, double y, uint8_t opacity,
                                             std::optional<TRect> sourceRect, uint32_t tintColor, uint8_t tintStrength,
                                             TChannelTable channelTable) {
  DrawWithAlphaChannelInReal(SurfaceId(source), SurfaceId(dest), x, y, opacity, sourceRect, tintColor, tintStrength, channelTable);
}

void TSurfEngine::DrawWithAlphaChannelInReal(TSurfaceId source, TSurfaceId dest, double x, double y, uint8_t opacity,
                                             std::optional<TRect> sourceRect, uint32_t tintColor, uint8_t tintStrength,
                                             TChannelTable channelTable) {
  const std::optional<TDrawPair> p = DrawPair(source, dest, opacity);
  if (!p) return;
  const auto message = [&] {
    return "Exception Error in TSurfEngine.DrawWithAlphaChannelInReal.  naSource: " + p->Source->Name +
           " naDest: " + p->Dest->Name + " x: " + FormatGeneral(x, 15) + " y: " + FormatGeneral(y, 15);
  };
  GuardOperationLazy(message, [&] {
    if (!p->SourceView.Alpha) {
      // Positions far outside any surface are simply off it.
      const auto whole = [](double v) { return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9)); };
      // An opaque source lands on whole pixels, cut toward zero: 12.9 becomes 12 and -0.5 becomes
      // 0. The limit of 1e9 fits an int; converting a double beyond the int range would be
      // undefined.
      DrawSurface(source, dest, whole(x), whole(y), sourceRect);
      return;
    }
    bf::DrawWithAlphaChannelInReal(p->SourceView, p->DestView, x, y, opacity, sourceRect, tintColor, tintStrength, channelTable);
  });
}

void TSurfEngine::DrawCharsRects(const std::string& picture, const std::string& dest, const TCharsRects& glyphs, int count) {
  DrawCharsRects(SurfaceId(picture), SurfaceId(dest), glyphs, count);
}

void TSurfEngine::DrawCharsRects(TSurfaceId picture, TSurfaceId dest, const TCharsRects& glyphs, int count) {
  const std::optional<TPixelView> src = ViewOf(FindSurface(picture)), dst = ViewOf(FindSurface(dest));
  if (!src || !dst) return;
  // A count below zero becomes zero and one above the array's size is cut to it, so the kernel is
  // not told to read glyphs past the end.
  bf::DrawCharsRects(*src, *dst, glyphs.data(), std::clamp(count, 0, static_cast<int>(glyphs.size())));
}

void TSurfEngine::FillSurface(const std::string& name, uint8_t value) {
  if (const std::optional<TPixelView> view = ViewOf(name)) bf::FillSurface(*view, value);
}

void TSurfEngine::FillRectByte(const std::string& name, uint8_t value, TRect rect) {
  if (const std::optional<TPixelView> view = ViewOf(name)) bf::FillRectByte(*view, value, rect);
}

void TSurfEngine::BlendRect(const std::string& name, TRect rect, uint32_t color, uint8_t opacity) {
  BlendRect(SurfaceId(name), rect, color, opacity);
}

void TSurfEngine::BlendRect(TSurfaceId id, TRect rect, uint32_t color, uint8_t opacity) {
  if (const std::optional<TPixelView> view = ViewOf(FindSurface(id))) bf::BlendRect(*view, rect, color, opacity);
}

void TSurfEngine::AddSurfaces(const std::string& dest, const std::string& sourceA, const std::string& sourceB,
                              std::optional<TRect> rectA, std::optional<TRect> destRect, std::optional<TRect> clip) {
  // Both sources and the destination must have a view, or nothing is added; rectA and destRect are
  // passed on as given, even when empty.
  const std::optional<TPixelView> d = ViewOf(dest), a = ViewOf(sourceA), b = ViewOf(sourceB);
  if (!d || !a || !b) return;
  // Without a clip rectangle the sum stays on the screen.
  bf::AddSurfaces(*d, *a, *b, rectA, destRect, clip.value_or(TRect{0, 0, ScreenW, ScreenH}));
}

namespace {

// Shader pictures are PNG members; their kernels are made from red, green and blue.
TShaderDecoder ArchiveShaderDecoder(TFileFolder& archive) {
  // The returned function holds the archive by reference, so the archive must outlive it.
  return [&archive](const std::string& member) -> std::optional<TShaderPicture> {
    const int index = archive.FileIndex(member);
    if (index < 0) return std::nullopt;
    const TMemberBytes bytes = archive.ReadMember(index);
    TPicture picture;
    // Bytes that are no PNG count as no shader, like an absent member. Other decoding errors are
    // not caught here and pass to the caller.
    try {
      picture = DecodePng(bytes.Data(), bytes.Size());
    } catch (const TNotPngError&) {
      return std::nullopt;
    }
    TShaderPicture shader{picture.Width, picture.Height, std::vector<uint8_t>(picture.Colour.size())};
    // Colour holds blue, green, red triples, so the outer two bytes swap: 10, 20, 30 becomes 30,
    // 20, 10. The test on i + 2 keeps a short last triple from being read past the end.
    for (size_t i = 0; i + 2 < picture.Colour.size(); i += 3) {
      shader.Rgb[i] = picture.Colour[i + 2];
      shader.Rgb[i + 1] = picture.Colour[i + 1];
      shader.Rgb[i + 2] = picture.Colour[i];
    }
    return shader;
  };
}

}  // namespace

bool TSurfEngine::LoadShader(TFileFolder& archive, const std::string& member) {
  return Shaders.LoadShader(member, ArchiveShaderDecoder(archive));
}

void TSurfEngine::LoadAllShadersFromFolder(TFileFolder& archive) { Shaders.LoadAllShadersFromFolder(archive, ArchiveShaderDecoder(archive)); }

void TSurfEngine::DrawShader(const std::string& dest, const std::string& shader, const std::string& source, int x, int y,
                             std::optional<TRect> shaderRect) {
  const TSurfaceShader* kernels = Shaders.Find(shader);
  const std::optional<TPixelView> d = ViewOf(dest), s = ViewOf(source);
  if (!kernels || !d || !s) return;
  GuardOperation("Exception Error in TSurfEngine.DrawShader.  stShader: " + shader + " stDest: " + dest + " stSrc: " + source +
                     " x: " + std::to_string(x) + " y: " + std::to_string(y),
                 [&] { bf::DrawShader(*d, *kernels, *s, x, y, shaderRect); });
}

void TSurfEngine::CopyBump(const std::string& source, const std::string& dest, int x, int y, std::optional<TRect> sourceRect) {
  BumpMaps.CopyBump(source, dest, x, y, sourceRect);
}

void TSurfEngine::FillBump(const std::string& name, TBumpEntry value, std::optional<TRect> rect) { BumpMaps.FillBump(name, value, rect); }

// Here name is a bump map and picture a surface, whose view brings the alpha map along. Without a
// view the bump map stays as it is.
void TSurfEngine::ClearBumpByAlpha(const std::string& name, const std::string& picture, std::optional<TRect> rect) {
  if (const std::optional<TPixelView> view = ViewOf(picture)) BumpMaps.ClearBumpByAlpha(name, *view, rect);
}

}  // namespace bf
