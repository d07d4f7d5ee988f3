// surf_engine.h: the surface engine: every picture and work surface of the game as a named
// surface in the display's pixel format, opaque copies and the pixel operations by id or by name,
// and presenting the changed rectangles of the finished frame.
//
// Drawing code that runs every frame keeps ids (or a TNamedSurface), resolved once: a draw by id
// finds its surfaces without any search and makes no text unless it fails. The forms by name
// stay for scripts and rare operations; they look the name up and then draw by id.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "graphics/bump_maps.h"
#include "graphics/char_rects.h"
#include "graphics/picture_codec.h"
#include "graphics/pixel_format.h"
#include "graphics/pixel_ops.h"
#include "graphics/shaders.h"
#include "graphics/surface.h"
#include "graphics/surface_list.h"
#include "platform/display.h"

namespace bf {

class TFileFolder;
class TSurfEngine;

// A surface known by name, for code that draws it again and again: the id is looked up once and
// again only after that surface was freed (a scene background made anew, say). Use it with one
// engine only.
class TNamedSurface {
 public:
  explicit TNamedSurface(std::string name) : SurfaceName(std::move(name)) {}
  const std::string& Name() const { return SurfaceName; }
  inline TSurfaceId Id(const TSurfEngine& engine);

 private:
  std::string SurfaceName;
  TSurfaceId Cached;
};

// The finished frame that presenting copies to the screen.
inline const std::string FrameSurfaceName = "MemorySurface";

struct TSurfaceSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TSurfaceSize&) const = default;
};

// A surface fresh from the display, with the memory address and pitch taken at creation.
struct TNewSurface {
  std::unique_ptr<platform::TDisplaySurface> Surface;
  int32_t Pitch = 0;
  uint8_t* Bits = nullptr;
  bool Success = false;
};

class TSurfEngine {
 public:
  // Surfaces larger than this on either side, or of more than MaxPicturePixels, are refused
  // before any memory is set aside.
  static constexpr int MaxSurfaceSide = MaxPictureSide;

  TSurfEngine() = default;
  // Releases every surface with its alpha map, the displacement maps and the shaders. The display
  // itself stays with its owner, who destroys it after the engine.
  ~TSurfEngine();
  TSurfEngine(const TSurfEngine&) = delete;
  TSurfEngine& operator=(const TSurfEngine&) = delete;

  // Binds the engine to a display (again after the display was re-created) and reads its pixel
  // format. The display must outlive the engine or the next Bind.
  void Bind(platform::IDisplay* display, int screenWidth, int screenHeight);
  platform::IDisplay* Display() const { return DisplayRef; }
  const TPixelFormatInfo& PixelFormat() const { return Format; }
  const std::string& PixelFormatText() const { return FormatText; }
  int ScreenWidth() const { return ScreenW; }
  int ScreenHeight() const { return ScreenH; }

  // --- The surface list ---
  // The place of the first entry of the name in list order, -1 when absent.
  int SurfaceIndex(const std::string& name) const;
  // The id of the first entry of the name; invalid when absent.
  TSurfaceId SurfaceId(const std::string& name) const { return List.IdOf(name); }
  // The entry, or null for an unknown name or an id whose surface was deleted. The pointer stays
  // valid until that surface is deleted, whatever else the list does.
  TSurface* FindSurface(const std::string& name) { return List.Find(SurfaceId(name)); }
  const TSurface* FindSurface(const std::string& name) const { return List.Find(SurfaceId(name)); }
  TSurface* FindSurface(TSurfaceId id) { return List.Find(id); }
  const TSurface* FindSurface(TSurfaceId id) const { return List.Find(id); }
  TSurfaceSize GetSurfaceSize(const std::string& name) const { return GetSurfaceSize(SurfaceId(name)); }
  TSurfaceSize GetSurfaceSize(TSurfaceId id) const;  // (0, 0) when absent
  const TSurfaceList& Surfaces() const { return List; }
  TSurfaceId AddSurfaceRecord(TSurface record);
  // Releases the surface and its alpha map; later entries move up one place. Its id finds
  // nothing from then on.
  void DeleteSurface(const std::string& name);

  // An off-screen surface in the display's format. Failure (no display, a size of 0 or too
  // large) comes back as Success false; an exception inside raises
  // "Exception Error in TSurfEngine.CreateSurface.".
  TNewSurface CreateSurface(int width, int height);
  // A new entry without alpha map or file name.
  bool CreateEmptySurface(const std::string& name, int width, int height);
  // Gives a surface without alpha map one of Width x Height bytes of `value`.
  void CreateAlphaMap(const std::string& name, uint8_t value);

