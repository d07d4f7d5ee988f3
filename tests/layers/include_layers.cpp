// include_layers.cpp: reads the #include lines of the source tree and compares the folders.
#include "tests/layers/include_layers.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>

namespace bftest {

namespace fs = std::filesystem;

namespace {

std::optional<int> LayerOf(const std::string& folder) {
  for (const TFolderLayer& f : FolderLayers)
    if (folder == f.Folder) return f.Layer;
  return std::nullopt;
}

bool IsFree(const std::string& folder) {
  for (const char* f : FreeFolders)
    if (folder == f) return true;
  return false;
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

// The top folder an include names, relative to the root: "" when it names none (a header
// beside the including file, or one of an outside library).
std::string IncludedFolder(const fs::path& root, const fs::path& file, const std::string& include) {
  fs::path target = fs::path(include).lexically_normal();
  if (include.starts_with("."))
    target = (file.parent_path() / include).lexically_normal().lexically_relative(root);
  if (target.begin() == target.end()) return "";
  const fs::path first = *target.begin();
  if (first == target || !fs::is_directory(root / first)) return "";
  return first.string();
}

void CheckFile(const fs::path& root, const fs::path& file, const std::string& folder, int layer,
               std::vector<std::string>& breaches) {
  static const std::regex includeLine(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch m;
    if (!std::regex_search(line, m, includeLine)) continue;
    const std::string target = IncludedFolder(root, file, m[1].str());
    if (target.empty() || target == folder) continue;
    const std::string where = file.lexically_relative(root).generic_string() + ":" + std::to_string(number) + ": ";
    const std::optional<int> targetLayer = LayerOf(target);
    if (!targetLayer)
      breaches.push_back(where + "includes " + m[1].str() + ", and " + target + " has no layer");
    else if (*targetLayer >= layer)
      breaches.push_back(where + "includes " + m[1].str() + ", not below " + folder);
  }
}

}  // namespace

std::vector<std::string> FindLayerBreaches(const fs::path& root) {
  std::vector<std::string> breaches;
  for (const fs::directory_entry& top : fs::directory_iterator(root)) {
    if (!top.is_directory()) continue;
    const std::string folder = top.path().filename().string();
    if (IsFree(folder)) continue;
    const std::optional<int> layer = LayerOf(folder);
    if (!layer) {
      // A folder the build adds is a subsystem and needs its place; build trees and the like
      // have no CMakeLists.txt of their own.
      if (fs::exists(top.path() / "CMakeLists.txt")) breaches.push_back(folder + "/: a folder of the build with no layer");
      continue;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path()))
      if (entry.is_regular_file() && IsSource(entry.path())) CheckFile(root, entry.path(), folder, *layer, breaches);
  }
  std::sort(breaches.begin(), breaches.end());
  return breaches;
}

}  // namespace bftest
