// level_values.cpp: lenient and strict integers of level and type files.
#include "game/level_values.h"

#include <stdexcept>

#include "base/helpers.h"
#include "storage/zel_xml.h"

namespace bf {

// Reads integers and keeps them within LevelNumberLimit. The lenient reader stops at the first
// character that is not a digit, so "12px" gives 12 and "+5" gives 0, while the strict one throws.
// The attribute readers apply one of them and use the fallback just for an absent attribute: one
// that is present but empty reads leniently as 0.
int32_t LenientInt(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Held at the limit after each digit, so the next multiplication by ten stays far inside 64
    // bits however long the text is.
    if (value > LevelNumberLimit) value = LevelNumberLimit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int32_t StrictInt(std::string_view text) {
  const int32_t value = StrToIntStrict(text);
  if (value > LevelNumberLimit || value < -LevelNumberLimit)
    throw std::runtime_error("'" + std::string(text) + "' is out of range");
  return value;
}

int32_t LenientAttribute(const TZelXMLTag& tag, std::string_view name, int32_t fallback) {
  const TZelParserAttribute* a = tag.FindAttribute(name);
  return a ? LenientInt(a->Value) : fallback;
}

int32_t StrictAttribute(const TZelXMLTag& tag, std::string_view name, int32_t fallback) {
  const TZelParserAttribute* a = tag.FindAttribute(name);
  return a ? StrictInt(a->Value) : fallback;
}

std::string TextAttribute(const TZelXMLTag& tag, std::string_view name, const std::string& fallback) {
  const TZelParserAttribute* a = tag.FindAttribute(name);
  return a ? a->Value : fallback;
}

}  // namespace bf