  // --- Pictures (PNG keeps its alpha channel, JPEG is opaque) ---
  // From an archive member: an absent member, or a member that is no PNG at all, loads nothing;
  // a damaged picture raises. Pictures without alpha channel get an opaque alpha map.
  void LoadPNGFromArchive(const std::string& name, TFileFolder& archive, const std::string& member);
  void LoadJPGFromArchive(const std::string& name, TFileFolder& archive, const std::string& member);
  // From a file; the entry's FileName is the file's lower-cased name within its folder. PNG
  // pictures without alpha channel get no alpha map. False when nothing was loaded.
  bool LoadPNGFromFile(const std::string& name, const std::string& path);
  bool LoadJPGFromFile(const std::string& name, const std::string& path);

  // Rebuilds pixel memory after the display was re-created (ReleaseDisplaySurfaces, Bind). The
  // surfaces named in `names` (separated by blanks or tabs) are reloaded first; then every entry
  // without memory is re-created at the end of the list, so after one pass the list has its old
  // order. Every entry made again keeps its id. Pictures come from `archive` when it holds them,
  // else from `folder`.
  void ReloadSurfaces(TFileFolder* archive, const std::string& folder, const std::string& names);
  // Drops the pixel memory of every entry (names, sizes and alpha maps stay).
  void ReleaseDisplaySurfaces();
  // Called with a percentage while ReloadSurfaces runs.
  std::function<void(int)> OnProgress;

  // --- Drawing ---
  // Opaque copy of `sourceRect` (right and bottom exclusive; the whole source when absent) to
  // (x, y) of the destination, cut to both surfaces.
  void DrawSurface(const std::string& source, const std::string& dest, int x, int y, std::optional<TRect> sourceRect = std::nullopt);
  void DrawSurface(TSurfaceId source, TSurfaceId dest, int x, int y, std::optional<TRect> sourceRect = std::nullopt);

  // --- Pixel operations on surfaces by id or name; an unknown name or a freed id draws nothing ---
  // Alpha drawing of `sourceRect` (inclusive; none = the whole picture) at (x, y). A picture
  // without alpha map is copied opaque by DrawSurface, whatever the opacity and tint.
  void DrawWithAlphaChannel(const std::string& source, const std::string& dest, int x, int y, uint8_t opacity,
                            std::optional<TRect> sourceRect = std::nullopt, uint32_t tintColor = 0, uint8_t tintStrength = 0,
                            TChannelTable channelTable = nullptr);
  void DrawWithAlphaChannel(TSurfaceId source, TSurfaceId dest, int x, int y, uint8_t opacity,
                            std::optional<TRect> sourceRect = std::nullopt, uint32_t tintColor = 0, uint8_t tintStrength = 0,
                            TChannelTable channelTable = nullptr);
  void DrawWithAlphaChannelInReal(const std::string& source, const std::string& dest, double x, double y, uint8_t opacity,
                                  std::optional<TRect> sourceRect = std::nullopt, uint32_t tintColor = 0,
                                  uint8_t tintStrength = 0, TChannelTable channelTable = nullptr);
  void DrawWithAlphaChannelInReal(TSurfaceId source, TSurfaceId dest, double x, double y, uint8_t opacity,
                                  std::optional<TRect> sourceRect = std::nullopt, uint32_t tintColor = 0,
                                  uint8_t tintStrength = 0, TChannelTable channelTable = nullptr);
  // The first `count` glyphs of the font engine's glyph list.
  void DrawCharsRects(const std::string& picture, const std::string& dest, const TCharsRects& glyphs, int count);
  void DrawCharsRects(TSurfaceId picture, TSurfaceId dest, const TCharsRects& glyphs, int count);
  void FillSurface(const std::string& name, uint8_t value);
  void FillRectByte(const std::string& name, uint8_t value, TRect rect);
  void BlendRect(const std::string& name, TRect rect, uint32_t color, uint8_t opacity);
  void BlendRect(TSurfaceId id, TRect rect, uint32_t color, uint8_t opacity);
  void AddSurfaces(const std::string& dest, const std::string& sourceA, const std::string& sourceB,
                   std::optional<TRect> rectA = std::nullopt, std::optional<TRect> destRect = std::nullopt,
                   std::optional<TRect> clip = std::nullopt);

