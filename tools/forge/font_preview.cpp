// font_preview.cpp: a page per font for looking at: its sheet as the first start leaves it, and
// lines of every language drawn by the game's own font engine and glyph kernel from the derived
// archive's document and sheet, at full size and enlarged twice.
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "graphics/char_rects.h"
#include "imagegen/png_morf.h"
#include "platform/file_system.h"
#include "storage/file_folder.h"
#include "tools/forge/preview.h"
#include "ui/zel_font_engine.h"

namespace forge {

namespace {

constexpr uint8_t Back[3] = {52, 44, 40};  // blue, green, red: a dark slate
constexpr uint8_t Cell[3] = {72, 62, 58};  // the band of a line's cells
constexpr uint32_t White = 0xFFFFFF;
constexpr int Margin = 8;

// Pixels of 32 bits (blue, green, red, unused) with an optional alpha map, as the surfaces hold.
struct TPixels {
  // View holds raw pointers into this object's own buffers, so a TPixels is to be built in place:
  // a copy would still view the pixels of the original. Bytes start at zero and the null alpha
  // marks a plain surface such as the page.
  TPixels(int width, int height) : Bytes(static_cast<size_t>(width) * height * 4) {
    View = {Bytes.data(), width * 4, width, height, platform::TPixelFormat::B8G8R8X8, nullptr};
  }
  // Widens three colour bytes a pixel to four, leaving the unused fourth at zero. A picture
  // without alpha gets 255 throughout, so it draws fully opaque.
  explicit TPixels(const bf::TPicture& picture) : TPixels(picture.Width, picture.Height) {
    for (size_t i = 0; i < picture.PixelCount(); ++i) std::copy_n(&picture.Colour[i * 3], 3, &Bytes[i * 4]);
    Alpha = picture.HasAlpha ? picture.Alpha : std::vector<uint8_t>(picture.PixelCount(), 255);
    // Taken after the assignment above, which may give Alpha a new buffer; an earlier pointer
    // could dangle.
    View.Alpha = Alpha.data();
  }
  // The rectangle covers x to x + w - 1 and y to y + h - 1 and is clipped to the surface, so
  // negative or oversized values write nothing outside Bytes.
  void Fill(int x, int y, int w, int h, const uint8_t* colour) {
    for (int j = std::max(0, y); j < std::min(View.Height, y + h); ++j)
      for (int i = std::max(0, x); i < std::min(View.Width, x + w); ++i) std::copy_n(colour, 3, &Bytes[(static_cast<size_t>(j) * View.Width + i) * 4]);
  }
  std::vector<uint8_t> Bytes;
  std::vector<uint8_t> Alpha;
  bf::TPixelView View;
};

// Draws the font engine's glyph list from the one sheet into the page, as the game's ExtDraw
// does into its frame buffer; nothing else is drawn.
class TPageGraphic : public bf::IZelGraphic {
 public:
  // Keeps references, so the engine, sheet and page must outlive this object.
  TPageGraphic(const bf::TZelFontEngine& engine, const TPixels& sheet, TPixels& page) : Engine(engine), Sheet(sheet), Page(page) {}
  // The picture name is ignored because there is one sheet to draw from. The first `count`
  // rectangles of the engine's list are drawn, so the list must still be the one the engine built
  // for this call.
  void ExtDraw(const std::string&, int count) override { bf::DrawCharsRects(Sheet.View, Page.View, Engine.Glyphs().data(), count); }
  void Draw(const std::string&, const std::string&, bf::TBlendingMode, int, int, uint8_t, std::optional<bf::TRect>) override {}
  void DrawBumpMap(const std::string&, const std::string&, int, int) override {}
  void DrawRect(const std::string&, bf::TRect, uint32_t, uint8_t, uint8_t) override {}
  void DrawColoredAlpha(const std::string&, const std::string&, int, int, uint32_t, uint8_t) override {}
  // Reports the sheet's size whatever picture is asked for.
  void GetPictureSize(int& w, int& h, const std::string&) override { w = Sheet.View.Width, h = Sheet.View.Height; }
  void GetScreenSize(int& w, int& h) override { w = Page.View.Width, h = Page.View.Height; }
  void PlaySound(const std::string&) override {}
  void PostFormDraw(const std::string&) override {}
  void LowExtDraw(const std::string&, bf::TRect, const std::string&, int, int, uint32_t, uint8_t) override {}

