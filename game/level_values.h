// level_values.h: the two ways level and type files write integers: lenient (the leading digits,
// 0 when there are none) and strict (a malformed number is an error).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bf {

class TZelXMLTag;

// An optional minus sign and the digits that follow it, up to the first other character;
// 0 without digits. Values beyond 32 bits are held at the 32-bit limit.
int32_t LenientInt(std::string_view text);
// A whole integer (blanks around it allowed); anything else raises std::runtime_error.
int32_t StrictInt(std::string_view text);

// Attribute readers: `fallback` when the attribute is absent.
int32_t LenientAttribute(const TZelXMLTag& tag, std::string_view name, int32_t fallback = 0);
int32_t StrictAttribute(const TZelXMLTag& tag, std::string_view name, int32_t fallback = 0);
std::string TextAttribute(const TZelXMLTag& tag, std::string_view name, const std::string& fallback = "");

}  // namespace bf
