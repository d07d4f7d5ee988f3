// zel_font.h: a bitmap font: one picture that holds every glyph and a metrics text that says
// where each character's glyph lies and how far it advances. Characters are UTF-16 code units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zel_object.h"

namespace bf {

struct TCharDesc {
  int32_t Code = 0;
  int32_t X = 0;  // top-left corner of the glyph in the picture
  int32_t Y = 0;
  int32_t Before = 0;  // space before the glyph; may be negative
  int32_t Width = 0;
  int32_t After = 0;   // space after the glyph; may be negative
};
using TCharDescs = std::vector<TCharDesc>;

class TZelFont : public TZelObject {
 public:
  static const TClassInfo Info;
  // Map entries are 16-bit indices of descriptions.
  static constexpr size_t MaxMetricsEntries = 65536;

  TZelFont();
  const TClassInfo& Class() const override { return Info; }

  // "code:x:y:before:width:after" entries joined by ","; fields missing at the end of an entry
  // are 0, fields past the sixth are ignored. Every character the text names maps to its entry
  // (a later entry for a code wins; codes outside 0..65535 map nothing); every other character
  // maps to the first entry, which is the glyph of unknown characters. A field that is no
  // integer or more than MaxMetricsEntries entries raise TPropertyError and leave the font as
  // it was.
  void SetMetrics(const std::string& text);
  const TCharDescs& CharDescs() const { return Descs; }

  // True for the blank and for every character the metrics name, except the code of the first
  // entry, which stands for the unknown ones.
  bool HasGlyph(char16_t c) const { return c == u' ' || CharMap[c] != 0; }
  // before + width + after of one character; 0 in a font without metrics.
  int CharWidth(char16_t c) const;
  // The sum of CharWidth over the characters; 0 for an empty text.
  int TextWidth(std::u16string_view text) const;
  // Lays the text out into the font engine's glyph list from (x, y) and draws it with one
  // ExtDraw of Picture: at most the list's size of glyphs (3000), the rest is not drawn. A text
  // of blanks (codes up to 32) draws nothing, nor does a text of one character without a glyph.
  // Nothing happens in an engine that is no font engine or has no drawing interface.
  void TextOut(int x, int y, uint32_t color, uint8_t opacity, std::u16string_view text) const;

  // Whether every glyph rectangle's right and bottom edge (x + width - 1, y + Height - 1) is an
  // int; the font loader refuses a font where one is not.
  bool GlyphRectsFit() const;

  int32_t Height = 0;  // every glyph rectangle is this tall
  std::string Picture;  // surface name of the glyph picture, which needs an alpha map

 private:
  const TCharDesc& DescOf(char16_t c) const { return Descs[CharMap[c]]; }

  TCharDescs Descs;
  std::vector<uint16_t> CharMap;  // 65536 entries, one per code unit
};

}  // namespace bf
