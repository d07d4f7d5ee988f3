// level_values.h: the two ways level and type files write integers: lenient (the leading digits,
// 0 when there are none) and strict (a malformed number is an error).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bf {

class TZelXMLTag;

// Numbers of these files stay within +-LevelNumberLimit, so that sums of two of them (a position
// and an offset) cannot overflow.
constexpr int32_t LevelNumberLimit = 1000000000;

// An optional minus sign and the digits that follow it, up to the first other character;
// 0 without digits. Larger values are held at the limit.
int32_t LenientInt(std::string_view text);
// A whole integer within the limit (blanks around it allowed); anything else raises
// std::runtime_error.
int32_t StrictInt(std::string_view text);

// Attribute readers: `fallback` when the attribute is absent.
int32_t LenientAttribute(const TZelXMLTag& tag, std::string_view name, int32_t fallback = 0);
int32_t StrictAttribute(const TZelXMLTag& tag, std::string_view name, int32_t fallback = 0);
std::string TextAttribute(const TZelXMLTag& tag, std::string_view name, const std::string& fallback = "");

}  // namespace bf
