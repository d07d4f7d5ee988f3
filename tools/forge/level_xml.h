// level_xml.h: writes levels, scene lists and map points as the game's XML members.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "tools/forge/level_model.h"

namespace forge {

std::string LevelXml(const TLevel& level);   // root Tidewalk_Level
std::string SceneXml(const TScene& scene);   // root Tidewalk_Scene
// Root PathPoints; the first level of each scene is marked Big.
std::string PathPointsXml(const std::vector<bf::TPoint>& points, const std::vector<int>& sceneFirstLevels);
// A real number with the point as decimal separator and no trailing zeros.
std::string FormatReal(double value);

}  // namespace forge
