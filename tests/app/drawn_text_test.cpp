// The game's own fonts from the built archive, drawn through the engine's drawing interface: lines
// in English, German, French and Russian find a glyph for every character and ink where the
// metrics put it, wrapped and aligned captions land in their places, and clipping, blanks and
// characters the font lacks behave at both depths. The drawn page is written as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "base/utf_text.h"
#include "graphics/picture_codec.h"
#include "tests/app/shipped_fonts.h"
#include "tests/support/temp_dir.h"
#include "ui/text_blocks.h"

namespace {

using platform::TPixelFormat;

constexpr uint32_t White = 0xFFFFFF;

struct TLanguageLine {
  const char* Language;
  const char* Text;  // UTF-8
};

const TLanguageLine Lines[] = {
    {"English", "The quick brown fox jumps over the lazy dog, 1234567890!"},
    {"German", "Größe, Füße, Ärger und Öl: süße Übung für Bäcker"},
    {"French", "Élève à l'école : garçon, cœur, père, Noël, Œuvre"},
    {"Russian", "Съешь же ещё этих мягких французских булок, Ёж!"},
};

const TLanguageLine Paragraphs[] = {
    {"English", "Slide the stones onto the board, fill every row and the cat walks on to the next island."},
    {"German", "Schieb die Steine aufs Brett, füll jede Reihe, und die Katze läuft weiter zur nächsten Insel."},
    {"French", "Glisse les pierres sur le plateau, remplis chaque rangée et le chat marche vers l'île suivante."},
    {"Russian", "Двигай камни на доску, заполни каждый ряд, и кошка пойдёт дальше к следующему острову."},
};

// The columns and rows of the buffer that are not background, or nothing.
std::optional<bf::TRect> InkBox(const bftest::TShippedFonts& f) {
  const bf::TSurface& b = f.Buffer();
  const int bpp = platform::BytesPerPixel(b.Surface->Format());
  std::optional<bf::TRect> box;
  for (int y = 0; y < b.Height; ++y) {
    const uint8_t* row = b.Bits + y * b.Pitch;
    // Most rows are blank: skip them whole.
    if (std::all_of(row, row + b.Width * bpp, [](uint8_t v) { return v == 0; })) continue;
    for (int x = 0; x < b.Width; ++x) {
      if (f.Pixel(x, y) == 0) continue;
      if (!box) box = bf::TRect{x, y, x, y};
      box->Left = std::min(box->Left, x), box->Right = std::max(box->Right, x);
      box->Top = std::min(box->Top, y), box->Bottom = std::max(box->Bottom, y);
    }
  }
  return box;
}

class DrawnText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Fonts = new bftest::TShippedFonts(TPixelFormat::B8G8R8X8, 800, 600); }
  static void TearDownTestSuite() {
    delete Fonts;
    Fonts = nullptr;
  }
  static bftest::TShippedFonts* Fonts;
};
bftest::TShippedFonts* DrawnText::Fonts = nullptr;

TEST_F(DrawnText, FontsHaveTheirLineHeights) {
  const struct {
    const char* Name;
    int Height;
  } cases[] = {{"ZelUnicode", 16}, {"Artistik", 28}, {"ArtistikDigits", 32}};
  for (const auto& c : cases) EXPECT_EQ(Fonts->Font(c.Name).Height, c.Height) << c.Name;
}

