// zel_font_engine.h: the engine that owns the fonts, reads font documents, and keeps the one
// glyph list every text line is laid out into before it is drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "graphics/char_rects.h"
#include "graphics/zel_graphic.h"
#include "ui/zel_font.h"

namespace bf {

class TZelFontEngine : public TZelEngine {
 public:
  static constexpr int MaxGlyphs = 3000;

  explicit TZelFontEngine(IZelGraphic* graphic = nullptr);

  IZelGraphic* Graphic() const { return GraphicInterface; }
  void SetGraphic(IZelGraphic* graphic) { GraphicInterface = graphic; }

  // Exactly MaxGlyphs records, made once; a font's TextOut fills the first ones and ExtDraw
  // draws them.
  TCharsRects& Glyphs() { return GlyphList; }
  const TCharsRects& Glyphs() const { return GlyphList; }

  // Makes a font from the first top-level tag of an XML document (the tag's name is not
  // examined): each attribute, in document order, sets the property of its name. A document
  // without a tag, an unknown attribute, a value that does not convert or a glyph rectangle
  // outside the int range raise a ZelException (the cause logged before it) and add nothing.
  TZelFont& LoadFont(std::span<const uint8_t> document);

  TZelFont* FindFont(std::string_view name) const;  // exact name; nullptr when none
  // The non-empty Picture names of the fonts in load order, joined with CR LF.
  std::string FontPictures() const;

 private:
  IZelGraphic* GraphicInterface;
  TCharsRects GlyphList;
};

}  // namespace bf
