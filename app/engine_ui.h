// engine_ui.h: the interface part of the engine object: the font engine and the interface
// engine, made once the archive is open, drawing through the engine's drawing interface, with
// the fonts and the interface document read from the archive.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "ui/zel_font_engine.h"
#include "ui/zel_interface_engine.h"

namespace bf {

class TDataArchive;
class TEngineGraphic;
class TZelHandlerTable;

// The fonts of the game, read in this order; the first is the default font.
inline constexpr std::array<const char*, 3> FontMembers = {"ZelUnicode.xml", "Artistik.xml", "ArtistikDigits.xml"};

class TEngineUi {
 public:
  TEngineUi() = default;
  ~TEngineUi();
  TEngineUi(const TEngineUi&) = delete;
  TEngineUi& operator=(const TEngineUi&) = delete;

  // Makes the font engine and the interface engine, both drawing through `graphic`, which in
  // turn draws from the font engine's glyph list; scripts call `handlers` by name (none: their
  // ExecMethod does nothing). Release before `graphic` goes if `graphic` lives on after this part.
  void CreateEngines(TEngineGraphic& graphic, const TZelHandlerTable* handlers = nullptr);
  // Frees the engines and takes the glyph list back from the drawing interface.
  void Release();

  // Reads every font of FontMembers from the archive. A font that is missing or does not load is
  // logged by its member name and left out: text in that font is simply not drawn. True when
  // every font loaded.
  bool LoadFonts(TDataArchive& archive);
  // Reads the interface document `member` from the archive when it holds one, lays the forms
  // out and logs the interface report. A document that stops early keeps what it made before
  // (the cause is logged) and the game goes on; false then, and when there is no such member.
  bool LoadInterface(TDataArchive& archive, const std::string& member);

  // Nothing before CreateEngines.
  TZelFontEngine* Fonts() const { return FontEngine.get(); }
  TZelInterfaceEngine* Interface() const { return InterfaceEngine.get(); }
  // The fonts' pictures, CR LF separated; empty before CreateEngines.
  std::string FontPictures() const { return FontEngine ? FontEngine->FontPictures() : std::string(); }
  // Draws the shown windows into the frame: everywhere, or only inside `clip`.
  void DrawWindows(std::optional<TRect> clip);
  // The caption of widget `from` becomes the caption of widget `to`; nothing changes when either
  // is missing, and a widget without a caption is logged.
  void CopyCaption(const std::string& from, const std::string& to);
  // The name of the top window; "" without one.
  std::string TopWindow() const;
  bool IsTopWindow(std::string_view name) const { return TopWindow() == name; }

 private:
  TEngineGraphic* Graphic = nullptr;
  std::unique_ptr<TZelFontEngine> FontEngine;
  std::unique_ptr<TZelInterfaceEngine> InterfaceEngine;
};

}  // namespace bf