  // Shaders, made from the archive's shader pictures.
  bool LoadShader(TFileFolder& archive, const std::string& member);
  void LoadAllShadersFromFolder(TFileFolder& archive);
  int ShaderIndex(const std::string& name) const { return Shaders.ShaderIndex(name); }
  const TShaderList& ShaderList() const { return Shaders; }
  void DrawShader(const std::string& dest, const std::string& shader, const std::string& source, int x, int y,
                  std::optional<TRect> shaderRect = std::nullopt);

  // Displacement maps; nothing in the game adds one, so these find nothing.
  TBumpList& Bumps() { return BumpMaps; }
  int BumpIndex(const std::string& name) const { return BumpMaps.BumpIndex(name); }
  void CopyBump(const std::string& source, const std::string& dest, int x, int y, std::optional<TRect> sourceRect = std::nullopt);
  void FillBump(const std::string& name, TBumpEntry value, std::optional<TRect> rect = std::nullopt);
  void ClearBumpByAlpha(const std::string& name, const std::string& picture, std::optional<TRect> rect = std::nullopt);

  // --- Presenting ---
  static void MergeRedrawRects(const TRects& source, TRects& dest);
  // Windowed only: refreshes the visible part of the window.
  void CheckClipper();
  // Windowed only: cuts the list to the visible part unless the whole screen is visible.
  void ClipRedrawRects(TRects& rects) const;
  // Copies the rectangles of "MemorySurface" to the back buffer (full screen) or the primary
  // surface (windowed, after ClipRedrawRects, so `rects` is then the list to present). A
  // rectangle reaching outside the screen copies nothing.
  void CopyRedrawRects(TRects& rects);

  // --- Surface cache files: the alpha map, then the pixel rows ---
  // Both need an existing surface with an alpha map; they return false and leave the surface
  // unchanged on any failure (a cache of another size included).
  bool SaveSurfaceToFile(const std::string& name, const std::string& path);
  bool LoadSurfaceFromFile(const std::string& name, const std::string& path);

 private:
  bool FullScreen() const { return DisplayRef && DisplayRef->BackBuffer(); }
  // The view of a surface with pixel memory, or null.
  std::optional<TPixelView> ViewOf(const std::string& name) const { return ViewOf(FindSurface(name)); }
  static std::optional<TPixelView> ViewOf(const TSurface* surface) {
    if (!surface || !surface->Surface || !surface->Bits) return std::nullopt;
    return surface->View();
  }
  // The two surfaces of an alpha draw with their views; none when either lacks memory or the
  // draw would be invisible.
  struct TDrawPair {
    const TSurface* Source;
    const TSurface* Dest;
    TPixelView SourceView, DestView;
  };
  std::optional<TDrawPair> DrawPair(TSurfaceId source, TSurfaceId dest, uint8_t opacity) const {
    const TSurface* s = FindSurface(source);
    const TSurface* d = FindSurface(dest);
    const std::optional<TPixelView> sourceView = ViewOf(s), destView = ViewOf(d);
    if (opacity == 0 || !sourceView || !destView) return std::nullopt;
    return TDrawPair{s, d, *sourceView, *destView};
  }
  // Appends an entry made from a decoded picture; false when the surface cannot be created. A
  // picture without alpha channel gets an opaque alpha map when `opaqueAlphaMap` is set.
  bool AddPicture(const std::string& name, const std::string& fileName, TPicture& picture, bool opaqueAlphaMap);
  // Loads an entry's picture `fileName` again (from the archive when it holds it, else from
  // `folder` when given) into the same entry and id, now at the end of the list; an entry whose
  // picture loads nothing is deleted.
  void ReloadPicture(TSurfaceId id, const std::string& fileName, TFileFolder* archive, const std::string* folder);

  platform::IDisplay* DisplayRef = nullptr;
  int ScreenW = 0, ScreenH = 0;
  TPixelFormatInfo Format;
  std::string FormatText;
  TSurfaceList List;
  // While ReloadSurfaces rebuilds an entry, the picture loaded for it takes that entry's place
  // and id instead of a new one.
  TSurfaceId ReloadTarget;
  TNamedSurface Frame{FrameSurfaceName};
  TBumpList BumpMaps;
  TShaderList Shaders;
  TRects Region;  // visible parts of the window, windowed mode only
};

TSurfaceId TNamedSurface::Id(const TSurfEngine& engine) {
  if (!engine.FindSurface(Cached)) Cached = engine.SurfaceId(SurfaceName);
  return Cached;
}

}  // namespace bf
