// The three fonts drawn from the build's faces: their documents read back through the game's XML
// reader, every wanted character has a glyph that lies in the sheet and in no other glyph's
// cell, the replacement box comes first, widths are plausible, and a face without a character
// is handled by the character's need.
#include <gtest/gtest.h>

#include <set>

#include "base/helpers.h"
#include "storage/zel_xml.h"
#include "tools/forge/content_pack.h"
#include "tools/forge/font_content.h"
#include "tools/forge/sha256.h"
#include "ui/zel_font_engine.h"

namespace {

const forge::TFontFaces Faces{BF_FONT_UI, BF_FONT_DISPLAY};

// Drawn once for all tests: a few hundred glyphs at up to 25 sizes each.
const std::vector<forge::TFontSheet>& Fonts() {
  // Being local to the function, the list is built at the first call, when Faces already exists.
  // It never changes afterwards, so references from Fonts() and Font() hold for the whole run.
  static const std::vector<forge::TFontSheet> fonts = forge::MakeFonts(Faces);
  return fonts;
}

// An unknown name throws, which fails the calling test at once; there is no sheet that could
// sensibly be returned instead.
const forge::TFontSheet& Font(const std::string& name) {
  for (const forge::TFontSheet& f : Fonts())
    if (f.Name == name) return f;
  throw std::runtime_error("no font " + name);
}

// Starts with one empty part, so n separators always give n + 1 parts. Empty text gives one empty
// part, and a trailing comma gives an empty last entry, which ReadMetrics then reports for not
// having six fields.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  return parts;
}

// The metrics text read as the game reads it: entries split at commas, fields at colons, each a
// strict decimal number.
std::vector<forge::TGlyphEntry> ReadMetrics(const std::string& text) {
  std::vector<forge::TGlyphEntry> entries;
  for (const std::string& entry : Split(text, ',')) {
    const std::vector<std::string> f = Split(entry, ':');
    EXPECT_EQ(f.size(), 6u) << entry;
    // A malformed entry is reported above and left out, since reading f[5] of a shorter list would
    // run past its end. The result is then shorter, so the caller's comparison of sizes fails too.
    if (f.size() != 6) continue;
    entries.push_back({bf::StrToIntStrict(f[0]), bf::StrToIntStrict(f[1]), bf::StrToIntStrict(f[2]), bf::StrToIntStrict(f[3]),
                       bf::StrToIntStrict(f[4]), bf::StrToIntStrict(f[5])});
  }
  return entries;
}

bool SameEntry(const forge::TGlyphEntry& a, const forge::TGlyphEntry& b) {
  return a.Code == b.Code && a.X == b.X && a.Y == b.Y && a.Before == b.Before && a.Width == b.Width && a.After == b.After;
}

