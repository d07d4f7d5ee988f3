// path_text.h: joining directory and file names as text; touches no file.
#pragma once

#include <string>

namespace bf {

// "dir/name"; an empty directory leaves the name as it is.
std::string JoinPath(const std::string& directory, const std::string& name);
// The directory with one '/' at its end (an empty one stays empty).
std::string WithTrailingSlash(const std::string& directory);

}  // namespace bf
