// Bitmap fonts: the metrics text, the layout of a line into glyph records, measurement, and the
// font documents, over a small font made here and a drawing interface that records.
#include "graphics/null_graphic.h"
#include "ui/zel_font_engine.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/log.h"
#include "tests/graphics/pixel_picture.h"

namespace {

using bf::TCharRect;
using bf::TZelFont;
using bf::TZelFontEngine;

// Keeps a copy of the glyph records of every ExtDraw; with a picture and a target it also draws
// them as the game does.
class TRecordingGraphic : public bf::TNullGraphic {
 public:
  struct TExtDraw {
    std::string Picture;
    std::vector<TCharRect> Glyphs;
  };

  explicit TRecordingGraphic(const TZelFontEngine& engine) : Engine(engine) {}

  // glyphCount counts records from the start of the engine's list. A count larger than the list
  // makes ASSERT_LE return here, before the copy could read past the end.
  void ExtDraw(const std::string& picture, int glyphCount) override {
    ASSERT_LE(glyphCount, static_cast<int>(Engine.Glyphs().size()));
    const auto* first = Engine.Glyphs().data();
    Calls.push_back({picture, {first, first + glyphCount}});
    if (Picture && Target) bf::DrawCharsRects(*Picture, *Target, first, glyphCount);
  }

