// image_scripts.cpp: script texts, one operation a line.
#include "tools/forge/image_scripts.h"

#include "tools/forge/text_out.h"

namespace forge {

// Builds the XML text of picture scripts from lists of layers. ColourVariantScript stacks a tinted
// piece, its optional rune lines and a colour mark, and ComposeScript writes them in that order
// with any flips last. Names go into the attributes unescaped, so they must hold no quotes or
// markup.
std::string ComposeScript(const std::string& name, const std::vector<TScriptLayer>& layers, bool flipRows, bool flipColumns) {
  TTextOut out;
  out.Line("<AutoImage name=\"" + name + "\" autosize=\"true\">");
  for (const TScriptLayer& l : layers) {
    std::string line = "<AddImage name=\"" + l.Picture + "\" left=\"" + std::to_string(l.Left) + "\" top=\"" + std::to_string(l.Top) + "\"";
    // A TintValue of 0 leaves out both colour attributes, which is how runes and marks stay
    // untinted.
    if (l.TintValue > 0)
      line += " colorvalue=\"" + std::to_string(l.TintValue) + "\" color=\"" + std::to_string(l.Red) + " " + std::to_string(l.Green) +
              " " + std::to_string(l.Blue) + "\"";
    out.Line(line + "/>");
  }
  if (flipRows) out.Line("<FlipImageHorizontal/>");
  if (flipColumns) out.Line("<FlipImageVertical/>");
  return out.Text();
}

TScriptLayer ColourTint(const std::string& picture, int colour) {
  // A tint value v keeps v/256 of the picture's own colour, so the carving stays visible.
  if (colour == 1) return {picture, 0, 0, 120, 255, 190, 30};
  // A colour other than 1 gets this tint; 120/256 keeps about 47% of the picture's own colour.
  return {picture, 0, 0, 120, 40, 180, 80};
}

std::string ColourMarkName(int colour, bool big) {
  return std::string(colour == 1 ? "MarkRing" : "MarkTriangle") + (big ? "Big" : "") + ".png";
}

std::string RunesPictureBase(const std::string& image) { return "Runes" + image; }

std::string ColourVariantScript(const std::string& image, const std::string& runes, int colour, bool big) {
  std::vector<TScriptLayer> layers{ColourTint(image + ".png", colour)};
  if (!runes.empty()) layers.push_back({runes, 0, 0});
  layers.push_back({ColourMarkName(colour, big), 0, 0});
  return ComposeScript(image + "_" + std::to_string(colour), layers);
}

}  // namespace forge
