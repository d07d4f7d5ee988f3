// Caption layout with a font of fixed advances: where lines wrap, where they are placed, and where
// the characters of justified and slanted lines go.
#include "ui/text_blocks.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <numeric>
#include <random>

namespace {

using bf::TTextAlignment;
using bf::TTextLayout;

// Every character `advance` pixels wide unless listed, 16 pixels high.
class TFixedFont : public bf::ITextMeasure {
 public:
  // Listed widths win over the advance. Neither has to be positive: one test below uses blanks 0
  // and -5 wide.
  explicit TFixedFont(int advance = 10, std::map<char16_t, int> widths = {}) : Advance(advance), Widths(std::move(widths)) {}
  int CharWidth(char16_t c) const override {
    const auto it = Widths.find(c);
    return it == Widths.end() ? Advance : it->second;
  }
  int TextWidth(std::u16string_view text) const override {
    int w = 0;
    for (char16_t c : text) w += CharWidth(c);
    return w;
  }
  int FontHeight() const override { return 16; }

 private:
  int Advance;
  std::map<char16_t, int> Widths;
};

std::vector<std::u16string> Lines(const bf::TTextBlocks& blocks) {
  std::vector<std::u16string> out;
  for (const bf::TTextBlock& b : blocks) out.push_back(b.Text);
  return out;
}

// The wrap width comes first here but last in TWrapArea. The height of 50 does not limit the
// number of lines: four lines of 16 pixels still come out.
bf::TWrapArea Area(int textWidth, int width = 100, int height = 50) { return {width, height, textWidth}; }

TEST(TextBlocks, WordWrap) {
  struct Case {
    const char* what;
    std::u16string caption;
    bf::TWrapArea area;
    std::vector<std::u16string> lines;
  };
  // The limit is inclusive: "aaa bbb" is 7 * 10 = 70 pixels and stays whole at 70, but breaks at
  // 60. Blanks that still fit stay on their line, and the rest are dropped at the wrap: of the
  // four in "aaa    bbb" at 50, two remain.
  const Case cases[] = {
      {"fits exactly", u"aaa bbb ccc", Area(70), {u"aaa bbb", u"ccc"}},
      {"wraps at blanks", u"aaa bbb ccc", Area(60), {u"aaa", u"bbb", u"ccc"}},
      {"a long word is cut where it overflows", u"abcdefgh", Area(30), {u"abc", u"def", u"gh"}},
      {"a cut line measures its first character", u"abcdefg xy", Area(30), {u"abc", u"def", u"g", u"xy"}},
      {"no line starts with the blanks of a wrap", u"aaa    bbb", Area(50), {u"aaa  ", u"bbb"}},
      {"leading blanks of the caption stay", u"  ab", Area(100), {u"  ab"}},
      {"CR LF and TAB become blanks", u"ab\r\ncd\tef", Area(100), {u"ab cd ef"}},
      {"a lone LF is a character", u"ab\ncd", Area(100), {u"ab\ncd"}},
      {"trailing codes below 33 go", u"abc \r\n\t \x01", Area(100), {u"abc"}},
      {"an area narrower than a character takes one a line", u"abc", Area(5), {u"a", u"b", u"c"}},
      {"an area of no width takes one a line", u"ab", Area(0), {u"a", u"b"}},
      {"width 0 keeps no lines", u"abc", Area(30, 0), {}},
      {"height 0 keeps no lines", u"abc", Area(30, 100, 0), {}},
      {"an empty caption", u"", Area(30), {}},
      {"only blanks", u"   \t ", Area(30), {}},
      {"one unit a character", u"J\u00F6rg \u0416\u0443\u043A", Area(80), {u"J\u00F6rg \u0416\u0443\u043A"}},
  };
  const TFixedFont font;
  for (const Case& c : cases) {
    const bf::TTextBlocks blocks = BuildTextBlocks(c.caption, font, c.area);
    EXPECT_EQ(Lines(blocks), c.lines) << c.what;
    for (const bf::TTextBlock& b : blocks) {
      // Blanks kept at the end of a line count too: "aaa  " is 50 wide, not 30.
      EXPECT_EQ(b.Width, font.TextWidth(b.Text)) << c.what;
      EXPECT_FALSE(b.Narrowed) << c.what;
      // A character wider than the area still gets a line of its own, so only longer lines have to
      // fit.
      if (b.Text.size() > 1) {
        EXPECT_LE(b.Width, c.area.TextAreaWidth) << c.what;
      }
    }
  }
}

TEST(TextBlocks, NoLineOfRandomCaptionsIsWiderThanTheArea) {
  // A w of 25 is wider than the smallest area drawn below, 20, so lines of one overflowing
  // character can come up as well.
  const TFixedFont font(10, {{u'w', 25}, {u'i', 4}});
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    // Each caption has its own generator, so the seed printed by a failure is enough to rebuild
    // that caption and width alone.
    std::mt19937 random(seed);
    std::u16string caption;
    const std::u16string letters = u"aw i";
    for (int i = std::uniform_int_distribution<int>(1, 60)(random); i > 0; --i)
      caption += letters[std::uniform_int_distribution<size_t>(0, letters.size() - 1)(random)];
    const int textWidth = std::uniform_int_distribution<int>(20, 120)(random);
    const bf::TTextBlocks blocks = BuildTextBlocks(caption, font, Area(textWidth));
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_TRUE(blocks[i].Text.size() == 1 || blocks[i].Width <= textWidth) << "seed " << seed;
      // Only the caption's own first line may start with blanks.
      EXPECT_TRUE(i == 0 || blocks[i].Text.front() != u' ') << "seed " << seed << " line " << i;
    }
  }
}