// Every character of every language has a glyph of its own in both text fonts, and a line inks
// exactly the columns its glyph rectangles cover, within the font's line height.
TEST_F(DrawnText, EveryLanguageLineDrawsWithItsOwnGlyphsWhereTheMetricsPutThem) {
  for (const char* name : {"ZelUnicode", "Artistik"}) {
    const bf::TZelFont& font = Fonts->Font(name);
    for (const TLanguageLine& line : Lines) {
      SCOPED_TRACE(std::string(name) + " " + line.Language);
      const std::u16string text = bf::Utf8ToUtf16(line.Text);
      for (char16_t c : text) EXPECT_TRUE(font.HasGlyph(c)) << "U+" << std::hex << int(c);

      Fonts->Clear();
      const int x = 20, y = 50;
      font.TextOut(x, y, White, 255, text);
      // The glyph list holds the line: one record a character, each as tall as the line.
      const bf::TCharsRects& glyphs = Fonts->Ui.Fonts()->Glyphs();
      int pen = x;
      for (size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(glyphs[i].Source.Bottom - glyphs[i].Source.Top + 1, font.Height);
        EXPECT_EQ(glyphs[i].Y, y);
        EXPECT_GE(glyphs[i].X, pen - 3) << i;  // a glyph may hang a little into the one before
        pen += font.TextWidth(text.substr(i, 1));
      }
      EXPECT_EQ(pen - x, font.TextWidth(text));

      int first = INT32_MAX, last = INT32_MIN;
      for (size_t i = 0; i < text.size(); ++i) {
        if (glyphs[i].Source.Right < glyphs[i].Source.Left) continue;
        first = std::min(first, glyphs[i].X);
        last = std::max(last, glyphs[i].X + glyphs[i].Source.Right - glyphs[i].Source.Left);
      }
      const auto ink = InkBox(*Fonts);
      ASSERT_TRUE(ink);
      // A glyph's edge column may hold coverage too faint to change a pixel.
      EXPECT_NEAR(ink->Left, first, 1);
      EXPECT_NEAR(ink->Right, last, 1);
      EXPECT_GE(ink->Top, y);
      EXPECT_LT(ink->Bottom, y + font.Height);
      EXPECT_GE(ink->Bottom - ink->Top + 1, font.Height / 2) << "capitals and descenders span most of the line";
    }
  }
}

TEST_F(DrawnText, DigitsFontHasTheScoreCharacters) {
  const bf::TZelFont& font = Fonts->Font("ArtistikDigits");
  for (char16_t c : std::u16string(u"0123456789+-,x ")) EXPECT_TRUE(font.HasGlyph(c)) << char(c);
  EXPECT_FALSE(font.HasGlyph(u'A'));
}

// A paragraph wrapped into 300 pixels: each line fits, the next line's first word would not, no
// word is split, and each line inks its own band at the place its alignment gives.
TEST_F(DrawnText, WrappedParagraphsAlignLeftCentreAndRight) {
  const bf::TZelFont& font = Fonts->Font("ZelUnicode");
  const bftest::TFontMeasure measure(font);
  constexpr int AreaLeft = 100, AreaTop = 40, AreaWidth = 300;
  const bf::TWrapArea area{AreaWidth, 200, AreaWidth};
  for (const TLanguageLine& paragraph : Paragraphs) {
    const std::u16string text = bf::Utf8ToUtf16(paragraph.Text);
    for (const auto alignment : {bf::TTextAlignment::taLeft, bf::TTextAlignment::taCenter, bf::TTextAlignment::taRight}) {
      SCOPED_TRACE(std::string(paragraph.Language) + " alignment " + std::to_string(int(alignment)));
      bf::TTextBlocks blocks = bf::BuildTextBlocks(text, measure, area);
      ASSERT_GE(blocks.size(), 2u);
      std::u16string joined;
      for (size_t i = 0; i < blocks.size(); ++i) {
        const std::u16string& t = blocks[i].Text;
        EXPECT_LE(font.TextWidth(t), AreaWidth);
        EXPECT_NE(t.front(), u' ');
        if (i + 1 < blocks.size()) {
          const std::u16string& next = blocks[i + 1].Text;
          const std::u16string word = next.substr(0, next.find(u' '));
          EXPECT_GT(font.TextWidth(t + u" " + word), AreaWidth) << "the next word would have fit";
        }
        joined += (i ? u" " : u"") + t;
      }
      EXPECT_EQ(joined, text);

      bf::TTextPlacement placement;
      placement.Alignment = alignment;
      placement.TextAreaWidth = AreaWidth;
      placement.Height = 200;
      bf::LayoutTextBlocks(blocks, font.Height, placement);
      for (size_t i = 0; i < blocks.size(); ++i) {
        const bf::TTextBlock& b = blocks[i];
        const int width = font.TextWidth(b.Text);
        const int expectedX = alignment == bf::TTextAlignment::taLeft     ? 0
                              : alignment == bf::TTextAlignment::taCenter ? (AreaWidth - width) / 2
                                                                          : AreaWidth - width;
        EXPECT_EQ(b.X, expectedX);
        EXPECT_EQ(b.Y, static_cast<int>(i) * font.Height);
        Fonts->Clear();
        font.TextOut(AreaLeft + b.X, AreaTop + b.Y, White, 255, b.Text);
        const auto ink = InkBox(*Fonts);
        ASSERT_TRUE(ink);
        EXPECT_GE(ink->Top, AreaTop + b.Y);
        EXPECT_LT(ink->Bottom, AreaTop + b.Y + font.Height);
        // Ink starts and ends within the first and last glyph's side bearings of the line's box.
        EXPECT_NEAR(ink->Left, AreaLeft + b.X, 3);
        EXPECT_NEAR(ink->Right, AreaLeft + b.X + width - 1, 3);
      }
    }
  }
}

