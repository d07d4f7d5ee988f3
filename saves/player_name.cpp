// player_name.cpp
#include "saves/player_name.h"

#include "base/utf_text.h"

namespace bf {

namespace {

bool Dropped(char16_t c) { return c < 32 || c == u'"' || c == u'<' || c == u'>' || c == u'&' || c == u';'; }
bool Blank(char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u3000'; }
bool HighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }

}  // namespace

std::string CleanPlayerName(std::string_view typed) {
  std::u16string kept;
  for (const char16_t c : Utf8ToUtf16(typed))
    if (!Dropped(c)) kept += c;
  size_t first = 0, last = kept.size();
  while (first < last && Blank(kept[first])) ++first;
  while (last > first && Blank(kept[last - 1])) --last;
  // Count characters: a surrogate pair is one.
  size_t end = first;
  for (int chars = 0; end < last && chars < MaxPlayerNameChars; ++chars)
    end += HighSurrogate(kept[end]) && end + 1 < last ? 2 : 1;
  // Trailing blanks of the cut part go too, so "Ann  Smith..." never ends in a blank.
  while (end > first && Blank(kept[end - 1])) --end;
  return Utf16ToUtf8(std::u16string_view(kept).substr(first, end - first));
}

}  // namespace bf
