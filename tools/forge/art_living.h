// art_living.h: the pictures of the living game in the pack: the cat's sheets, its thought and
// magic signs, the map with its markers and cat, and the title's sea sparkles; the names the
// game asks for among them, and the check of the sheets' fixed sizes.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "storage/file_folder.h"
#include "tools/forge/content_pack.h"

namespace forge {

// Draws and adds them; the map's path runs through `points`, rune stones at `sceneFirsts`.
void AddLivingArt(TContentPack& pack, const std::vector<bf::TPoint>& points, const std::vector<int>& sceneFirsts);
// Every one of them by the name the game asks for ("cat_idle1.png", "map.jpg", ...).
std::vector<std::string> LivingArtNames();
// The game's decoded-picture cache makes each cat sheet's surface with its fixed size, so a sheet
// of another size would come back garbled: refuses any that differs, as the first start leaves it.
void CheckCatSheetSizes(bf::TFileFolder& derived);

}  // namespace forge
