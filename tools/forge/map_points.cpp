// map_points.cpp: reading and checking the map's point list.
#include "tools/forge/map_points.h"

#include <stdexcept>

#include "base/helpers.h"
#include "platform/file_system.h"

namespace forge {

// Turns the point list's text into checked map points and works out which of them open a scene.
// ReadMapPoints loads the whole text and hands it to ParseMapPoints, which raises at the first bad
// entry with the file name and line number, so a caller gets a complete list or none.
// SceneFirstPoints works on counts alone and returns indices into that list.
std::vector<bf::TPoint> ParseMapPoints(const std::string& text, const std::string& fileName) {
  std::vector<bf::TPoint> points;
  const bf::TRect keepOut{MapCatBox.Left - MapPointMargin, MapCatBox.Top - MapPointMargin, MapCatBox.Right + MapPointMargin,
                          MapCatBox.Bottom + MapPointMargin};
  const bf::TRect map{MapPointMargin, MapPointMargin, 800 - MapPointMargin, 600 - MapPointMargin};
  int lineNumber = 0;
  for (const std::string& line : bf::SplitLines(text)) {
    // Blank and comment lines count too, so the number in an error matches the text.
    ++lineNumber;
    // Without a '#', find gives npos and substr keeps the whole line.
    const std::string entry = bf::Trim(line.substr(0, line.find('#')));
    if (entry.empty()) continue;
    const std::string where = fileName + " line " + std::to_string(lineNumber);
    if (bf::WordCount(entry) != 2) throw std::runtime_error(where + ": a point is 'x y'");
    bf::TPoint p;
    try {
      p = {bf::StrToIntStrict(bf::WordAt(entry, 1)), bf::StrToIntStrict(bf::WordAt(entry, 2))};
    } catch (const std::exception&) {
      throw std::runtime_error(where + ": '" + entry + "' is not two whole numbers");
    }
    if (!bf::RectContains(map, p)) throw std::runtime_error(where + ": the point lies off the map");
    if (bf::RectContains(keepOut, p)) throw std::runtime_error(where + ": the point lies in the thinking cat's box");
    points.push_back(p);
  }
  return points;
}

std::vector<bf::TPoint> ReadMapPoints(const std::string& contentDir) {
  const std::string path = platform::JoinPath(contentDir, "map/PathPoints.txt");
  const std::optional<std::string> text = platform::ReadFileText(path);
  if (!text) throw std::runtime_error("cannot read " + path);
  return ParseMapPoints(*text, path);
}

std::vector<int> SceneFirstPoints(const std::vector<int>& levelsPerScene, size_t pointCount) {
  constexpr int LevelsOfAScene = 5;
  std::vector<int> firsts;
  int at = 0;
  for (int levels : levelsPerScene) {
    // With more scenes than points, stop before an index past the end.
    if (static_cast<size_t>(at) >= pointCount) return firsts;
    firsts.push_back(at);
    at += levels;
  }
  // Levels {5, 4} and 20 points give 0 and 5 above and leave `at` at 9; this adds 9, 14 and 19.
  for (; static_cast<size_t>(at) < pointCount; at += LevelsOfAScene) firsts.push_back(at);
  return firsts;
}

}  // namespace forge