TEST(TextBlocks, InnerBlanksLeaveOutALastBlank) {
  // "a b  " fills the 50 pixels and the c overflows, so the line breaks at the second of the two
  // blanks, which is dropped. Of the blanks left in "a b ", only the inner one is counted: the one
  // at the end separates no words.
  const bf::TTextBlocks blocks = BuildTextBlocks(u"a b  c de", TFixedFont(), Area(50));
  ASSERT_EQ(Lines(blocks), (std::vector<std::u16string>{u"a b ", u"c de"}));
  EXPECT_EQ(blocks[0].Blanks, 1);
  EXPECT_EQ(blocks[1].Blanks, 1);
}

TEST(TextBlocks, LinesBesideAFloatingPictureAreNarrowed) {
  // A 20 x 32 picture at the top: the two lines of 16 pixels beside it have 40 of the 60 pixels.
  bf::TWrapArea area = Area(60);
  area.Floating = area.HasPicture = true;
  area.PictureHeight = 32;
  area.PictureWidth = 20;
  // "aa aa" needs 50 pixels, too many for the 40 beside the picture, so the first two lines hold
  // one word each. The third line starts at 2 * 16 = 32, the picture's lower edge, and has all 60
  // again.
  const bf::TTextBlocks blocks = BuildTextBlocks(u"aa aa aa aa aa aa", TFixedFont(), area);
  ASSERT_EQ(Lines(blocks), (std::vector<std::u16string>{u"aa", u"aa", u"aa aa", u"aa aa"}));
  EXPECT_TRUE(blocks[0].Narrowed);
  EXPECT_TRUE(blocks[1].Narrowed);
  EXPECT_FALSE(blocks[2].Narrowed);
  EXPECT_FALSE(blocks[3].Narrowed);

  // HasPicture stays true: a picture takes width from the lines only while it floats.
  area.Floating = false;
  EXPECT_EQ(Lines(BuildTextBlocks(u"aa aa aa aa aa aa", TFixedFont(), area)),
            (std::vector<std::u16string>{u"aa aa", u"aa aa", u"aa aa"}));
}

// Wrapping must use up at least one character a line even when widths show no progress, or this
// test would not end. Letters other than w are 0 wide, and w at 40 is over all three limits.
TEST(TextBlocks, WrapEndsWithWidthsOfNothingOrLess) {
  for (int blankWidth : {0, -5}) {
    const TFixedFont font(0, {{u' ', blankWidth}, {u'w', 40}});
    for (int textWidth : {-10, 0, 30}) {
      const std::u16string caption = u"ab w  w c ww";
      const bf::TTextBlocks blocks = BuildTextBlocks(caption, font, Area(textWidth));
      std::u16string joined;
      for (const bf::TTextBlock& b : blocks) {
        EXPECT_FALSE(b.Text.empty());
        EXPECT_NE(b.Text.front(), u' ');
        joined += b.Text;
      }
      // Every character but the blanks of a wrap is on a line.
      std::u16string letters, rest;
      // A wrap may drop blanks, so both sides are compared without them; a letter lost, doubled or
      // out of order still shows.
      for (char16_t c : caption) if (c != u' ') letters += c;
      for (char16_t c : joined) if (c != u' ') rest += c;
      EXPECT_EQ(rest, letters) << blankWidth << " " << textWidth;
    }
  }
}

