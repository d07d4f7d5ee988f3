// xml_strings.h: the text routines of the XML reader and writer, also used by the effect files.
#pragma once

#include <string>
#include <string_view>

#include "base/helpers.h"  // StrToFloatOrZero, the lenient number reader of these files

namespace bf {

// 1-based position of the first `sub` in `s` at or after the 1-based `start`; 0 when either string
// is empty or there is none.
int PosFrom(std::string_view sub, std::string_view s, int start);

// Finds `open` at or after the 1-based `start`, then `close` at or after the character behind the
// first one of `open`; the text between the end of `open` and the start of `close`. "" when either
// is missing (or when `close` begins inside `open`).
std::string TextBetween(std::string_view s, std::string_view open, std::string_view close, int start);

// Every CR LF pair becomes one space, then every TAB one space.
std::string CollapseBreaks(std::string_view s);

// &lt; &gt; &amp; &apos; &quot; replaced in this order, each pass over the previous one's result,
// so "&amp;quot;" becomes a double quote.
std::string DecodeEntities(std::string_view s);
// & first, then < > ' " become their entities.
std::string EncodeEntities(std::string_view s);

// `s` without the characters up to and including the space at both ends (control bytes too).
std::string_view TrimControls(std::string_view s);

}  // namespace bf
