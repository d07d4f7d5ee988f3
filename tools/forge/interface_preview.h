// interface_preview.h: a contact sheet of the interface for people: every window of the document
// drawn alone from the pack's pictures, its captions in the pack's bitmap fonts, and sample
// values where the code fills widgets in.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/content_pack.h"
#include "tools/forge/font_sheet.h"

namespace forge {

// Writes "windows/<window>.png" for every top-level window, "windows/WGame_hints.png" with every
// hint balloon of the game screen, "windows.png" with all windows at a quarter of their size and
// "widgets.png" with the small pictures the windows name at twice theirs, into `directory`.
// Captions that overflow their widget (rich captions are laid out roughly) are outlined in red
// and listed on stderr.
void SaveInterfacePreviews(const TContentPack& pack, const std::vector<TFontSheet>& fonts, const std::string& directory);

}  // namespace forge