 private:
  const bf::TZelFontEngine& Engine;
  const TPixels& Sheet;
  TPixels& Page;
};

// A font without "A" is taken for the score font and gets lines made of its few characters. The
// others get the language samples; the ideograph U+4E2D near the end is in neither code list, so
// it shows the replacement box, and the bar after the no-break space makes that blank's width
// visible.
std::vector<std::u16string> SampleLines(const bf::TZelFont& font) {
  if (!font.HasGlyph(u'A')) return {u"+1250 x3, -40", u"0123456789 x+,-", u"+5 x 2"};
  return {
      u"Brackenfold \u2014 The quick brown fox jumps over the lazy dog. 0123456789 \u20AC 12,50 \u2122",
      u"Deutsch: Gr\u00F6\u00DFe, \u00C4rger, \u00DCberma\u00DF, \u201EAnf\u00FChrung\u201C \u2013 \u201Aso\u2018 \u1E9E",
      u"Fran\u00E7ais\u202F: \u00AB\u202F\u0153uvre\u202F\u00BB, \u00E7a, o\u00F9, No\u00EBl, \u00E9l\u00E8ve, \u0152, \u0178, \u2039a\u203A",
      u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439: \u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 "
      u"\u044D\u0442\u0438\u0445 \u043C\u044F\u0433\u043A\u0438\u0445 \u0431\u0443\u043B\u043E\u043A. \u2116 5 \u2026",
      u"\u0490\u0491 \u0404\u0454 \u0406\u0456 \u0407\u0457 \u040E\u045E \u2022 \u0141\u00F3d\u017A \u0158\u00ED\u010Dka "
      u"\u00C5ngstr\u00F6m \u2018x\u2019 \u201Cy\u201D \u2010 missing: \u4E2D\u00A0|",
  };
}

// The index is tested first, so a member that is not there is reported by name and its bytes are
// not asked for.
std::vector<uint8_t> MemberOf(bf::TFileFolder& archive, const std::string& name) {
  const int index = archive.FileIndex(name);
  if (index < 0) throw std::runtime_error("the derived archive has no " + name);
  return bf::MemberBytes(archive, index).Vector();
}

// The page as a picture, with the rows from `from` on repeated below at twice the size.
bf::TPicture WithEnlargedRows(const TPixels& page, int from) {
  const int w = page.View.Width, h = page.View.Height;
  // The page keeps its size at the top and the repeated rows take twice their number. A page 100
  // rows high with `from` 60 gives 100 + 2 * 40 = 180 rows.
  bf::TPicture out = bf::MakePicture(2 * w, h + 2 * (h - from), false);
  for (int y = 0; y < out.Height; ++y)
    for (int x = 0; x < out.Width; ++x) {
      const bool enlarged = y >= h;
      // Halving maps each source pixel to a 2 x 2 square. With h 100 and `from` 60, output rows
      // 100 and 101 both read row 60, and row 179 reads row 99.
      const int sx = enlarged ? x / 2 : x, sy = enlarged ? from + (y - h) / 2 : y;
      // In the unscaled part the right half lies beyond the page and takes the background colour;
      // in the enlarged part x / 2 stays below w.
      const uint8_t* source = sx < w ? &page.Bytes[(static_cast<size_t>(sy) * w + sx) * 4] : Back;
      std::copy_n(source, 3, out.ColourAt(x, y));
    }
  return out;
}

}  // namespace

// Needs an archive that already holds every font's document and sheet; WriteContent returns the
// path of one it has checked.
void SaveFontPreviews(const std::vector<TFontSheet>& fonts, const std::string& derivedArchive, const std::string& directory) {
  const std::unique_ptr<bf::TFileFolder> derived = bf::TFileFolder::OpenFolder(derivedArchive);
  for (const TFontSheet& sheet : fonts) {
    // A fresh engine for each font keeps its glyph list apart from that of the previous page.
    bf::TZelFontEngine engine;
    const bf::TZelFont& font = engine.LoadFont(MemberOf(*derived, sheet.DocumentName()));
    // The sheet is fetched by the name in the parsed document, not by sheet.PictureName(), so the
    // page also proves the link between the two members.
    const TPixels glyphs(bf::DecodePng(MemberOf(*derived, font.Picture)));
    const std::vector<std::u16string> lines = SampleLines(font);
    int width = glyphs.View.Width;
    for (const std::u16string& line : lines) width = std::max(width, font.TextWidth(line));
    // Room for the sheet with a margin above and below it. Each line then owns its cell height
    // plus one margin: five lines of a 16 pixel font take 5 * 24 = 120 rows.
    const int linesTop = glyphs.View.Height + 2 * Margin;
    TPixels page(width + 2 * Margin, linesTop + static_cast<int>(lines.size()) * (font.Height + Margin));
    page.Fill(0, 0, page.View.Width, page.View.Height, Back);
    TPageGraphic graphic(engine, glyphs, page);
    engine.SetGraphic(&graphic);

    // The source rectangle names its last column and row, hence the - 1. It shows the complete
    // sheet in white at full opacity.
    const bf::TCharRect whole{{0, 0, glyphs.View.Width - 1, glyphs.View.Height - 1}, Margin, Margin, White, 255};
    bf::DrawCharsRects(glyphs.View, page.View, &whole, 1);
    int y = linesTop;
    for (const std::u16string& line : lines) {
      // The band goes down before the text, which would otherwise be painted over. Its width is
      // the sum of advances, so glyphs that overhang their cells show up against it.
      page.Fill(Margin, y, font.TextWidth(line), font.Height, Cell);
      font.TextOut(Margin, y, White, 255, line);
      y += font.Height + Margin;
    }
    const std::vector<uint8_t> png = bf::EncodePng(WithEnlargedRows(page, linesTop));
    std::string error;
    if (!platform::ReplaceFile(platform::JoinPath(directory, "font_" + sheet.Name + ".png"), png.data(), png.size(), false, error))
      throw std::runtime_error(error);
  }
}

}  // namespace forge