TEST(TextBlocks, LayoutPlacesEveryLineByAlignmentAndLayout) {
  struct Case {
    TTextAlignment alignment;
    TTextLayout layout;
    std::vector<int> x, y;
  };
  // Lines 30, 50 and 20 wide in a 100 x 100 area, font 16 high, LineSpace 4, shifts (5, 3):
  // the block is 3 * 16 + 2 * 4 = 56 high.
  const Case cases[] = {
      {TTextAlignment::taLeft, TTextLayout::tlTop, {5, 5, 5}, {3, 23, 43}},
      {TTextAlignment::taJustify, TTextLayout::tlCenter, {5, 5, 5}, {25, 45, 65}},
      {TTextAlignment::taCenter, TTextLayout::tlBottom, {40, 30, 45}, {47, 67, 87}},
      {TTextAlignment::taRight, TTextLayout::tlTop, {75, 55, 85}, {3, 23, 43}},
  };
  for (const Case& c : cases) {
    bf::TTextBlocks blocks(3);
    blocks[0].Width = 30;
    blocks[1].Width = 50;
    blocks[2].Width = 20;
    // Lines are 16 + 4 = 20 apart, and the shifts are added to the aligned place. Centred, the
    // first line gets x = 5 + (100 - 30) / 2 = 40. tlCenter starts at y = 3 + (100 - 56) / 2 = 25,
    // tlBottom at 3 + 100 - 56 = 47.
    bf::LayoutTextBlocks(blocks, 16, {c.alignment, c.layout, 100, 100, 5, 3, 4});
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(blocks[i].X, c.x[i]) << int(c.alignment) << " line " << i;
      EXPECT_EQ(blocks[i].Y, c.y[i]) << int(c.layout) << " line " << i;
    }
  }
}

TEST(TextBlocks, LayoutEdges) {
  // A line wider than the area is centred by division toward zero: (100 - 115) div 2 = -7.
  bf::TTextBlocks wide(1);
  wide[0].Width = 115;
  bf::LayoutTextBlocks(wide, 16, {TTextAlignment::taCenter, TTextLayout::tlCenter, 100, 15});
  // Rounding down, as a right shift does, would give -8 here and -1 for Y.
  EXPECT_EQ(wide[0].X, -7);
  EXPECT_EQ(wide[0].Y, 0);  // (15 - 16) div 2

  // Narrowed lines beside a picture at the left move right by its width when aligned left.
  bf::TTextBlocks beside(2);
  // Both lines keep width 0, so aligned right they start at 100. Only the first is narrowed and
  // has to clear the picture, and aligned right it already does.
  beside[0].Narrowed = true;
  for (TTextAlignment a : {TTextAlignment::taLeft, TTextAlignment::taJustify, TTextAlignment::taRight}) {
    bf::TTextPlacement placement{a, TTextLayout::tlTop, 100, 100};
    placement.FloatingPictureWidth = 20;
    bf::LayoutTextBlocks(beside, 16, placement);
    EXPECT_EQ(beside[0].X, a == TTextAlignment::taRight ? 100 : 20);
    EXPECT_EQ(beside[1].X, a == TTextAlignment::taRight ? 100 : 0);
  }

  // Absurd spacing stays within bounds instead of overflowing.
  bf::TTextBlocks many(3);
  // After the two enums come area width and height, the two shifts and the line space. In plain
  // int, adding the shift to a right-aligned x of INT_MAX would already overflow.
  bf::LayoutTextBlocks(many, 16, {TTextAlignment::taRight, TTextLayout::tlBottom, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MAX});
  for (const bf::TTextBlock& b : many) {
    EXPECT_LE(std::abs(b.X), bf::MaxLayoutOffset);
    EXPECT_LE(std::abs(b.Y), bf::MaxLayoutOffset);
  }
}

