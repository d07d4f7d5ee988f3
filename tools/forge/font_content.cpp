// font_content.cpp: the three font recipes, their documents and the build note.
#include "tools/forge/font_content.h"

#include "storage/zel_xml.h"
#include "tools/forge/text_out.h"

namespace forge {

// The aggregates fill TFontRecipe in field order, so a new field in the struct must keep these
// positions. Heading and score fonts share one face but differ in height, code list and sheet
// width.
std::vector<TFontRecipe> FontRecipes(const TFontFaces& faces) {
  return {
      {"ZelUnicode", 16, faces.Ui, "fonts-dejavu-core", 1024, TextFontCodes()},
      {"Artistik", 28, faces.Display, "fonts-comfortaa", 1024, TextFontCodes()},
      {"ArtistikDigits", 32, faces.Display, "fonts-comfortaa", 512, DigitFontCodes()},
  };
}

// Sheets come back in recipe order. RenderFontSheet throws on a bad face, so one failure yields no
// list at all.
std::vector<TFontSheet> MakeFonts(const TFontFaces& faces) {
  std::vector<TFontSheet> fonts;
  for (const TFontRecipe& recipe : FontRecipes(faces)) fonts.push_back(RenderFontSheet(recipe));
  return fonts;
}

std::string FontDocument(const TFontSheet& sheet) {
  std::string metrics;
  for (const TGlyphEntry& e : sheet.Entries) {
    if (!metrics.empty()) metrics += ',';
    // Five fields each end in a colon and After closes the entry: code 65 at 10, 0 with before 1,
    // width 9, after -1 gives "65:10:0:1:9:-1". Before and After may be negative where a glyph
    // overhangs its advance.
    for (int field : {e.Code, e.X, e.Y, e.Before, e.Width}) metrics += std::to_string(field) + ':';
    metrics += std::to_string(e.After);
  }
  bf::TZelParser doc;
  bf::TZelXMLTag* font = doc.AddChild("Font");
  font->AddAttribute("Name", sheet.Name);
  font->AddAttribute("Height", std::to_string(sheet.Height));
  font->AddAttribute("Picture", sheet.PictureName());
  font->AddAttribute("Metrics", metrics);
  return doc.SaveToText();
}

void AddFonts(TContentPack& pack, const std::vector<TFontSheet>& fonts) {
  for (const TFontSheet& font : fonts) {
    // The document refers to its sheet by PictureName(), "Name.png", while the picture is added
    // under the bare name; both must keep coming from the same Name.
    pack.AddText(font.DocumentName(), FontDocument(font));
    pack.AddLosslessPicture(font.Name, font.Picture);
  }
}

std::string FontsNote(const std::vector<TFontSheet>& fonts) {
  TTextOut out;
  // One version stands for the whole list, since one run draws its sheets with one library; an
  // empty list prints "-".
  out.Line("FreeType " + (fonts.empty() ? std::string("-") : fonts.front().FreeTypeVersion));
  for (const TFontSheet& font : fonts) {
    out.Line("");
    out.Line(font.Name + ": " + font.FacePath);
    out.Line("  sha256 " + font.FaceSha256);
    out.Line("  em " + std::to_string(font.EmPixels) + " px in a " + std::to_string(font.Height) + " px cell, baseline at row " +
             std::to_string(font.Baseline));
    out.Line("  " + std::to_string(font.Entries.size()) + " glyphs (the replacement box first), sheet " +
             std::to_string(font.Picture.Width) + " x " + std::to_string(font.Picture.Height));
    std::string missing, made;
    for (int code : font.Missing) missing += " " + CodeName(code);
    for (int code : font.Synthesised) made += " " + CodeName(code);
    if (!missing.empty()) out.Line("  not in the face, drawn as the box:" + missing);
    if (!made.empty()) out.Line("  not in the face, made as a blank or a stand-in:" + made);
  }
  return out.Text();
}

}  // namespace forge
