// font_content.h: the game's three fonts as members of the pack: "ZelUnicode" for body text,
// "Artistik" for headings and button captions, "ArtistikDigits" for score effects, each a font
// document and its glyph sheet; and the build note that records what they were made from.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/content_pack.h"
#include "tools/forge/font_sheet.h"

namespace forge {

// The outline faces the fonts are drawn from.
struct TFontFaces {
  std::string Ui;       // a sans face with wide coverage (DejaVu Sans)
  std::string Display;  // a rounded bold display face (Comfortaa Bold)
};

std::vector<TFontRecipe> FontRecipes(const TFontFaces& faces);

// Draws every font of the recipes.
std::vector<TFontSheet> MakeFonts(const TFontFaces& faces);

// The font document: one tag whose Metrics attribute holds every entry on one line (the reader
// turns a line break inside an attribute into a blank, which is no number).
std::string FontDocument(const TFontSheet& sheet);

// Adds each font's document "Name.xml" and its sheet "Name.png", kept lossless.
void AddFonts(TContentPack& pack, const std::vector<TFontSheet>& fonts);

// "fonts.txt": the FreeType version, each face's path and SHA-256, em sizes and glyph counts.
std::string FontsNote(const std::vector<TFontSheet>& fonts);

}  // namespace forge
