// Rich captions laid out into words by their tags over a font whose characters all advance 10
// pixels, links that run their script or open their address, and hints that show for a while
// and take their caption's size.
#include "ui/zel_rich_label.h"

#include <gtest/gtest.h>

#include "base/utf_text.h"
#include "tests/ui/widget_font_fixture.h"

namespace {

using bf::TMouseButton;
using bf::TZelHint;
using bf::TZelRichLabel;

// Each test builds a label or hint from text properties, then reads back its laid-out words, the
// glyphs recorded while drawing, the opened addresses or the queued scripts. Places in Words()
// count from the label's own corner, while glyphs and mouse presses use screen coordinates, so a
// press on a word adds 110 to its X and starts from 60 downwards. Captions run through MakeRich,
// which applies the caption last. Scripts() empties the queue it returns, so tests call it to
// discard what came before a step.
struct TRichFixture : bf_test::TWidgetFontFixture {
  void SetUp() override {
    TWidgetFontFixture::SetUp();
    LoadFont(bf_test::TenPixelFont("Small"));
  }
  // At (110, 60) on the screen.
  TZelRichLabel& MakeRich(const char* caption, const char* width = "100",
                          std::initializer_list<std::pair<const char*, const char*>> props = {}) {
    // Color 1 is also the default of TWord, so expected words name a colour only where a tag
    // changes it. LinkColor 5 differs from it to tell link glyphs apart.
    TZelRichLabel& r = Make<TZelRichLabel>("TZelRichLabel", {{"Left", "10"}, {"Top", "10"}, {"Width", width},
                                                             {"Height", "100"}, {"Color", "1"}, {"LinkColor", "5"}});
    // The extra properties go in before the caption, so a width or layout given by the test is
    // already set when the words are laid out.
    Engine.Apply(r.Name(), props);
    Engine.Apply(r.Name(), {{"Caption", caption}});
    return r;
  }
};

struct TWord {
  std::u16string Text;
  int X, Y;
  uint32_t Color = 1;
  std::string Font = "ZelUnicode";
  // Compares all members, so a case that names only text and place still fails on a wrong colour
  // or font.
  bool operator==(const TWord&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable words on a mismatch; the
// UTF-16 text has to become UTF-8 for a char stream.
void PrintTo(const TWord& w, std::ostream* os) {
  *os << "{" << bf::Utf16ToUtf8(w.Text) << " " << w.X << "," << w.Y << " c" << w.Color << " " << w.Font << "}";
}

TEST_F(TRichFixture, TagsGiveWordsTheirPlaceColourAndFont) {
  // A line is 16 pixels high and a blank 10 wide. Centred "ab" is 20 wide, so it starts at (100 -
  // 20) / 2 = 40. "{BR 5/}" puts c only 5 below b, at 16 + 5 = 21, and "{TRight 50/}" ends the 20
  // pixels of "bb" at 50, hence 30.
  const struct {
    const char* Case;
    const char* Caption;
    const char* Width;
    // Justified "aa aa aa" takes 80 of 95 pixels, leaving 15 for two blanks: 7 for the first and 8
    // for the second. The words land at 20 + 10 + 7 = 37 and 37 + 20 + 10 + 8 = 75; the last line
    // stays unstretched.
    std::vector<TWord> Words;
  } cases[] = {
      {"doubled braces are braces", "a{{b}}", "100", {{u"a{b}", 0, 0}}},
      {"a colour tag is hexadecimal, blue-green-red", "{$0000FF}red{/$} x", "100", {{u"red", 0, 0, 0xFF}, {u"x", 40, 0}}},
      {"pops of the first colour do nothing", "{/$}{/$}x", "100", {{u"x", 0, 0}}},
      {"a colour that is no number keeps the current one", "{$zz}x{/$}", "100", {{u"x", 0, 0}}},
      {"a font tag and its pop", "{Font Small }ab{/F}c", "100", {{u"ab", 0, 0, 1, "Small"}, {u"c", 20, 0}}},
      {"an unknown font keeps the current one", "{F NoSuch }x", "100", {{u"x", 0, 0}}},
      {"a font name without a blank runs to the tag's end", "{Font Small}x", "100", {{u"x", 0, 0, 1, "Small"}}},
      {"words wrap", "aaaa bbbb cccc", "100", {{u"aaaa", 0, 0}, {u"bbbb", 50, 0}, {u"cccc", 0, 16}}},
      {"a word wider than a line is cut", "abcdefghijkl", "100", {{u"abcdefghij", 0, 0}, {u"kl", 0, 16}}},
      {"a character wider than the line stands alone", "ab", "5", {{u"a", 0, 0}, {u"b", 0, 16}}},
      {"centred", "{Center}ab{/Center}", "100", {{u"ab", 40, 0}}},
      {"right", "{Right}ab{/Right}", "100", {{u"ab", 80, 0}}},
      {"justified lines but the last reach the edge", "{Justify}aaaa bbbb cccc{/Justify}", "100",
       {{u"aaaa", 0, 0}, {u"bbbb", 60, 0}, {u"cccc", 0, 16}}},
      {"the justify remainder goes to the blanks in turn", "{Justify}aa aa aa aaa{/Justify}", "95",
       {{u"aa", 0, 0}, {u"aa", 37, 0}, {u"aa", 75, 0}, {u"aaa", 0, 16}}},
      {"breaks", "a{BR/}b{BR 5/}c", "100", {{u"a", 0, 0}, {u"b", 0, 16}, {u"c", 0, 21}}},
      {"a horizontal space", "a{HR 7/}b", "100", {{u"a", 0, 0}, {u"b", 17, 0}}},
      {"table cells anchored at their x", "{Table}a{TRight 50/}bb{TCenter 80/}c{/Table}d", "100",
       {{u"a", 0, 0}, {u"bb", 30, 0}, {u"c", 75, 0}, {u"d", 0, 16}}},
      {"line breaks and tabs are blanks", "a\r\nb\tc", "100", {{u"a", 0, 0}, {u"b", 20, 0}, {u"c", 40, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TZelRichLabel& r = MakeRich(c.Caption, c.Width);
    std::vector<TWord> words;
    // Copies just the compared members into TWord, which has the equality and the printing the
    // check needs.
    for (const bf::TRichWord& w : r.Words().Words) words.push_back({w.Text, w.X, w.Y, w.Color, w.FontName});
    EXPECT_EQ(words, c.Words);
  }
}

TEST_F(TRichFixture, DeepTagsAndHugeSizesStayBounded) {
  std::string deep;
  // Three kinds of tag nest 1000 deep, far past ordinary captions, and are closed in the same
  // number below.
  for (int i = 0; i < 1000; ++i) deep += "{$FF}{Font Small }{Center}";
  deep += "x";
  for (int i = 0; i < 1000; ++i) deep += "{/$}{/F}{/Center}";
  deep += "y{BR 99999999/}z";
  TZelRichLabel& r = MakeRich(deep.c_str());
  // Stops here on a wrong count, because the checks below index the words.
  ASSERT_EQ(r.Words().Words.size(), 3u);
  EXPECT_EQ(r.Words().Words[1].Color, 1u) << "every pop past the stored pushes is one of the ignored ones";
  EXPECT_EQ(r.Words().Words[1].Y, 16 * 1000) << "every closed alignment starts a line";
  // The break asks for 99999999 pixels and gets the limit instead, which keeps the sum of places
  // small.
  EXPECT_EQ(r.Words().Words[2].Y - r.Words().Words[1].Y, bf::MaxRichSpace);
}

// The words span 0..20, 30..70 and 80..110 in the label, so presses at 35, 85 and 5 hit the first
// link, the second link and plain text.
TEST_F(TRichFixture, ALinkOpensExactlyItsAddressOrRunsItsScript) {
  TZelRichLabel& r = MakeRich(
      "go {Link Action=https://example.org/a?b=1}here{/Link} {Link Action=ExecMethod Method=\"X\";}run{/Link}",
      "200");
  ASSERT_EQ(r.LinkCount(), 2u);
  ASSERT_EQ(r.Words().Words.size(), 3u);
  EXPECT_EQ(r.Words().Words[1].X, 30);
  r.Draw();
  // "go" in the label's colour, the links' captions by their labels in the link colour
  std::vector<uint32_t> colours;
  for (const auto& g : Engine.Graphic.Glyphs) colours.push_back(g.Color);
  EXPECT_EQ(colours, (std::vector<uint32_t>{1, 1, 5, 5, 5, 5, 5, 5, 5}));
  // Empties the queue, so the checks after the presses see only what a link queued.
  Scripts();

  r.MouseDown(TMouseButton::Left, {}, 110 + 35, 65);
  // The address opens on the press, before any release, and without a script.
  EXPECT_EQ(Desktop.Opened, (std::vector<std::string>{"https://example.org/a?b=1"}));
  EXPECT_TRUE(Scripts().empty());
  r.MouseUp(TMouseButton::Left, {}, 110 + 35, 65);
  r.MouseDown(TMouseButton::Left, {}, 110 + 85, 65);
  EXPECT_EQ(Scripts(), (std::vector<std::string>{"ExecMethod Method=\"X\";"}));
  EXPECT_EQ(Engine.Scripts.size(), 0u);
  r.MouseDown(TMouseButton::Left, {}, 110 + 5, 65);  // on "go"
  // Opened keeps growing through the test, so an unchanged count of 1 means the press on plain
  // text opened nothing.
  EXPECT_EQ(Desktop.Opened.size(), 1u);
  EXPECT_TRUE(Scripts().empty());

  TZelRichLabel& file = MakeRich("{Link Action=file:///etc/passwd}x{/Link}");
  file.MouseDown(TMouseButton::Left, {}, 115, 65);
  EXPECT_EQ(Desktop.Opened.size(), 1u) << "only http, https and mailto are opened";
}

TEST_F(TRichFixture, TheLayoutMovesTheWordsDown) {
  // The single line is 16 high in a label of 100. Centred it moves down by (100 - 16) / 2 = 42,
  // written as 50 - 8, and at the bottom by 84.
  const struct {
    const char* Layout;
    int Y;
  } cases[] = {{"tlTop", 60}, {"tlCenter", 60 + 50 - 8}, {"tlBottom", 60 + 100 - 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Layout);
    TZelRichLabel& r = MakeRich("ab", "100", {{"Layout", c.Layout}});
    // Drops the glyphs of the previous case, so index 0 is the first glyph of this label.
    Engine.Graphic.Glyphs.clear();
    r.Draw();
    ASSERT_FALSE(Engine.Graphic.Glyphs.empty());
    EXPECT_EQ(Engine.Graphic.Glyphs[0].Y, c.Y);
  }
}

TEST_F(TRichFixture, AHintShowsForItsTimeAndTakesItsCaptionsSize) {
  TZelHint& hint = Make<TZelHint>("TZelHint", {{"Left", "10"}, {"Top", "10"}, {"Width", "200"}, {"Height", "10"},
                                               {"TextShiftLeft", "5"}, {"TextShiftTop", "3"}, {"ShowTime", "3000"}});
  hint.Show(0);
  EXPECT_FALSE(hint.Visible()) << "a hint without words does not show";
  Engine.Apply(hint.Name(), {{"Caption", "ab cd"}});
  // Five characters make 50 pixels plus the left shift of 5; the height is one line of 16 plus the
  // top shift of 3. The Width of 200 acts as the limit for wrapping, not as the final size.
  EXPECT_EQ(hint.Width(), 55);
  EXPECT_EQ(hint.Height(), 19);
  Engine.Apply(hint.Name(), {{"Caption", "aaaa bbbb cccc dddd eeee ffff"}});
  EXPECT_EQ(hint.Width(), 195) << "a longer caption wraps at the widest: four words and the shift";
  EXPECT_EQ(hint.Height(), 16 + 16 + 3);

  // Shown at 1000 for 3000, the hint is still visible at 3999 and gone at exactly 4000.
  const struct {
    bf::TTick Now;
    bool Visible;
  } steps[] = {{1000, true}, {3999, true}, {4000, false}};
  hint.Show(1000);
  for (const auto& s : steps) {
    hint.Step(s.Now);
    EXPECT_EQ(hint.Visible(), s.Visible) << s.Now;
  }

  // Moving keeps the area it covered, with the margin of a hint without a picture.
  hint.ClearChanged();
  Engine.Apply(hint.Name(), {{"Left", "300"}});
  // The hint covered 110..305 by 60..95, its size of 195 x 35 from the longer caption; the margin
  // adds 16 at each side and 10 above and below.
  EXPECT_EQ(hint.PreviousArea(), (bf::TRect{110 - 16, 60 - 10, 305 + 16, 95 + 10}));
}

}  // namespace