TEST(FontSheet, DocumentsReadBackThroughTheGameReaderAsTheSheetsEntries) {
  const struct {
    const char* Name;
    int Height;
  } cases[] = {{"ZelUnicode", 16}, {"Artistik", 28}, {"ArtistikDigits", 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const forge::TFontSheet& font = Font(c.Name);
    bf::TZelParser doc;
    doc.LoadFromText(forge::FontDocument(font));
    ASSERT_GE(doc.ChildCount(), 1);
    const bf::TZelXMLTag& tag = *doc.ChildByIndex(0);
    // Together with the four lookups below, the exact count shows that the tag carries Name,
    // Height, Picture and Metrics and nothing else.
    ASSERT_EQ(tag.AttributeCount(), 4);
    EXPECT_EQ(tag.FindAttribute("Name")->Value, c.Name);
    EXPECT_EQ(tag.FindAttribute("Height")->Value, std::to_string(c.Height));
    EXPECT_EQ(tag.FindAttribute("Picture")->Value, std::string(c.Name) + ".png");
    const std::string metrics = tag.FindAttribute("Metrics")->Value;
    EXPECT_EQ(metrics.find_first_of(" \r\n"), std::string::npos) << "one line, no blanks";
    const std::vector<forge::TGlyphEntry> read = ReadMetrics(metrics);
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(read.size(), font.Entries.size());
    for (size_t k = 0; k < read.size(); ++k) EXPECT_TRUE(SameEntry(read[k], font.Entries[k])) << "entry " << k;
  }
}

TEST(FontSheet, EveryWantedCodeHasAnInkedGlyphInItsOwnCellAndTheBoxComesFirst) {
  // Walks the recipes rather than the finished sheets, so a font that was asked for but never
  // drawn makes Font throw instead of passing unnoticed.
  for (const forge::TFontRecipe& recipe : forge::FontRecipes(Faces)) {
    SCOPED_TRACE(recipe.Name);
    const forge::TFontSheet& font = Font(recipe.Name);
    const bf::TPicture& sheet = font.Picture;
    EXPECT_EQ(font.Height, recipe.Height);
    ASSERT_TRUE(sheet.HasAlpha);
    EXPECT_EQ(sheet.Colour, std::vector<uint8_t>(sheet.Colour.size(), 255)) << "white: the game tints by alpha alone";

    // The box: code 0 first, a closed outline in its cell, and not a glyph of its own.
    const forge::TGlyphEntry& box = font.Entries.front();
    EXPECT_EQ(box.Code, 0);
    ASSERT_GE(box.Width, 3);
    EXPECT_FALSE(font.HasGlyph(0));
    EXPECT_FALSE(font.HasGlyph(0x4E2D));
    // Compares addresses: a character without a glyph must get the box entry itself, not an equal
    // copy of it.
    EXPECT_EQ(&font.EntryFor(0x4E2D), &box);
    int boxInk = 0;
    // Adds 1 for each fully opaque pixel in the leftmost column of the box's cell. A 16 px font
    // needs at least 8 of them, which leaves room for blank rows above and below the outline.
    for (int y = box.Y; y < box.Y + font.Height; ++y) boxInk += sheet.AlphaAt(box.X, y) == 255;
    EXPECT_GE(boxInk, font.Height / 2) << "the box's left side";

    std::set<int> codes;
    // Inserting a code that is already in the set gives false, which is how a repeated entry is
    // found.
    for (const forge::TGlyphEntry& e : font.Entries) EXPECT_TRUE(codes.insert(e.Code).second) << forge::CodeName(e.Code) << " twice";
    for (const forge::TCodeWant& want : recipe.Codes) {
      const bool missing = std::count(font.Missing.begin(), font.Missing.end(), want.Code) > 0;
      // A wanted code must be either drawn or listed in Missing, never both and never neither. The
      // next line lets only Optional codes be listed there.
      EXPECT_EQ(font.HasGlyph(want.Code), !missing) << forge::CodeName(want.Code);
      EXPECT_TRUE(!missing || want.Need == forge::TCodeNeed::Optional) << forge::CodeName(want.Code);
    }

    // Cells inside the sheet, none overlapping another; all ink inside some cell; every glyph
    // but the blanks has ink.
    std::vector<int> owner(sheet.PixelCount(), -1);
    // For each pixel of the sheet, owner keeps the index of the entry whose cell covers it, or -1
    // for none. Pixels run row by row: in a sheet 256 wide, x 5 and y 2 is index 2 * 256 + 5 =
    // 517.
    for (size_t k = 0; k < font.Entries.size(); ++k) {
      const forge::TGlyphEntry& e = font.Entries[k];
      const bool blank = e.Code == ' ' || e.Code == forge::NoBreakSpace || e.Code == forge::NarrowNoBreakSpace;
      EXPECT_EQ(e.Width == 0, blank) << forge::CodeName(e.Code);
      // Stops the test if a cell leaves the sheet, since the loops below use these coordinates to
      // index owner and the alpha plane without another check.
      ASSERT_TRUE(e.X >= 0 && e.Y >= 0 && e.X + e.Width <= sheet.Width && e.Y + font.Height <= sheet.Height) << forge::CodeName(e.Code);
      int ink = 0;
      for (int y = e.Y; y < e.Y + font.Height && e.Width > 0; ++y)
        for (int x = e.X; x < e.X + e.Width; ++x) {
          int& o = owner[static_cast<size_t>(y) * sheet.Width + x];
          // The message is put together only when the expectation fails, and o is then a real
          // entry index, so Entries[o] is never read with -1.
          EXPECT_EQ(o, -1) << forge::CodeName(e.Code) << " overlaps " << forge::CodeName(font.Entries[o].Code);
          o = static_cast<int>(k);
          ink += sheet.AlphaAt(x, y);
        }
      EXPECT_EQ(ink == 0, blank) << forge::CodeName(e.Code);
      // Holds for the blanks as well: they have no width and no ink but must still move the pen,
      // or words would run together.
      EXPECT_GT(e.Advance(), 0) << forge::CodeName(e.Code);
    }
    int stray = 0;
    // Each term is 1 for a pixel that has ink while no cell owns it. This needs the finished owner
    // map, hence a second pass after all cells are entered.
    for (size_t i = 0; i < owner.size(); ++i) stray += owner[i] < 0 && sheet.Alpha[i] != 0;
    EXPECT_EQ(stray, 0) << "pixels with ink outside every cell";
  }
}

TEST(FontSheet, WidthsArePlausibleAndEveryLanguageLineHasItsGlyphs) {
  const forge::TFontSheet& ui = Font("ZelUnicode");
  const forge::TFontSheet& display = Font("Artistik");
  // The word has 11 letters, so 70 to 110 px allows an average advance of about 6.4 to 10 px each.
  // The range leaves room for small differences between faces and still catches a wrong scale.
  EXPECT_GE(ui.TextWidth(u"Brackenfold"), 70);
  EXPECT_LE(ui.TextWidth(u"Brackenfold"), 110);
  EXPECT_GT(display.TextWidth(u"Brackenfold"), ui.TextWidth(u"Brackenfold"));
  EXPECT_EQ(ui.TextWidth(u""), 0);
  // A text's width is the plain sum of its advances, with no kerning between neighbours.
  EXPECT_EQ(ui.TextWidth(u"iW"), ui.EntryFor('i').Advance() + ui.EntryFor('W').Advance());
  EXPECT_LT(ui.EntryFor('i').Advance(), ui.EntryFor('W').Advance());
  EXPECT_LT(ui.EntryFor(forge::NarrowNoBreakSpace).Advance(), ui.EntryFor('m').Advance());
  EXPECT_LE(display.EntryFor(forge::NarrowNoBreakSpace).Advance(), display.EntryFor(' ').Advance());

  const std::u16string lines[] = {
      u"Brackenfold: the quick brown fox jumps over the lazy dog \u2014 \u201Cready\u201D? 12,50 \u20AC \u2122 \u2022 \u2026",
      u"Gr\u00F6\u00DFe \u00C4rger \u00DCberma\u00DF \u00E4\u00F6\u00FC\u00DF \u201EJa\u201C \u201Aja\u2018 \u1E9E",
      u"\u00C9l\u00E8ve\u202F: \u00AB\u00A0\u0153uvre\u00A0\u00BB, \u00E7a, o\u00F9, No\u00EBl, \u00CF\u00EE \u0152 \u0178 \u2039a\u203A",
      u"\u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 \u0401\u0436 \u2116 7 \u0490\u0491 \u0404\u0454 "
      u"\u0406\u0456 \u0407\u0457 \u040E\u045E \u2013 \u2010",
  };
  // Goes through the lines one UTF-16 unit at a time, which is one character each here because
  // none of them needs a surrogate pair.
  for (const forge::TFontSheet* font : {&ui, &display})
    for (const std::u16string& line : lines)
      for (char16_t c : line) EXPECT_TRUE(font->HasGlyph(c)) << font->Name << " " << forge::CodeName(c);
  // The digits font is held only to this short set, so it is left out of the language lines above.
  for (char16_t c : std::u16string(u" +,-0123456789x")) EXPECT_TRUE(Font("ArtistikDigits").HasGlyph(c)) << forge::CodeName(c);
}

TEST(FontSheet, TheGamesFontEngineReadsTheDocumentsAsDrawn) {
  // One engine loads all the sheets, because the picture list checked at the end must hold them in
  // loading order.
  bf::TZelFontEngine engine;
  for (const forge::TFontSheet& sheet : Fonts()) {
    SCOPED_TRACE(sheet.Name);
    const std::string document = forge::FontDocument(sheet);
    const bf::TZelFont& font = engine.LoadFont(std::vector<uint8_t>(document.begin(), document.end()));
    EXPECT_EQ(font.Name(), sheet.Name);
    EXPECT_EQ(font.Height, sheet.Height);
    EXPECT_TRUE(font.GlyphRectsFit());
    ASSERT_EQ(font.CharDescs().size(), sheet.Entries.size());
    // The second text contains U+4E2D, which none of the three fonts has, so the engine and the
    // sheet must also agree on the width of the replacement box.
    for (const std::u16string& text : {std::u16string(u"Brackenfold 12,50 \u20AC"), std::u16string(u"\u0416\u00E9\u4E2D x+-")})
      EXPECT_EQ(font.TextWidth(text), sheet.TextWidth(text));
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would
    // never end. ASSERT stops at the first difference instead of reporting up to 65536 of them.
    for (int c = 0; c < 0x10000; ++c) ASSERT_EQ(font.HasGlyph(static_cast<char16_t>(c)), sheet.HasGlyph(c)) << forge::CodeName(c);
  }
  // The names are joined by CR LF, with none after the last. The order is that of Fonts(), which
  // other tests also rely on when they pick a font by index.
  EXPECT_EQ(engine.FontPictures(), "ZelUnicode.png\r\nArtistik.png\r\nArtistikDigits.png");
}

TEST(FontSheet, TwoDrawingsAreIdentical) {
  // Draws the first recipe afresh and sets it against the first cached sheet, so recipes and
  // sheets must keep the same order. Comparing the document covers the metrics, and comparing the
  // encoded PNG covers the pixels.
  const forge::TFontSheet again = forge::RenderFontSheet(forge::FontRecipes(Faces).front());
  const forge::TFontSheet& first = Fonts().front();
  EXPECT_EQ(forge::FontDocument(again), forge::FontDocument(first));
  EXPECT_EQ(bf::EncodePng(again.Picture), bf::EncodePng(first.Picture));
}

TEST(FontSheet, AFaceWithoutACharacterActsByItsNeed) {
  constexpr int Absent = 0x4E2D;  // no sans face of the build has Chinese
  struct TCase {
    forge::TCodeNeed Need;
    const char* Error;  // empty: builds
  };
  const TCase cases[] = {{forge::TCodeNeed::Required, "has no glyph for U+4E2D, which Probe needs"},
                         {forge::TCodeNeed::Optional, ""},
                         {forge::TCodeNeed::BlankIfMissing, ""},
                         {forge::TCodeNeed::LikeIfMissing, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Need));
    // Space and A are in the recipe because the fallbacks are measured against them: a blank takes
    // the advance of the space, and a like-glyph copies the character given as the third field of
    // the pushed code.
    forge::TFontRecipe recipe{"Probe", 16, BF_FONT_UI, "fonts-dejavu-core", 256, {{' ', forge::TCodeNeed::Required}, {'A', forge::TCodeNeed::Required}}};
    recipe.Codes.push_back({Absent, c.Need, 'A'});
    if (*c.Error) {
      try {
        forge::RenderFontSheet(recipe);
        ADD_FAILURE() << "builds";
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(c.Error), std::string::npos) << e.what();
      }
      // A Required code that the face lacks leaves no sheet to look at, so the checks below are
      // for the other three needs.
      continue;
    }
    const forge::TFontSheet font = forge::RenderFontSheet(recipe);
    // For the Optional case this is the replacement box, since the code has no entry of its own;
    // that case therefore looks at Missing and HasGlyph instead.
    const forge::TGlyphEntry& made = font.EntryFor(Absent);
    switch (c.Need) {
      case forge::TCodeNeed::Optional:
        EXPECT_EQ(font.Missing, std::vector<int>{Absent});
        EXPECT_FALSE(font.HasGlyph(Absent));
        break;
      case forge::TCodeNeed::BlankIfMissing:
        EXPECT_EQ(made.Width, 0);
        EXPECT_EQ(made.Advance(), font.EntryFor(' ').Advance());
        break;
      // Reached by LikeIfMissing alone, as Required has already left through the continue above.
      default:
        EXPECT_EQ(made.Width, font.EntryFor('A').Width);
        EXPECT_EQ(made.Advance(), font.EntryFor('A').Advance());
        EXPECT_NE(made.X, font.EntryFor('A').X) << "a cell of its own";
        break;
    }
  }
}

