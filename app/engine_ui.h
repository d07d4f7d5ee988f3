// engine_ui.h: the interface part of the engine object: the font engine, and the interface engine
// when it arrives. It is made once the archive is open, draws through the engine's drawing
// interface and reads its fonts from the archive.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/zel_font_engine.h"

namespace bf {

class TDataArchive;
class TEngineGraphic;

// The fonts of the game, read in this order; the first is the default font.
inline constexpr std::array<const char*, 3> FontMembers = {"ZelUnicode.xml", "Artistik.xml", "ArtistikDigits.xml"};

class TEngineUi {
 public:
  TEngineUi() = default;
  ~TEngineUi();
  TEngineUi(const TEngineUi&) = delete;
  TEngineUi& operator=(const TEngineUi&) = delete;

  // Makes the font engine, drawing through `graphic`, which in turn draws from the font engine's
  // glyph list. Release before `graphic` goes if `graphic` lives on after this part.
  void CreateEngines(TEngineGraphic& graphic);
  // Frees the engines and takes the glyph list back from the drawing interface.
  void Release();

  // Reads every font of FontMembers from the archive. A font that is missing or does not load is
  // logged by its member name and left out: text in that font is simply not drawn. True when
  // every font loaded.
  bool LoadFonts(TDataArchive& archive);

  // Nothing before CreateEngines.
  TZelFontEngine* Fonts() const { return FontEngine.get(); }
  // The fonts' pictures, CR LF separated; empty before CreateEngines.
  std::string FontPictures() const { return FontEngine ? FontEngine->FontPictures() : std::string(); }

 private:
  TEngineGraphic* Graphic = nullptr;
  std::unique_ptr<TZelFontEngine> FontEngine;
};

}  // namespace bf
