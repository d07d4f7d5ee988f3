// shipped_fonts.h: the game's three fonts read from the built archive into the engine's font part,
// their sheets loaded as surfaces, and a frame buffer of a chosen size and depth that the engine's
// drawing interface draws text into; and the fonts as the caption layout measures them. Shared by
// the text tests and the text benchmark.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

#include "app/data_archive.h"
#include "app/engine_display.h"
#include "app/engine_graphic.h"
#include "app/engine_ui.h"
#include "audio/game_audio.h"
#include "tests/graphics/test_display.h"
#include "ui/text_blocks.h"

namespace bftest {

// A font as the caption layout measures it.
class TFontMeasure : public bf::ITextMeasure {
 public:
  explicit TFontMeasure(const bf::TZelFont& font) : Font(font) {}
  int CharWidth(char16_t c) const override { return Font.CharWidth(c); }
  int TextWidth(std::u16string_view text) const override { return Font.TextWidth(text); }
  int FontHeight() const override { return Font.Height; }

 private:
  const bf::TZelFont& Font;
};

struct TShippedFonts {
  TShippedFonts(platform::TPixelFormat format, int bufferWidth, int bufferHeight) : Screen(format) {
    Display.CreateSurfaceEngine();
    Surfaces().Bind(&Screen, 800, 600);
    if (!Surfaces().CreateEmptySurface(bf::FrameBufferName, bufferWidth, bufferHeight))
      throw std::runtime_error("no frame buffer");
    Archive.Open(BF_GAME_ARCHIVE);
    Ui.CreateEngines(Graphic);
    if (!Ui.LoadFonts(Archive)) throw std::runtime_error("the fonts of " + std::string(BF_GAME_ARCHIVE) + " did not load");
    for (const char* font : {"ZelUnicode", "Artistik", "ArtistikDigits"}) {
      const std::string picture = Font(font).Picture;
      Surfaces().LoadPNGFromArchive(picture, *Archive.Files(), picture);
      const bf::TSurface* sheet = Surfaces().FindSurface(picture);
      if (!sheet || !sheet->HasAlpha()) throw std::runtime_error(picture + " has no alpha map");
    }
  }
  ~TShippedFonts() { Ui.Release(); }
  TShippedFonts(const TShippedFonts&) = delete;
  TShippedFonts& operator=(const TShippedFonts&) = delete;

  bf::TSurfEngine& Surfaces() const { return *Display.Surfaces(); }
  bf::TZelFont& Font(const std::string& name) const {
    bf::TZelFont* font = Ui.Fonts()->FindFont(name);
    if (!font) throw std::runtime_error("no font " + name);
    return *font;
  }
  bf::TSurface& Buffer() const { return *Surfaces().FindSurface(bf::FrameBufferName); }
  void Clear() const { Surfaces().FillSurface(bf::FrameBufferName, 0); }
  // The buffer's pixel at (x, y); 32-bit pixels without their unused byte.
  uint32_t Pixel(int x, int y) const {
    const bf::TSurface& b = Buffer();
    const int bpp = platform::BytesPerPixel(b.Surface->Format());
    uint32_t v = 0;
    std::memcpy(&v, b.Bits + y * b.Pitch + x * bpp, bpp);
    return bpp == 4 ? v & 0xFFFFFF : v;
  }

  TTestDisplay Screen;  // outlives the surface engine, whose surfaces it made
  bf::TEngineDisplay Display;
  bf::TGameAudio Audio;
  bf::TEngineGraphic Graphic{Display, Audio};
  bf::TDataArchive Archive;
  bf::TEngineUi Ui;
};

}  // namespace bftest
