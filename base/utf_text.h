// utf_text.h: the one pair of conversions between the game's UTF-8 text and the UTF-16 code units
// that fonts index their glyphs by and keyboard input arrives as.
#pragma once

#include <string>
#include <string_view>

namespace bf {

constexpr char16_t ReplacementChar = u'\uFFFD';

// UTF-8 to UTF-16. Each ill-formed piece becomes one U+FFFD: a byte that cannot start a
// character, a sequence cut short (by its end or by a byte that does not continue it: the lead
// and the continuation bytes read so far), an overlong form, an encoded surrogate, a value past
// U+10FFFF. Characters past U+FFFF become surrogate pairs. Never fails.
std::u16string Utf8ToUtf16(std::string_view text);

// UTF-16 to UTF-8. A surrogate without its partner becomes U+FFFD. Never fails.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace bf
