// art_map.h: the map between levels: a coast seen from above whose path runs through the map's
// points, its point markers, and the map cat.
#pragma once

#include <vector>

#include "base/geometry.h"
#include "graphics/picture_codec.h"

namespace forge {

// "map.jpg", 800 x 600, opaque: the path through `points` in order, the first level of every
// scene (`sceneFirsts`, indices into points) marked by a rune stone.
bf::TPicture DrawMap(const std::vector<bf::TPoint>& points, const std::vector<int>& sceneFirsts);
// Markers centred on the points: 0 "MapPoint.png" 16 x 16 (to come), 1 "MapPointDone.png"
// 16 x 16, 2 "MapPointNow.png" 24 x 24.
bf::TPicture DrawMapPoint(int state);
// "MapCat.png", 44 x 96: the small cat that stands on the current point; its paws rest just
// above the picture's centre, so that centred on the point it stands on the marker.
bf::TPicture DrawMapCat();
// "MapCatThink.png", 220 x 240: the cat on its rock inside the map's cat box, looking up to the
// right at its thought.
bf::TPicture DrawMapCatThinking();

}  // namespace forge
