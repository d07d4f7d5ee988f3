// image_scripts.h: the texts of the ".aim" scripts that derive picture variants at the first
// start (colour variants with their marks, plate variants, flipped guide lights).
#pragma once

#include <string>
#include <vector>

namespace forge {

struct TScriptLayer {
  std::string Picture;      // a member of the archive, e.g. "13.png"
  int Left = 0, Top = 0;
  int TintValue = 0;        // 0: no tint; smaller values tint more strongly
  int Red = 255, Green = 255, Blue = 255;
};

// A script that composes the layers in order onto a canvas the size of the first one, then
// flips rows and/or columns.
std::string ComposeScript(const std::string& name, const std::vector<TScriptLayer>& layers, bool flipRows = false,
                          bool flipColumns = false);

// The two colour variants of a piece: 1 yellow with ring marks, 2 green with triangle marks.
// The piece is tinted, then its rune lines (`runes`, empty for none) are laid over it untinted.
std::string ColourVariantScript(const std::string& image, const std::string& runes, int colour, bool big);
// The name of the rune-line picture of a piece image.
std::string RunesPictureBase(const std::string& image);
// The tint of colour variant 1 or 2, also used for the coloured plates.
TScriptLayer ColourTint(const std::string& picture, int colour);
std::string ColourMarkName(int colour, bool big);

}  // namespace forge
