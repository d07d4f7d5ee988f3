// map_points.h: the map's points, one per level of the whole game, read from one source that
// both "PathPoints.xml" and the map picture are made from, so the two cannot drift apart.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"

namespace forge {

// The box the map keeps for the thinking cat; no point may lie in it (with a marker's margin).
constexpr bf::TRect MapCatBox{200, 100, 450, 450};
constexpr int MapPointMargin = 12;  // half the current point's marker

// The points of content/map/PathPoints.txt.
std::vector<bf::TPoint> ReadMapPoints(const std::string& contentDir);
// The first point of every scene: those of the scenes there are (`levelsPerScene`), then one
// every five levels, the length of the scenes to come, up to `pointCount`.
std::vector<int> SceneFirstPoints(const std::vector<int>& levelsPerScene, size_t pointCount);
// Reads "x y" lines ('#' starts a comment); refuses a point off the map or in the cat's box.
std::vector<bf::TPoint> ParseMapPoints(const std::string& text, const std::string& fileName);

}  // namespace forge
