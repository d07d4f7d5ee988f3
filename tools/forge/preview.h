// preview.h: pictures for looking at the pack: every drawn picture on one sheet, and the game
// screen of each level composed from the pack's pictures as the game draws it, and the fonts.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/board_geometry.h"
#include "tools/forge/forge_build.h"

namespace forge {

// Writes "sheet.png" (drawn pictures), "variants.png" (pictures made by the image scripts),
// "<level>_start.png" and "<level>_done.png" for every level, and
// "levels.png" with all of them, and "font_<name>.png" for every font, into `directory`. The
// screens use the pictures of the derived archive, as the game shows them after its first start.
void SavePreviews(const TForgeOutput& output, const TBoard& board, const std::string& derivedArchive,
                  const std::string& directory);

// "font_<name>.png": the font's sheet from the derived archive on a dark ground, and lines of
// every language drawn with it by the game's font engine, at full and double size.
void SaveFontPreviews(const std::vector<TFontSheet>& fonts, const std::string& derivedArchive, const std::string& directory);

}  // namespace forge
