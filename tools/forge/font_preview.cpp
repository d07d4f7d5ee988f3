// font_preview.cpp: a page per font for looking at: its sheet as the first start leaves it, and
// lines of every language laid out glyph by glyph as the game lays out a text (each glyph at the
// pen plus its space before, the pen moving by the glyph's advance), at full and double size.
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "imagegen/png_morf.h"
#include "platform/file_system.h"
#include "storage/file_folder.h"
#include "tools/forge/preview.h"

namespace forge {

namespace {

constexpr uint8_t Back[3] = {52, 44, 40};  // blue, green, red: a dark slate
constexpr uint8_t Cell[3] = {72, 62, 58};  // the band of a line's cells
constexpr int Margin = 8;

struct TPage {
  bf::TPicture Picture;
  void Fill(int x, int y, int w, int h, const uint8_t* colour) {
    for (int j = std::max(0, y); j < std::min(Picture.Height, y + h); ++j)
      for (int i = std::max(0, x); i < std::min(Picture.Width, x + w); ++i) std::copy(colour, colour + 3, Picture.ColourAt(i, j));
  }
  // The alpha of the sheet's rectangle in one colour, each pixel `scale` times.
  void Glyph(const bf::TPicture& sheet, int sx, int sy, int w, int h, int x, int y, int scale, const uint8_t* colour) {
    for (int j = 0; j < h * scale; ++j)
      for (int i = 0; i < w * scale; ++i) {
        const int px = x + i, py = y + j, gx = sx + i / scale, gy = sy + j / scale;
        if (px < 0 || py < 0 || px >= Picture.Width || py >= Picture.Height || gx >= sheet.Width || gy >= sheet.Height) continue;
        const int a = sheet.HasAlpha ? sheet.AlphaAt(gx, gy) : 255;
        uint8_t* c = Picture.ColourAt(px, py);
        for (int k = 0; k < 3; ++k) c[k] = static_cast<uint8_t>((colour[k] * a + c[k] * (255 - a) + 127) / 255);
      }
  }
};

void DrawLine(TPage& page, const TFontSheet& font, const bf::TPicture& sheet, std::u16string_view text, int x, int y, int scale,
              const uint8_t* colour) {
  page.Fill(x, y, font.TextWidth(text) * scale, font.Height * scale, Cell);
  int pen = x;
  for (char16_t c : text) {
    const TGlyphEntry& e = font.EntryFor(c);
    page.Glyph(sheet, e.X, e.Y, e.Width, font.Height, pen + e.Before * scale, y, scale, colour);
    pen += e.Advance() * scale;
  }
}

std::vector<std::u16string> SampleLines(const TFontSheet& font) {
  if (font.Entries.size() < 40) return {u"+1250 x3, -40", u"0123456789 x+,-", u"+5 x 2"};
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

}  // namespace

void SaveFontPreviews(const std::vector<TFontSheet>& fonts, const std::string& derivedArchive, const std::string& directory) {
  const std::unique_ptr<bf::TFileFolder> derived = bf::TFileFolder::OpenFolder(derivedArchive);
  for (const TFontSheet& font : fonts) {
    const int index = derived->FileIndex(font.PictureName());
    if (index < 0) throw std::runtime_error("the derived archive has no " + font.PictureName());
    const bf::TPicture sheet = bf::DecodePng(bf::MemberBytes(*derived, index).Vector());
    const std::vector<std::u16string> lines = SampleLines(font);
    int width = sheet.Width;
    for (const std::u16string& line : lines) width = std::max(width, font.TextWidth(line) * 2);
    const int height = sheet.Height + static_cast<int>(lines.size()) * font.Height * 3 + Margin * (2 * static_cast<int>(lines.size()) + 3);
    TPage page{bf::MakePicture(width + 2 * Margin, height, false)};
    page.Fill(0, 0, page.Picture.Width, page.Picture.Height, Back);
    const uint8_t white[3] = {255, 255, 255}, gold[3] = {90, 200, 250};
    page.Glyph(sheet, 0, 0, sheet.Width, sheet.Height, Margin, Margin, 1, white);
    int y = sheet.Height + 2 * Margin;
    for (const std::u16string& line : lines) {
      DrawLine(page, font, sheet, line, Margin, y, 1, white);
      y += font.Height + Margin;
    }
    for (const std::u16string& line : lines) {
      DrawLine(page, font, sheet, line, Margin, y, 2, gold);
      y += font.Height * 2 + Margin;
    }
    const std::vector<uint8_t> png = bf::EncodePng(page.Picture);
    std::string error;
    if (!platform::ReplaceFile(platform::JoinPath(directory, "font_" + font.Name + ".png"), png.data(), png.size(), false, error))
      throw std::runtime_error(error);
  }
}

}  // namespace forge
