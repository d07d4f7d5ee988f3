// rich_text.h: the layout of a rich caption: words in colours and fonts from tags in braces,
// lines wrapped and aligned (justified lines spread to the edge), line breaks and spaces of a
// given size, table cells anchored at an x, and link words that a label draws in their place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/text_blocks.h"

namespace bf {

class TZelFontEngine;

struct TRichWord {
  std::u16string Text;
  int X = 0;  // relative to the text area's top-left corner
  int Y = 0;
  uint32_t Color = 0;
  std::string FontName;
  int Width = 0;
  int Trailing = 0;  // blanks after the word
  int Link = -1;     // the link it belongs to; such words are drawn by the link's label
};

struct TRichLink {
  std::string Action;       // the tag text after "Link Action" and one separator, UTF-8
  std::u16string Caption;   // the text after the tag up to the next "{"
  std::string FontName;
  int Word = -1;            // the link's last word; -1 when it has none
};

struct TRichLayout {
  std::vector<TRichWord> Words;
  std::vector<TRichLink> Links;
  int TextBottom = 0;  // the last word's y + its font's height; 0 without words
  int TextRight = 0;   // the right edge of the widest line
};

struct TRichArea {
  int Width = 0;           // lines wrap at Width - TextShiftLeft
  int TextShiftLeft = 0;
  uint32_t Color = 0;      // the colour and font that the stacks start with
  std::string FontName;
  TTextAlignment Alignment = TTextAlignment::taLeft;
};

// A caption holds at most this many words and links; its tag stacks are at most this deep
// (further pushes are ignored, and so are their pops), and break and space sizes stay within
// MaxRichSpace either way.
inline constexpr size_t MaxRichWords = 65536;
inline constexpr size_t MaxRichLinks = 256;
inline constexpr size_t MaxRichDepth = 64;
inline constexpr int MaxRichSpace = 4096;

// Tags: {$BBGGRR} pushes a colour (hexadecimal) and {/$} pops it; {Font Name } pushes a font
// (the name from the tag's sixth character to the next blank) and {/F} pops it; {Left},
// {Center}, {Right}, {Justify} and their closing tags; {BR/}, {BR n/}, {HR n/}; {Table},
// {TLeft n/}, {TCenter n/}, {TRight n/}, {/Table}; {Link Action=...} ... {/Link}. "{{" and "}}"
// are braces. A pop of the first entry does nothing; a font the engine lacks or a colour that is
// no number pushes the current one. With no room (Width - TextShiftLeft below 1) or no font
// there are no words.
TRichLayout LayoutRichText(std::u16string_view caption, const TRichArea& area, const TZelFontEngine& fonts);

}  // namespace bf
