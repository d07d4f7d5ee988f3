// preview.h: pictures for looking at the pack: every drawn picture on one sheet, and the game
// screen of each level composed from the pack's pictures as the game draws it.
#pragma once

#include <string>

#include "tools/forge/board_geometry.h"
#include "tools/forge/forge_build.h"

namespace forge {

// Writes "sheet.png" and "<level>_start.png", "<level>_done.png" for every level into `directory`.
void SavePreviews(const TForgeOutput& output, const TBoard& board, const std::string& directory);

}  // namespace forge
