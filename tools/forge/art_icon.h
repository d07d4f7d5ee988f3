// art_icon.h: the program's icon for the desktop's menus, drawn in the style of the pack.
#pragma once

#include <string>
#include <vector>

#include "graphics/picture_codec.h"

namespace forge {

// The sizes of the desktop's icon theme the icon is drawn at, in pixels.
const std::vector<int>& IconSizes();

// A rune plate on a clear ground, `size` x `size`.
bf::TPicture DrawIcon(int size);

// Writes `dir`/hicolor/NxN/apps/brackenfold.png for every size and the vector form as
// `dir`/hicolor/scalable/apps/brackenfold.svg. Throws std::runtime_error when a file cannot be written.
void WriteIcons(const std::string& dir);

}  // namespace forge
