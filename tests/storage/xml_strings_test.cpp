// Text routines of the XML module: positions, marks, breaks and entities.
#include "storage/xml_strings.h"

#include <gtest/gtest.h>

namespace {

// Runs the text routines through tables of calls and expected results. The tests share no state,
// so they can run in any order and a new case is just a new row. Positions count from 1 and 0
// means not found; an empty search string, an empty text and a start behind the end, such as 5 in
// the four characters of "abcb", give 0 too.
TEST(XmlStrings, PosFromIsOneBased) {
  const struct {
    std::string_view Sub, S;
    int Start, Expected;
  } cases[] = {
      {"b", "abcb", 1, 2}, {"b", "abcb", 2, 2}, {"b", "abcb", 3, 4}, {"b", "abcb", 5, 0},
      {"", "abc", 1, 0},   {"a", "", 1, 0},     {"cb", "abcb", 1, 3}, {"x", "abc", 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(bf::PosFrom(c.Sub, c.S, c.Start), c.Expected) << c.Sub << " in " << c.S;
}

// In "[1][2]" the start at 2 lies behind the first "[", so the open mark is found at 4 and the
// result is "2". A missing open or close mark gives an empty string, not the rest of the text.
TEST(XmlStrings, TextBetweenSearchesCloseBehindTheFirstCharacterOfOpen) {
  const struct {
    std::string_view S, Open, Close;
    int Start;
    std::string Expected;
  } cases[] = {
      {"<a>x</a>", ">", "<", 1, "x"},
      {"[1][2]", "[", "]", 2, "2"},
      {"\"quoted\" rest", "\"", "\"", 1, "quoted"},
      {"((x", "((", "(", 1, ""},  // the close mark starts inside the open mark
      {"(x", "(", ")", 1, ""},
      {"x)", "(", ")", 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(bf::TextBetween(c.S, c.Open, c.Close, c.Start), c.Expected) << c.S;
}

TEST(XmlStrings, CollapseBreaksOnlyJoinsCrLfPairsAndTabs) {
  // The pair \r\n becomes one space, not two, while a lone \n or \r passes through unchanged.
  EXPECT_EQ(bf::CollapseBreaks("a\r\nb\tc\nd\re"), "a b c\nd\re");
}

TEST(XmlStrings, EntitiesDecodeInFixedOrderAndEncodeAmpersandFirst) {
  EXPECT_EQ(bf::DecodeEntities("&lt;&gt;&amp;&apos;&quot;"), "<>&'\"");
  EXPECT_EQ(bf::DecodeEntities("&amp;quot;"), "\"");  // the ampersand pass makes a new &quot;
  EXPECT_EQ(bf::DecodeEntities("&amp;lt;"), "&lt;");  // the less-than pass has already run
  EXPECT_EQ(bf::DecodeEntities("a & b &unknown;"), "a & b &unknown;");
  // Were the ampersand encoded last, the "&" of a fresh "&lt;" would be encoded again, to
  // "&amp;lt;".
  EXPECT_EQ(bf::EncodeEntities("&<>'\" x"), "&amp;&lt;&gt;&apos;&quot; x");
}

TEST(XmlStrings, TrimControlsRemovesEverythingUpToSpace) {
  EXPECT_EQ(bf::TrimControls("\x01 a b\t\r\n"), "a b");
  // Where char is signed this byte is negative, so a plain comparison with the space character
  // would trim it.
  EXPECT_EQ(bf::TrimControls("\xE9"), "\xE9");
  EXPECT_EQ(bf::TrimControls(" \t "), "");
}

}  // namespace
