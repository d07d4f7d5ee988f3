// font_sheet.h: a bitmap font of the game drawn from an outline face: the glyph sheet (white,
// alpha = coverage) and the metrics entries that say where each glyph lies and how far it
// advances. Every glyph cell is as tall as the font's line height, with the baseline at one row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphics/picture_codec.h"
#include "tools/forge/font_codes.h"

namespace forge {

// One metrics entry, "code:x:y:before:width:after". A blank has width 0 and draws nothing.
struct TGlyphEntry {
  int Code = 0;
  int X = 0, Y = 0;  // top-left corner of the cell in the sheet
  int Before = 0, Width = 0, After = 0;
  int Advance() const { return Before + Width + After; }
};

struct TFontRecipe {
  std::string Name;      // the game's font name, also the members' base name
  int Height = 0;        // line height: the cell of every glyph
  std::string FacePath;  // the outline face
  std::string Package;   // the Debian package that ships it, named when it is missing
  int SheetWidth = 1024;
  std::vector<TCodeWant> Codes;
};

struct TFontSheet {
  std::string Name;
  int Height = 0;
  int EmPixels = 0;  // the largest em at which every glyph fits the cell
  int Baseline = 0;  // row of the baseline within a cell
  std::vector<TGlyphEntry> Entries;  // the replacement box first, then the recipe's codes
  bf::TPicture Picture;
  std::vector<int> Missing;      // optional codes the face lacks
  std::vector<int> Synthesised;  // made here because the face lacks them: blanks, stand-ins
  std::string FacePath;
  std::string FaceSha256;
  std::string FreeTypeVersion;

  std::string PictureName() const { return Name + ".png"; }
  std::string DocumentName() const { return Name + ".xml"; }
  // The entry drawn for `code`: the last one naming it, else the replacement box.
  const TGlyphEntry& EntryFor(int code) const;
  bool HasGlyph(int code) const;
  int TextWidth(std::u16string_view text) const;
};

// Draws the sheet. Throws std::runtime_error naming the file, and the package to install, when
// the face is missing or unreadable, and naming the character when the face lacks a required one.
TFontSheet RenderFontSheet(const TFontRecipe& recipe);

// "U+00E9".
std::string CodeName(int code);

}  // namespace forge
