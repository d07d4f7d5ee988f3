// path_text.cpp
#include "base/path_text.h"

namespace bf {

// Joins directory and name, adding a slash only where it is missing: "data" and "data/" both give
// "data/a.txt".
std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return WithTrailingSlash(directory) + name;
}

std::string WithTrailingSlash(const std::string& directory) {
  if (directory.empty() || directory.back() == '/') return directory;
  return directory + '/';
}

}  // namespace bf
