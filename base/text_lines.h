// text_lines.h: splitting a text file's contents into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bf {

// The lines of a CR LF (or LF) separated text, without their ends; with `skipEmpty` the empty
// lines are left out.
std::vector<std::string> SplitLines(std::string_view text, bool skipEmpty = false);

}  // namespace bf
