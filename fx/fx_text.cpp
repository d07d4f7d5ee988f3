// fx_text.cpp
#include "fx/fx_text.h"

#include <stdexcept>

#include "base/float_text.h"
#include "base/helpers.h"

namespace bf {

int CountChar(std::string_view s, char c) {
  int n = 0;
  for (char ch : s) n += ch == c;
  return n;
}

std::vector<std::string> SplitString(std::string_view s, char separator, bool brackets) {
  std::vector<std::string> pieces;
  // Declared outside the block because `body` may view into it until the splitting is done.
  std::string trimmed;
  std::string_view body = s;
  if (brackets) {
    trimmed = Trim(s);
    const std::string_view t = trimmed;
    const size_t open = t.find('(');
    const size_t close = t.rfind(')');
    // For "(1, 2)" `from` is 1 and `to` is 5, which leaves "1, 2".
    const size_t from = open == std::string_view::npos ? 0 : open + 1;
    const size_t to = close == std::string_view::npos ? (t.empty() ? 0 : t.size() - 1) : close;
    body = to > from ? t.substr(from, to - from) : std::string_view();
  }
  if (body.empty()) return pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = body.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(body.substr(start));
      break;
    }
    pieces.emplace_back(body.substr(start, at - start));
    // After a final separator `start` equals the size, where substr is still allowed and gives the
    // empty last piece: "a," becomes "a" and "".
    start = at + 1;
  }
  return pieces;
}

TVect StrToVect(std::string_view text) {
  TVect v;
  const std::vector<std::string> pieces = SplitString(Trim(text), ',', true);
  if (pieces.empty() || pieces.size() > 3)
    throw std::runtime_error("[StrToVect]: " + Quoted(text) + " string-to-vector convertation failed");
  // Components without a piece keep the zero they start with. The count was checked above, so k
  // stays within 0 to 2.
  for (size_t k = 0; k < pieces.size(); ++k) v[static_cast<int>(k)] = static_cast<float>(StrToFloatStrict(pieces[k]));
  return v;
}

}  // namespace bf