TEST(TextBlocks, OnlyTheLastLineOfAJustifiedCaptionIsNotJustified) {
  using bf::TLineDrawing;
  struct Case {
    TTextAlignment alignment;
    int angle;
    size_t line, count;
    TLineDrawing drawing;
  };
  // Justifying goes before slanting: at angle 15 a line before the last is still Justified, and
  // the last one becomes Slanted. The line of a one-line caption counts as the last.
  const Case cases[] = {
      {TTextAlignment::taJustify, 0, 0, 3, TLineDrawing::Justified},
      {TTextAlignment::taJustify, 0, 1, 3, TLineDrawing::Justified},
      {TTextAlignment::taJustify, 0, 2, 3, TLineDrawing::Whole},
      {TTextAlignment::taJustify, 0, 0, 1, TLineDrawing::Whole},
      {TTextAlignment::taJustify, 15, 0, 2, TLineDrawing::Justified},
      {TTextAlignment::taJustify, 15, 1, 2, TLineDrawing::Slanted},
      {TTextAlignment::taLeft, -15, 0, 2, TLineDrawing::Slanted},
      {TTextAlignment::taCenter, 0, 0, 2, TLineDrawing::Whole},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bf::LineDrawing(c.alignment, c.angle, c.line, c.count), c.drawing) << c.line << "/" << c.count;
}

TEST(TextBlocks, JustifiedLinesSpreadTheSpareWidthOverTheirBlanks) {
  struct Case {
    const char* what;
    std::u16string text;
    int available;
    std::vector<int> x;
  };
  // The extra goes in front of a blank. In "a b c" E = 60 - 50 = 10 gives 5 to each of two blanks,
  // so the first moves from 10 to 15 and b to 25. In "a b c d" the second blank gets 1 + 1 and
  // lies at 21 + 10 + 2 = 33; d ends at 74, one pixel short of 75.
  const Case cases[] = {
      {"E div k to each blank", u"a b c", 60, {0, 15, 25, 40, 50}},
      // E = 5 over 3 blanks: 1 each, and blank round(3 / 2) = 2 one more.
      {"the remainder's pixel", u"a b c d", 75, {0, 11, 21, 33, 43, 54, 64}},
      {"no blanks: nothing extra", u"abc", 60, {0, 10, 20}},
      {"a last blank takes nothing", u"a b ", 60, {0, 30, 40, 50}},
  };
  const TFixedFont font;
  for (const Case& c : cases) {
    // Only Text is set, so the blanks and the natural width must be worked out from it and the
    // font, not read from the block.
    bf::TTextBlock line;
    line.Text = c.text;
    EXPECT_EQ(bf::JustifiedCharX(line, font, c.available), c.x) << c.what;
  }
  // With the remainder 0 a justified line ends at the right edge exactly.
  bf::TTextBlock line;
  line.Text = u"ab cd ef";
  const std::vector<int> x = bf::JustifiedCharX(line, font, 100);
  EXPECT_EQ(x.back() + font.CharWidth(u'f'), 100);
}

TEST(TextBlocks, SlantedLinesOffsetEachCharacter) {
  struct Case {
    int angle;
    int lineX;
    std::vector<int> y;
  };
  // Y grows downward, so a positive angle gives negative offsets. The line's X counts for the
  // first character only: 7 at 45 degrees gives -7. The others start from F, the first character's
  // width times the tangent: 10 - 20 = -10, then 10 - 30 = -20.
  const Case cases[] = {
      {45, 0, {0, -10, -20}},
      {45, 7, {-7, -10, -20}},
      {-45, 0, {0, 10, 20}},
      {-45, 7, {7, 10, 20}},
      // tan 30 = 0.577: F = round(5.77) = 6; 6 - round(11.55) = -6; 6 - round(17.32) = -11.
      {30, 0, {0, -6, -11}},
      {0, 30, {0, 0, 0}},
  };
  const TFixedFont font;
  for (const Case& c : cases) {
    bf::TTextBlock line;
    line.Text = u"abc";
    line.X = c.lineX;
    const bf::TPoints places = bf::SlantedCharOffsets(line, font, c.angle);
    ASSERT_EQ(places.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(places[i].X, int(10 * i)) << c.angle;
      EXPECT_EQ(places[i].Y, c.y[i]) << c.angle << " char " << i;
    }
  }
  // Near a right angle the offsets stay bounded.
  bf::TTextBlock line;
  line.Text = u"abcdef";
  line.X = 300;
  // In floating point the tangent here is a huge number, far beyond int, so offsets have to be
  // limited before they are converted.
  for (int angle : {90, -90, 270}) {
    for (const bf::TPoint& p : bf::SlantedCharOffsets(line, font, angle)) EXPECT_LE(std::abs(p.Y), bf::MaxLayoutOffset);
  }
  EXPECT_TRUE(bf::SlantedCharOffsets(bf::TTextBlock{}, font, 45).empty());
}

}  // namespace