// A missing character inside a text draws the font's replacement box, exactly as the box's own
// code does; texts that draw nothing leave the buffer as it was.
TEST_F(DrawnText, BlanksEmptyTextAndMissingCharacters) {
  const bf::TZelFont& font = Fonts->Font("ZelUnicode");
  const char16_t missing = u'\u4E2D';
  ASSERT_FALSE(font.HasGlyph(missing));
  const struct {
    const char* Name;
    std::u16string Text;
    bool Draws;
  } cases[] = {
      {"empty", u"", false},
      {"only blanks", u"     ", false},
      {"a lone missing character", std::u16string(1, missing), false},
      {"a blank before a letter", u" A", true},
      {"a missing character between letters", std::u16string(u"A") + missing + u"B", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Fonts->Clear();
    font.TextOut(10, 10, White, 255, c.Text);
    EXPECT_EQ(InkBox(*Fonts).has_value(), c.Draws);
  }
  EXPECT_EQ(font.TextWidth(u""), 0);
  EXPECT_EQ(font.TextWidth(u"     "), 5 * font.TextWidth(u" "));

  // The blank's advance comes before the letter.
  Fonts->Clear();
  font.TextOut(10, 10, White, 255, u"A");
  const auto alone = InkBox(*Fonts);
  Fonts->Clear();
  font.TextOut(10, 10, White, 255, u" A");
  const auto after = InkBox(*Fonts);
  ASSERT_TRUE(alone && after);
  EXPECT_EQ(after->Left - alone->Left, font.TextWidth(u" "));

  auto drawn = [&](const std::u16string& text) {
    Fonts->Clear();
    font.TextOut(10, 10, White, 255, text);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x) pixels.push_back(Fonts->Pixel(x, y));
    return pixels;
  };
  const std::u16string box = std::u16string(u"A") + char16_t(font.CharDescs().front().Code) + u"B";
  EXPECT_EQ(drawn(std::u16string(u"A") + missing + u"B"), drawn(box));
  EXPECT_NE(drawn(u"AB"), drawn(box));
}

// Drawn across any edge of the buffer, a line shows exactly the part of the same line drawn well
// inside, at either depth.
TEST(DrawnTextClipping, EachEdgeShowsTheInsidePartOfTheLine) {
  constexpr int W = 160, H = 60, RefX = 40, RefY = 20;
  for (const TPixelFormat format : {TPixelFormat::B8G8R8X8, TPixelFormat::B5G6R5}) {
    const bftest::TShippedFonts fonts(format, W, H);
    const bf::TZelFont& font = fonts.Font("Artistik");
    const std::u16string text = bf::Utf8ToUtf16("Ёж Größe");
    ASSERT_LT(RefX + font.TextWidth(text), W);
    fonts.Clear();
    font.TextOut(RefX, RefY, 0x30C0FF, 200, text);
    std::vector<uint32_t> reference;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) reference.push_back(fonts.Pixel(x, y));

    const struct {
      const char* Edge;
      int X, Y;
    } cases[] = {{"left", -13, RefY}, {"top", RefX, -9}, {"right", W - 30, RefY}, {"bottom", RefX, H - 11},
                 {"top left", -7, -5}, {"bottom right", W - 20, H - 6}, {"far outside", -5000, 9000}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Edge) + (format == TPixelFormat::B5G6R5 ? " 16 bits" : " 32 bits"));
      fonts.Clear();
      font.TextOut(c.X, c.Y, 0x30C0FF, 200, text);
      int differing = 0;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const int rx = x - c.X + RefX, ry = y - c.Y + RefY;
          const uint32_t expected = rx >= 0 && rx < W && ry >= 0 && ry < H ? reference[ry * W + rx] : 0;
          differing += fonts.Pixel(x, y) != expected;
        }
      EXPECT_EQ(differing, 0);
    }
  }
}

