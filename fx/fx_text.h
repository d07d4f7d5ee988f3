// fx_text.h: the text helpers the effect readers share: character counts, bracketed splitting and
// vectors written as "(x, y, z)".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fx/fx_vector.h"

namespace bf {

int CountChar(std::string_view s, char c);

// Pieces between separators, empty ones kept; a separator at the very end gives a final empty
// piece and "" gives none. With `brackets`, only the text between the first "(" and the last ")"
// of the trimmed text is split; without a ")" it runs to one character short of the end. A ")"
// before the "(" leaves nothing to split.
std::vector<std::string> SplitString(std::string_view s, char separator, bool brackets);

// "(1, 2)" gives (1, 2, 0). One to three strict numbers, else the error
// "[StrToVect]: \"text\" string-to-vector convertation failed" (an empty bracket pair too); a
// piece that is no number fails with the number conversion's own error.
TVect StrToVect(std::string_view text);

// `text` in double quotes, as the effect messages write names.
inline std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

}  // namespace bf
