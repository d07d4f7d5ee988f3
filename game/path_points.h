// path_points.h: the points of the map's path, one a level of the whole game in play order, read
// from "PathPoints.xml", and which marker each point shows.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace bf {

class IMemberSource;

struct TPathPoint {
  TPoint At;
  bool Big = false;  // the first level of a scene
  bool operator==(const TPathPoint&) const = default;
};

// A hostile file cannot make the map draw without end.
constexpr int MaxPathPoints = 10000;

// The points of the document's root `PathPoints`, every child a point with strict integers `x`
// and `y`. A fault is logged and gives no points (the map then shows none); points beyond
// MaxPathPoints are logged and left out.
std::vector<TPathPoint> ReadPathPoints(std::string_view text);
std::vector<TPathPoint> LoadPathPoints(IMemberSource& archive);

// The marker of point `index` when `done` levels of the game are finished.
enum class TPathPointState { Done, Now, Ahead };
TPathPointState PathPointState(int index, int done);
// The point of the level to play next; none once every point is done.
std::optional<TPoint> NextPathPoint(const std::vector<TPathPoint>& points, int done);

}  // namespace bf
