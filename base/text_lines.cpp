// text_lines.cpp
#include "base/text_lines.h"

namespace bf {

// Cuts the text at each LF and drops one CR before it. A final LF adds no empty line: "a\r\nb\n"
// gives "a" and "b", and an empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text, bool skipEmpty) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!skipEmpty || !line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace bf
