// UTF-8 <-> UTF-16: well-formed text both ways, and every kind of ill-formed input replaced.
#include "base/utf_text.h"

#include <gtest/gtest.h>

namespace {

// Runs tables of byte and 16-bit strings through both converters, then checks that well-formed
// text survives the way there and back. Ill-formed input turns into U+FFFD and reading goes on
// after it. In UTF-8 a sequence cut short counts as one error as far as its bytes were valid, so
// E2 82 before A gives one U+FFFD, while in E0 80 AF the 80 may not follow E0 and each byte gives
// its own.
TEST(UtfText, Utf8ToUtf16) {
  const struct {
    const char* Name;
    // A std::string built with its length keeps the case with a zero inside at three bytes.
    std::string In;
    std::u16string Out;
  } cases[] = {
      {"empty", "", u""},
      {"ascii with a zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"two bytes", "\xC3\xA4\xC3\x9F", u"\u00E4\u00DF"},
      {"cyrillic", "\xD0\x96\xD1\x8F", u"\u0416\u044F"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
      {"last of the plane", "\xEF\xBF\xBF", u"\uFFFF"},
      {"past the plane", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"highest", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"lone continuation", "a\x80z", u"a\uFFFDz"},
      {"bytes that never lead", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut by the end", "ab\xE2\x82", u"ab\uFFFD"},
      {"cut by a letter", "\xE2\x82" "A", u"\uFFFDA"},
      {"cut four bytes then good", "\xF0\x9F\x98\xC3\xA4", u"\uFFFD\u00E4"},
  };
  for (const auto& c : cases) EXPECT_EQ(bf::Utf8ToUtf16(c.In), c.Out) << c.Name;
}

TEST(UtfText, Utf16ToUtf8) {
  const struct {
    const char* Name;
    std::u16string In;
    std::string Out;
  } cases[] = {
      {"empty", u"", ""},
      {"mixed", u"A\u00E4\u0416\u20AC", "A\xC3\xA4\xD0\x96\xE2\x82\xAC"},
      {"pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {"lone high at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
      {"lone high before a letter", u"\xD83Dz", "\xEF\xBF\xBDz"},
      {"lone low", u"\xDE00\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"two highs", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  // A surrogate without its partner becomes EF BF BD, the UTF-8 form of U+FFFD. Of two highs
  // before a low, the first is replaced and the second pairs up.
  for (const auto& c : cases) EXPECT_EQ(bf::Utf16ToUtf8(c.In), c.Out) << c.Name;
}

// Player names of every language the game ships survive the way to the fonts and back.
TEST(UtfText, WellFormedTextRoundTrips) {
  for (const std::string text : {"M\xC3\xBCller \xC3\x9F", "\xC5\x93uvre \xC3\xA7\xC3\xA9",
                                 "\xD0\x90\xD0\xBD\xD1\x8F \xE2\x84\x96", "\xF0\x9F\x98\x80!"}) {
    EXPECT_EQ(bf::Utf16ToUtf8(bf::Utf8ToUtf16(text)), text);
  }
}

}  // namespace