// The page of every font and language, written as a PNG that reads back as drawn. Set
// BF_DRAWN_TEXT_PNG to a path to keep a copy to look at.
TEST_F(DrawnText, PageOfAllFontsWritesAsPng) {
  Fonts->Clear();
  int y = 8;
  const uint32_t colours[] = {0xFFFFFF, 0x60D0FF, 0xFFC060, 0x80FF80};
  for (const char* name : {"ZelUnicode", "Artistik"}) {
    const bf::TZelFont& font = Fonts->Font(name);
    for (size_t i = 0; i < std::size(Lines); ++i) {
      font.TextOut(10, y, colours[i], 255, bf::Utf8ToUtf16(Lines[i].Text));
      y += font.Height;
    }
  }
  Fonts->Font("ArtistikDigits").TextOut(10, y, 0x40A0FF, 255, u"+1,250 x3 -40 0123456789");
  y += 40;
  const bf::TZelFont& body = Fonts->Font("ZelUnicode");
  const bftest::TFontMeasure measure(body);
  const bf::TTextAlignment alignments[] = {bf::TTextAlignment::taLeft, bf::TTextAlignment::taCenter, bf::TTextAlignment::taRight};
  for (size_t p = 0; p < 3; ++p) {
    const int left = 10 + static_cast<int>(p) * 260;
    Fonts->Surfaces().BlendRect(bf::FrameBufferName, {left, y, left + 240, y + 150}, 0x402020, 255);
    bf::TTextBlocks blocks = bf::BuildTextBlocks(bf::Utf8ToUtf16(Paragraphs[p + 1].Text), measure, {240, 150, 240});
    bf::TTextPlacement placement;
    placement.Alignment = alignments[p];
    placement.TextAreaWidth = 240;
    placement.Height = 150;
    bf::LayoutTextBlocks(blocks, body.Height, placement);
    for (const bf::TTextBlock& b : blocks) body.TextOut(left + b.X, y + b.Y, 0xE0E0E0, 255, b.Text);
  }
  // Half opacity and a line that runs off the right edge.
  Fonts->Font("Artistik").TextOut(10, 560, 0xFFFFFF, 128, bf::Utf8ToUtf16(Lines[3].Text));
  Fonts->Font("Artistik").TextOut(600, 530, 0xFFFFFF, 255, bf::Utf8ToUtf16(Lines[2].Text));

  const bf::TSurface& b = Fonts->Buffer();
  bf::TPicture page;
  page.Width = b.Width;
  page.Height = b.Height;
  page.Colour.resize(page.PixelCount() * 3);
  for (int py = 0; py < b.Height; ++py)
    for (int px = 0; px < b.Width; ++px) std::memcpy(page.ColourAt(px, py), b.Bits + py * b.Pitch + px * 4, 3);
  const std::vector<uint8_t> png = bf::EncodePng(page);
  bftest::TTempDir dir;
  bftest::WriteFile(dir.File("page.png"), std::string(png.begin(), png.end()));
  const std::string read = bftest::ReadFile(dir.File("page.png"));
  EXPECT_EQ(bf::DecodePng(std::vector<uint8_t>(read.begin(), read.end())).Colour, page.Colour);
  if (const char* keep = std::getenv("BF_DRAWN_TEXT_PNG")) bftest::WriteFile(keep, read);
}

}  // namespace
