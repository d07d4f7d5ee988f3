// engine_graphic.h: the engine's drawing interface for widgets and fonts: every draw goes into the
// frame under construction ("MemoryBufer") through the surface engine, and sounds go to the sound
// module at the current sound volume.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "graphics/char_rects.h"
#include "graphics/surf_engine.h"
#include "graphics/zel_graphic.h"

namespace bf {

class TEngineDisplay;
class TGameAudio;

// The frame under construction, which every draw of the interface and the fonts goes into.
inline const std::string FrameBufferName = "MemoryBufer";

class TEngineGraphic : public IZelGraphic {
 public:
  TEngineGraphic(TEngineDisplay& display, TGameAudio& audio) : Display(display), Audio(audio) {}

  // The font engine owns the glyph list that ExtDraw draws from; until it hands it over (and
  // after it hands over null) ExtDraw draws nothing. The list must outlive its use here.
  void SetGlyphList(const TCharsRects* glyphs) { Glyphs = glyphs; }
  // While set, every draw changes only the pixels inside `clip` (right and bottom exclusive), so
  // a part of the frame can be drawn again exactly as the rest of it stands.
  void SetClip(std::optional<TRect> clip) { Clip = clip; }
  // What PostFormDraw runs for a form just drawn (the title's extras, say); nothing until set.
  void SetPostFormDraw(std::function<void(const std::string& formName)> hook) { PostForm = std::move(hook); }

  // The map name and the mode are kept by the widgets but draw nothing different: every mode
  // draws with the normal alpha rule, and no displacement map exists.
  void Draw(const std::string& picture, const std::string& bumpName, TBlendingMode mode, int x, int y,
            uint8_t opacity, std::optional<TRect> sourceRect) override;
  void DrawBumpMap(const std::string& picture, const std::string& bumpName, int x, int y) override;
  // `rect` has exclusive right and bottom edges.
  void DrawRect(const std::string& name, TRect rect, uint32_t color, uint8_t opacity, uint8_t unused) override;
  void ExtDraw(const std::string& picture, int glyphCount) override;
  // The picture's shape in one colour.
  void DrawColoredAlpha(const std::string& picture, const std::string& unused, int x, int y, uint32_t color,
                        uint8_t opacity) override;
  // (0, 0) for a picture that is not loaded.
  void GetPictureSize(int& width, int& height, const std::string& picture) override;
  void GetScreenSize(int& width, int& height) override;
  void PlaySound(const std::string& sound) override;
  void PostFormDraw(const std::string& formName) override;
  void LowExtDraw(const std::string& picture, TRect sourceRect, const std::string& unused, int x, int y,
                  uint32_t color, uint8_t opacity) override;

  // The whole picture's shape in one colour, fully opaque; the engine's own, not the widgets'.
  void DrawColored(const std::string& picture, const std::string& unused, int x, int y, uint32_t color);

 private:
  // The surface engine and the frame buffer's id, or null before the engine exists. The id is
  // looked up once and again only after the buffer was made anew or the engine changed.
  TSurfEngine* Surfaces();
  TSurfaceId Buffer(TSurfEngine& surfaces);
  // The alpha draw of `picture` into the buffer in one colour (tint strength 1).
  void DrawTinted(const std::string& picture, int x, int y, uint8_t opacity, std::optional<TRect> sourceRect,
                  uint32_t color);

  // Cuts a draw of `picture` at (x, y) from `sourceRect` (inclusive; none: the whole picture)
  // to the clip; false when nothing of it is left.
  bool ClipDraw(const TSurfEngine& surfaces, TSurfaceId picture, int& x, int& y, std::optional<TRect>& sourceRect) const;
  // The same for a source rectangle of known size.
  bool ClipSource(int& x, int& y, TRect& source) const;

  TEngineDisplay& Display;
  TGameAudio& Audio;
  std::optional<TRect> Clip;
  TCharsRects ClippedGlyphs;
  const TCharsRects* Glyphs = nullptr;
  std::function<void(const std::string&)> PostForm;
  TNamedSurface FrameBuffer{FrameBufferName};
  const TSurfEngine* BufferEngine = nullptr;
};

}  // namespace bf
