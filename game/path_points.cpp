// path_points.cpp: the map's path points read from their document.
#include "game/path_points.h"

#include <stdexcept>

#include "base/log.h"
#include "game/board_tables.h"
#include "game/level_values.h"
#include "storage/zel_xml.h"

namespace bf {

namespace {

// Reads the map's path from the archive and tells which marker a point shows and where the next
// one lies. LoadPathPoints fetches the member named here and ReadPathPoints parses it, all or
// nothing. Progress comes in as a count of finished levels, which also serves as the index of the
// point to play next.
constexpr const char* PathPointsMember = "PathPoints.xml";

// Absence is an error here, with no fallback; the exception ends in ReadPathPoints, which then
// gives no points at all.
int Coordinate(const TZelXMLTag& point, const char* name) {
  const TZelParserAttribute* a = point.FindAttribute(name);
  if (!a) throw std::runtime_error("a point has no " + std::string(name));
  return StrictInt(a->Value);
}

}  // namespace

std::vector<TPathPoint> ReadPathPoints(std::string_view text) {
  std::vector<TPathPoint> points;
  try {
    TZelParser doc;
    doc.LoadFromText(text);
    if (doc.Children.empty()) throw std::runtime_error(" XML file does not has tags!");
    const TZelXMLTag& root = *doc.Children.front();
    if (root.Name != "PathPoints") throw std::runtime_error("the root is " + root.Name + ", not PathPoints");
    for (const auto& child : root.Children) {
      // Tested before a child is read, so a document of exactly MaxPathPoints points logs nothing,
      // and a fault beyond the limit is not met.
      if (static_cast<int>(points.size()) == MaxPathPoints) {
        WriteLog(std::string(PathPointsMember) + ": only the first " + std::to_string(MaxPathPoints) + " points are kept");
        break;
      }
      const TZelParserAttribute* big = child->FindAttribute("Big");
      // Just the exact text "true" makes a point big; "1" or "True" does not.
      points.push_back({{Coordinate(*child, "x"), Coordinate(*child, "y")}, big && big->Value == "true"});
    }
  } catch (const std::exception& e) {
    WriteLog(std::string(PathPointsMember) + ": " + e.what());
    WriteLog("Exception error in TZelGameEngine.LoadPlayer!");
    // Drops the points read before the fault, so the map does not get half a path.
    points.clear();
  }
  return points;
}

std::vector<TPathPoint> LoadPathPoints(IMemberSource& archive) {
  const std::optional<TMemberBytes> bytes = archive.FindFolderMember(PathPointsMember);
  if (!bytes) {
    WriteLog(std::string("Can not find ") + PathPointsMember + "in file folder");
    return {};
  }
  return ReadPathPoints(bytes->Text());
}

// With 3 levels done, points 0 to 2 are Done, point 3 is Now and the rest are Ahead.
TPathPointState PathPointState(int index, int done) {
  if (index < done) return TPathPointState::Done;
  return index == done ? TPathPointState::Now : TPathPointState::Ahead;
}

std::optional<TPoint> NextPathPoint(const std::vector<TPathPoint>& points, int done) {
  // Ten points with 10 done leave nothing to play. The negative test must precede the cast, which
  // would turn -1 into a huge index.
  if (done < 0 || done >= static_cast<int>(points.size())) return std::nullopt;
  return points[static_cast<size_t>(done)].At;
}

}  // namespace bf