  const TZelFontEngine& Engine;
  std::vector<TExtDraw> Calls;
  // Both stay null unless a test sets them; with either one missing, ExtDraw only records.
  const bf::TPixelView* Picture = nullptr;
  const bf::TPixelView* Target = nullptr;
};

// Entry 0 is the box for unknown characters; "B" is given twice (the later wins); 70000 and -1
// lie outside the character codes; "C" leaves before, width and after out.
constexpr const char* FixtureMetrics =
    "0:0:0:1:4:1,32:0:0:0:0:3,65:4:0:-1:3:2,66:7:0:0:2:1,66:9:0:2:1:0,70000:20:0:0:1:0,"
    "-1:21:0:0:1:0,67:1:2";

std::string FontDocument(const std::string& attributes) { return "<Font " + attributes + "/>\r\n"; }

const std::string FixtureDocument = FontDocument(
    "Name=\"Fixture\" Height=\"4\" Picture=\"Fixture.png\" Metrics=\"" + std::string(FixtureMetrics) + "\"");

// The span only views the bytes of document, so a temporary string will do: it lives until the
// call has returned.
TZelFont& Load(TZelFontEngine& engine, const std::string& document) {
  return engine.LoadFont(std::span(reinterpret_cast<const uint8_t*>(document.data()), document.size()));
}

struct TFontFixture : testing::Test {
  TZelFontEngine Engine;
  TRecordingGraphic Graphic{Engine};
  TZelFont* Font = nullptr;
  void SetUp() override {
    Engine.SetGraphic(&Graphic);
    Font = &Load(Engine, FixtureDocument);
  }
};

// One expected glyph record: its source's left and right (inclusive) and its destination x.
struct TPlaced {
  int Left;
  int Right;
  int X;
};

// The fields of a metrics entry are code, left, top, space before, width and space after. A glyph
// stands at pen + before, its source runs from left to left + width - 1, and the pen moves on by
// before + width + after. For "AZA" from 10: A at 10 - 1 = 9, pen 14; the box at 14 + 1 = 15, pen
// 20; A at 19; width 14.
TEST_F(TFontFixture, LinesAreLaidOutByTheMetrics) {
  // Blanks, or one unknown character alone, make no ExtDraw call but still have a width: tab and
  // line feed have no entry and take the box's 6 each, so " \t\n" is 3 + 6 + 6 = 15. In a line
  // that is drawn a blank gets a record too, of width 0 and so with a right edge of -1.
  const struct {
    const char* Case;
    std::u16string Text;
    std::vector<TPlaced> Glyphs;  // empty: no ExtDraw at all
    int Width;
  } cases[] = {
      {"empty", u"", {}, 0},
      {"blanks only", u"   ", {}, 9},
      {"control codes count as blanks", u" \t\n", {}, 15},
      {"one unknown character", u"Z", {}, 6},
      {"one known character", u"A", {{4, 6, 9}}, 4},
      {"blank then letter", u" A", {{0, -1, 10}, {4, 6, 12}}, 7},
      {"unknown inside a line is the box", u"AZA", {{4, 6, 9}, {0, 3, 15}, {4, 6, 19}}, 14},
      {"the later of two entries wins", u"B", {{9, 9, 12}}, 3},
      {"missing fields are 0", u"CA", {{1, 0, 10}, {4, 6, 9}}, 4},
      {"codes outside the range map nothing", u"\u1170\uFFFFA", {{0, 3, 11}, {0, 3, 17}, {4, 6, 21}}, 16},
  };
  for (const auto& c : cases) {
    Graphic.Calls.clear();
    Font->TextOut(10, 5, 0x123456, 200, c.Text);
    EXPECT_EQ(Font->TextWidth(c.Text), c.Width) << c.Case;
    if (c.Glyphs.empty()) {
      EXPECT_TRUE(Graphic.Calls.empty()) << c.Case;
      continue;
    }
    ASSERT_EQ(Graphic.Calls.size(), 1u) << c.Case;
    const auto& call = Graphic.Calls[0];
    EXPECT_EQ(call.Picture, "Fixture.png");
    ASSERT_EQ(call.Glyphs.size(), c.Glyphs.size()) << c.Case;
    for (size_t i = 0; i < c.Glyphs.size(); ++i) {
      const TCharRect& g = call.Glyphs[i];
      EXPECT_EQ(g.Source.Left, c.Glyphs[i].Left) << c.Case << " #" << i;
      EXPECT_EQ(g.Source.Right, c.Glyphs[i].Right) << c.Case << " #" << i;
      // Bottom is inclusive as well, so a height of 4 gives a difference of 3.
      EXPECT_EQ(g.Source.Bottom - g.Source.Top, 3) << "as tall as the font";
      EXPECT_EQ(g.X, c.Glyphs[i].X) << c.Case << " #" << i;
      EXPECT_EQ(g.Y, 5);
      EXPECT_EQ(g.Color, 0x123456u);
      EXPECT_EQ(g.Opacity, 200u);
    }
  }
}

// An entry is enough, even one without width such as C. 70000 is 0x11170 and -1 ends in 0xFFFF, so
// codes cut to 16 bits would show up as U+1170 and U+FFFF.
TEST_F(TFontFixture, HasGlyphForTheBlankAndEveryNamedCodeButTheBox) {
  const struct {
    char16_t C;
    bool Has;
  } cases[] = {{u' ', true}, {u'A', true}, {u'C', true}, {u'\0', false}, {u'Z', false},
               {u'\u1170', false}, {u'\uFFFF', false}};
  for (const auto& c : cases) EXPECT_EQ(Font->HasGlyph(c.C), c.Has) << int(c.C);
}

// The width of a text is where TextOut's pen stands after it: a letter put behind the text
// lands there (plus its own space before).
TEST_F(TFontFixture, TextWidthIsThePenAdvance) {
  // The A put behind each text makes sure the line is drawn; its space before is the -1 below. "ZZ
  // A" is 6 + 6 + 3 + 4 = 19 wide, so the added A stands at -7 + 19 - 1 = 11.
  for (const std::u16string text : {u"A", u"  B", u"ZZ A", u"CCC", u"A\u0416 B\uFFFF", u"\tA "}) {
    Graphic.Calls.clear();
    Font->TextOut(-7, 0, 0, 255, text + u"A");
    ASSERT_EQ(Graphic.Calls.size(), 1u);
    EXPECT_EQ(Graphic.Calls[0].Glyphs.back().X, -7 + Font->TextWidth(text) - 1);
    int sum = 0;
    for (char16_t c : text) sum += Font->CharWidth(c);
    EXPECT_EQ(Font->TextWidth(text), sum);
  }
}

// The list is full after MaxGlyphs records and the rest of the line is not drawn. Measuring has no
// such limit: at 4 pixels for each A, the width still counts the last one.
TEST_F(TFontFixture, ALineLongerThanTheGlyphListDrawsOnlyTheList) {
  const std::u16string text(TZelFontEngine::MaxGlyphs + 1, u'A');
  Font->TextOut(0, 0, 0, 255, text);
  ASSERT_EQ(Graphic.Calls.size(), 1u);
  ASSERT_EQ(Graphic.Calls[0].Glyphs.size(), size_t(TZelFontEngine::MaxGlyphs));
  EXPECT_EQ(Graphic.Calls[0].Glyphs.back().X, (TZelFontEngine::MaxGlyphs - 1) * 4 - 1);
  EXPECT_EQ(Font->TextWidth(text), (TZelFontEngine::MaxGlyphs + 1) * 4);
}

// The box covers picture columns 0 to 4, and only column 3 of row 0 is opaque. At x = -3 three
// columns fall off the left edge and column 3 lands on target column 0; at x = 0 it lands on
// column 3.
TEST(ZelFont, AGlyphAtMinusThreeShowsFromItsFourthColumn) {
  using platform::TPixelFormat;
  bf::TTestPicture picture(5, 2, TPixelFormat::B8G8R8X8, true);
  bf::TTestPicture target(4, 2, TPixelFormat::B8G8R8X8, false);
  picture.FillAlpha(0);
  picture.Alpha(3, 0) = 255;  // only the fourth column of the glyph is drawn
  TZelFontEngine engine;
  TRecordingGraphic graphic(engine);
  graphic.Picture = &picture.View;
  graphic.Target = &target.View;
  engine.SetGraphic(&graphic);
  TZelFont& font = Load(engine, FontDocument("Name=\"F\" Height=\"2\" Metrics=\"0:0:0:0:5:0\""));
  for (const int x : {-3, 0}) {
    target.Fill(0);
    font.TextOut(x, 0, 0xFFFFFF, 255, u"Q");  // unknown, but not alone: drawn with the box
    // The second box starts 5 further right, so its opaque column lands at x + 8, outside the 4
    // columns of the target: only the first box can light a pixel.
    font.TextOut(x, 0, 0xFFFFFF, 255, u"QQ");
    const int lit = x + 3;
    for (int col = 0; col < 4; ++col) {
      EXPECT_EQ(target.Pixel(col, 0) != 0, col == lit) << "x " << x << " column " << col;
      EXPECT_EQ(target.Pixel(col, 1), 0u);
    }
  }
}

TEST(ZelFont, MetricsTexts) {
  const std::string manyEntries(TZelFont::MaxMetricsEntries - 1, ',');  // 65536 empty entries
  std::string fullTable;
  for (size_t i = 0; i < TZelFont::MaxMetricsEntries; ++i) {
    if (i) fullTable += ',';
    fullTable += std::to_string(i);
  }
  // Messages number the entries from 1. The text with one entry too many holds nothing but empty
  // entries, yet its message names the count, so the count is checked before an entry is read.
  const struct {
    const char* Case;
    std::string Metrics;
    const char* Error;  // nullptr: accepted
  } cases[] = {
      {"a field that is no number", "0:0:0:0:4:0,65:0:0:0:6x:1", "[TZelFont.SetMetrics] Entry 2: '6x' is not a valid integer value"},
      {"an empty entry", "65:1:1:1:1:1,", "[TZelFont.SetMetrics] Entry 2: '' is not a valid integer value"},
      {"an empty field", "65::1", "[TZelFont.SetMetrics] Entry 1: '' is not a valid integer value"},
      {"blanks around a field", " 65 : 1 ", nullptr},
      {"a seventh field is ignored", "65:1:1:1:1:1:x", nullptr},
      {"as many entries as codes", fullTable, nullptr},
      {"one entry too many", manyEntries + ",", "[TZelFont.SetMetrics] Too many metrics entries! (65537, at most 65536)"},
  };
  for (const auto& c : cases) {
    TZelFont font;
    // Each case starts from two entries, the box and code 90, which is Z. The first refused text
    // begins with a valid entry, so applying it piece by piece would change this table.
    font.SetMetrics("0:0:0:0:4:0,90:1:1:1:1:1");
    bf::TLogCapture log;
    if (!c.Error) {
      EXPECT_NO_THROW(font.SetMetrics(c.Metrics)) << c.Case;
      continue;
    }
    try {
      font.SetMetrics(c.Metrics);
      ADD_FAILURE() << c.Case;
    } catch (const bf::TPropertyError& e) {
      EXPECT_STREQ(e.what(), c.Error) << c.Case;
      EXPECT_TRUE(log.Contains(c.Error));
    }
    EXPECT_EQ(font.CharDescs().size(), 2u) << "a refused text leaves the font as it was";
    EXPECT_TRUE(font.HasGlyph(u'Z'));
  }
  TZelFont font;
  font.SetMetrics(fullTable);
  EXPECT_TRUE(font.HasGlyph(u'\uFFFF'));
}

TEST(ZelFontEngine, BadDocumentsAreRefusedAndAddNothing) {
  // The exception reads the same for every case; the cause is looked up in the log. The last two
  // cases overflow in a sum: 2147483647 + 2 - 1 at the right edge, 5 + 2147483647 - 1 at the
  // bottom. Height comes after Metrics there, so the check has to wait for all attributes.
  const struct {
    const char* Case;
    std::string Document;
    const char* Cause;
  } cases[] = {
      {"no tag", "just text", "[TZelFontEngine.LoadFont] The document holds no tag"},
      {"unknown attribute", FontDocument("Name=\"F\" Colour=\"1\""), "Property \"Colour\" does not exist in TZelFont"},
      {"height no integer", FontDocument("Height=\"1.5\""), "TZelFont.Height: '1.5' is not a valid integer value"},
      {"metrics no integer", FontDocument("Metrics=\"65:x\""), "[TZelFont.SetMetrics] Entry 1: 'x' is not a valid integer value"},
      {"glyph right edge past int", FontDocument("Name=\"F\" Metrics=\"65:2147483647:0:0:2:0\""),
       "[TZelFontEngine.LoadFont] A glyph rectangle of font \"F\" lies outside the integer range"},
      {"glyph bottom edge past int", FontDocument("Name=\"F\" Metrics=\"65:0:5:0:2:0\" Height=\"2147483647\""),
       "[TZelFontEngine.LoadFont] A glyph rectangle of font \"F\" lies outside the integer range"},
  };
  // With a new engine for each case, a Count of 0 shows that the font is gone again, even where a
  // valid Name came before the bad attribute.
  for (const auto& c : cases) {
    TZelFontEngine engine;
    bf::TLogCapture log;
    try {
      Load(engine, c.Document);
      ADD_FAILURE() << c.Case;
    } catch (const bf::ZelException& e) {
      EXPECT_STREQ(e.what(), "[TZelFontEngine.LoadFont] The font was not loaded") << c.Case;
    }
    EXPECT_TRUE(log.Contains(c.Cause)) << c.Case;
    EXPECT_EQ(engine.Count(), 0) << c.Case;
  }
}

TEST(ZelFontEngine, FontsAreFoundByExactNameAndListTheirPicturesInLoadOrder) {
  TZelFontEngine engine;
  // Two tags in one document: only the first becomes a font.
  Load(engine, FontDocument("Name=\"Big\" Picture=\"big.png\" Height=\"9\"") + FontDocument("Name=\"Ignored\""));
  // The XML declaration is skipped and the tag may have another name than Font.
  Load(engine, "<?xml version=\"1.0\"?>\r\n<AnyTag Name=\"NoPicture\"/>");
  Load(engine, FontDocument("Picture=\"small.png\" Name=\"Small\""));
  ASSERT_EQ(engine.Count(), 3);
  EXPECT_EQ(engine.FontPictures(), "big.png\r\nsmall.png");
  ASSERT_NE(engine.FindFont("Big"), nullptr);
  EXPECT_EQ(engine.FindFont("Big")->Height, 9);
  EXPECT_EQ(engine.FindFont("big"), nullptr);
  EXPECT_EQ(engine.FindFont("Ignored"), nullptr);
  EXPECT_NE(engine.FindFont("NoPicture"), nullptr);

  // A second font of a taken name is kept without a name.
  bf::TLogCapture log;
  // The load succeeds although the name is refused. Objects are numbered from 0 in load order, so
  // this font is object 3.
  Load(engine, FontDocument("Name=\"Big\""));
  EXPECT_EQ(engine.Object(3)->Name(), "");
  EXPECT_TRUE(log.Contains("[TZelBaseClasses.SetName] The name \"Big\" is present !"));
}

TEST(ZelFont, AFontOutsideAFontEngineDrawsNothing) {
  bf::TZelEngine plain;
  ASSERT_EQ(plain.CreateObject("F", "", "TZelFont"), 0);
  auto& font = dynamic_cast<TZelFont&>(*plain.Object(0));
  font.SetMetrics("0:0:0:0:4:0");
  font.TextOut(0, 0, 0, 255, u"AB");  // no font engine, no glyph list: nothing happens
  TZelFontEngine engine;              // a font engine without a drawing interface
  TZelFont& loaded = Load(engine, FontDocument("Metrics=\"0:0:0:0:4:0\""));
  loaded.TextOut(0, 0, 0, 255, u"AB");
  // Measuring needs no drawing interface: two unknown characters take the box's 4 pixels each.
  EXPECT_EQ(loaded.TextWidth(u"AB"), 8);
}

}  // namespace
