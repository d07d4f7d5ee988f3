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

// The name at the front of a start tag's inside: the text before the first space, without control
// bytes at its ends (the reader trims a tag's inside, so a name can never keep them).
std::string_view FrontTagName(std::string_view inside);

// What the writer can put into a document so that reading it back gives the same strings. A tag
// name may need a space in front of it or behind it (see the writer); a name, attribute or text
// for which these say false is left out of the written document.
bool IsWritableTagName(std::string_view name, bool withAttributes);
// `inHead`: inside "<?xml ...?>", which ends at "?>" rather than at the first ">".
bool IsWritableAttribute(std::string_view name, std::string_view value, bool inHead);
bool IsWritableText(std::string_view text);

}  // namespace bf
