// art_living_preview.h: pictures for looking at the living game's art as the first start leaves
// it: the cat's sheets, the map as the game composes it, the thought and the signs.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"

namespace forge {

// Writes "cat_<sheet>.png" (every fifth cell of each sheet on sand), "map_screen.png" (the map
// with its markers at the thirteenth level and the cats), "cat_signs.png" (the thought bubble
// with every magic, the bonus signs and the title's pictures, at twice their size) and
// "title_screen.png" (the title with its fish streams, foam, sparkles and the walking cat).
void SaveLivingPreviews(const std::string& derivedArchive, const std::vector<bf::TPoint>& points, const std::string& directory);

}  // namespace forge