TEST(FontSheet, AMissingFaceNamesItsPackage) {
  forge::TFontRecipe recipe{"ZelUnicode", 16, "no-such-dir/DejaVuSans.ttf", "fonts-dejavu-core", 1024, forge::TextFontCodes()};
  try {
    forge::RenderFontSheet(recipe);
    FAIL() << "builds";
  } catch (const std::runtime_error& e) {
    // Both halves of the message are checked: the path that was tried and the package that
    // provides the face, so that whoever runs the build knows what to install.
    EXPECT_NE(std::string(e.what()).find("no-such-dir/DejaVuSans.ttf: missing font file"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("install the Debian package fonts-dejavu-core"), std::string::npos) << e.what();
  }
}

TEST(FontSheet, TheNoteNamesVersionFacesAndCounts) {
  const std::string note = forge::FontsNote(Fonts());
  // The note has to carry what identifies a drawing: the library version, the face's path and
  // digest, the sizes and the glyph count. The expected digest and count come from the sheets
  // themselves, so a changed face needs no edit here.
  for (const std::string& part : {std::string("FreeType 2."), std::string("ZelUnicode: ") + BF_FONT_UI, Fonts()[1].FaceSha256,
                                  std::string("em 13 px in a 16 px cell"), std::to_string(Fonts()[0].Entries.size()) + " glyphs"})
    EXPECT_NE(note.find(part), std::string::npos) << part << "\n" << note;
}

TEST(FontSheet, LosslessPicturesKeepTheirNameAndBytes) {
  forge::TContentPack pack;
  pack.AddLosslessPicture("Glyphs", Fonts()[2].Picture);
  ASSERT_EQ(pack.Members().size(), 1u);
  EXPECT_EQ(pack.Members()[0].Name, "Glyphs.png");
  EXPECT_EQ(pack.Members()[0].Kind, forge::KindPicture);
  EXPECT_EQ(bf::DecodePng(pack.Members()[0].Bytes).Alpha, Fonts()[2].Picture.Alpha);
  // The second name differs from the first only in its capital letter, so base names must be
  // compared without regard to case, and across both ways of adding a picture.
  EXPECT_THROW(pack.AddPicture("glyphs", Fonts()[2].Picture), std::runtime_error) << "one base, two pictures";
}

TEST(Sha256, KnownDigests) {
  // The lengths are chosen around SHA-256's 64-byte block: 0, 3, 56 and 64 bytes. At 56 the marker
  // byte and the 8-byte length no longer fit (56 + 1 + 8 = 65), so padding spills into a second
  // block; at 64 the text fills one block and padding takes another.
  const struct {
    std::string Text;
    const char* Digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  for (const auto& c : cases) EXPECT_EQ(forge::Sha256Hex(std::vector<uint8_t>(c.Text.begin(), c.Text.end())), c.Digest) << c.Text;
}

}  // namespace
