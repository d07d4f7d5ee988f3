// font_render.cpp: the glyph sheets drawn with FreeType: the largest em at which every glyph of
// the font fits its cell, each glyph's coverage on the baseline, the replacement box, and shelf
// packing in metrics order.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/file_system.h"
#include "tools/forge/font_sheet.h"
#include "tools/forge/sha256.h"

namespace forge {

namespace {

struct TLibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
// The library must still be alive when this runs.
struct TFaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// One glyph's coverage, trimmed to its inked rows and columns, placed from the pen on the
// baseline: Left columns to the right, Top rows up. A blank has Width 0.
struct TRendered {
  int Code = 0;
  int Left = 0, Top = 0, Width = 0, Rows = 0, Advance = 0;
  std::vector<uint8_t> Coverage;  // Width * Rows
};

// Owns one FreeType library and one face opened from memory. FreeType reads the font bytes in
// place, so the vector given to the constructor must outlive the object, as must the recipe. Call
// SetEm before Render; the size holds until the next SetEm.
class TFace {
 public:
  TFace(const TFontRecipe& recipe, const std::vector<uint8_t>& bytes) : Recipe(recipe) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
    // Owned before the face is opened, so the throw below still releases the library.
    Library.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library.get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
      throw std::runtime_error(recipe.FacePath + ": not a font file FreeType can read (" + recipe.Name + " needs the face of " +
                               recipe.Package + ")");
    Face.reset(face);
  }

  std::string Version() const {
    FT_Int major = 0, minor = 0, patch = 0;
    FT_Library_Version(Library.get(), &major, &minor, &patch);
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  }

  // Index 0 is FreeType's answer for a character the face does not map.
  bool Has(int code) const { return FT_Get_Char_Index(Face.get(), static_cast<FT_ULong>(code)) != 0; }

  void SetEm(int pixels) {
    // A width of 0 tells FreeType to use the height for both directions.
    if (FT_Set_Pixel_Sizes(Face.get(), 0, static_cast<FT_UInt>(pixels)) != 0)
      throw std::runtime_error(Recipe.FacePath + ": cannot be set to " + std::to_string(pixels) + " px");
  }

  TRendered Render(int code) {
    // For an unmapped code the index is 0 and the face's own missing-glyph shape would be drawn,
    // so test Has first where that matters.
    const FT_UInt index = FT_Get_Char_Index(Face.get(), static_cast<FT_ULong>(code));
    // Light hinting snaps stems to rows only, so shapes keep their widths at small sizes.
    if (FT_Load_Glyph(Face.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
      throw std::runtime_error(Recipe.FacePath + ": cannot render " + CodeName(code));
    const FT_GlyphSlot slot = Face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    TRendered r;
    r.Code = code;
    // The advance is in 64ths of a pixel; adding 32 rounds to the nearest whole one. 593 (9.27 px)
    // gives 9 and 608 (9.5 px) gives 10.
    r.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // A glyph without a bitmap, such as the space, returns as a blank that still carries its
    // advance.
    if (bitmap.width == 0 || bitmap.rows == 0) return r;
    // The indexing below takes one byte a pixel and the top row first; a negative pitch would mean
    // the rows run the other way.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0)
      throw std::runtime_error(Recipe.FacePath + ": " + CodeName(code) + " does not render as grey coverage");
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // Rows are stepped by pitch, not width, since they may be padded.
    const auto at = [&](int x, int y) { return bitmap.buffer[static_cast<size_t>(y) * bitmap.pitch + x]; };
    // The bounds start inside out, so the first inked pixel sets all four; a bitmap with no ink
    // leaves right at -1 and counts as a blank.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y) != 0) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0) return r;
    r.Left = slot->bitmap_left + left;
    // Top counts rows upward from the baseline, so trimming empty rows lowers it: bitmap_top 12
    // with one empty row gives 11.
    r.Top = slot->bitmap_top - top;
    r.Width = right - left + 1;
    r.Rows = bottom - top + 1;
    r.Coverage.reserve(static_cast<size_t>(r.Width) * r.Rows);
    // The pixels are copied out because the glyph slot is reused by the next FT_Load_Glyph.
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) r.Coverage.push_back(at(x, y));
    return r;
  }

 private:
  const TFontRecipe& Recipe;
  // Declared before Face so that it is destroyed after it: FT_Done_FreeType also frees the
  // library's faces, and closing one afterwards would free it twice.
  std::unique_ptr<std::remove_pointer_t<FT_Library>, TLibraryCloser> Library;
  std::unique_ptr<std::remove_pointer_t<FT_Face>, TFaceCloser> Face;
};

// Up is the most rows any measured glyph has above the baseline, Down the most below it.
struct TFit {
  int Em = 0, Up = 0, Down = 0;
};

// From the line height down, the first em at which the tallest glyph and the deepest one of the
// font fit one cell together, so no glyph loses a row.
TFit FitEm(TFace& face, const TFontRecipe& recipe) {
  // Up and Down usually come from different glyphs, so their sum is what a cell must hold. In a 16
  // pixel cell, Up 13 and Down 4 make 17 and the next smaller em is tried.
  for (int em = recipe.Height; em >= 4; --em) {
    face.SetEm(em);
    TFit fit{em, 0, 0};
    for (const TCodeWant& want : recipe.Codes) {
      // Codes the face lacks are passed over here; RenderFontSheet decides later whether each is
      // an error, left out or made.
      if (!face.Has(want.Code)) continue;
      const TRendered r = face.Render(want.Code);
      if (r.Width == 0) continue;
      fit.Up = std::max(fit.Up, r.Top);
      fit.Down = std::max(fit.Down, r.Rows - r.Top);
    }
    if (fit.Up + fit.Down <= recipe.Height) return fit;
  }
  throw std::runtime_error(recipe.FacePath + ": no em size fits the glyphs of " + recipe.Name + " into " +
                           std::to_string(recipe.Height) + " px");
}

// The replacement glyph: a hollow box about 0.6 em wide and as tall as a capital, one column
// clear on either side.
TRendered ReplacementBox(int em, int capHeight) {
  TRendered box;
  // Adding 2 before dividing by 5 rounds to nearest: em 16 gives 50 / 5 = 10. At least three
  // columns and rows keep the middle hollow.
  box.Width = std::max(3, (em * 3 + 2) / 5);
  box.Rows = std::max(3, capHeight);
  box.Left = 1;
  // Top equal to Rows stands the box on the baseline.
  box.Top = box.Rows;
  box.Advance = box.Width + 2;
  box.Coverage.assign(static_cast<size_t>(box.Width) * box.Rows, 0);
  for (int y = 0; y < box.Rows; ++y)
    for (int x = 0; x < box.Width; ++x)
      if (x == 0 || y == 0 || x == box.Width - 1 || y == box.Rows - 1) box.Coverage[static_cast<size_t>(y) * box.Width + x] = 255;
  return box;
}

// An empty file is treated like a missing one, so both name the package to install.
std::vector<uint8_t> ReadFace(const TFontRecipe& recipe) {
  std::optional<platform::TBytes> bytes = platform::ReadFileBytes(recipe.FacePath);
  if (!bytes || bytes->empty())
    throw std::runtime_error(recipe.FacePath + ": missing font file for " + recipe.Name + "; install the Debian package " +
                             recipe.Package + " or point the build at the face");
  return std::move(*bytes);
}

}  // namespace

std::string CodeName(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// Searches from the end, so a later duplicate wins, and stops before index 0, which is the
// fallback. Entries must not be empty.
const TGlyphEntry& TFontSheet::EntryFor(int code) const {
  for (size_t k = Entries.size(); k-- > 1;)
    if (Entries[k].Code == code) return Entries[k];
  return Entries.front();
}

// Compares addresses, since the front entry is what EntryFor returns when it finds nothing. The
// space counts as present even without an entry.
bool TFontSheet::HasGlyph(int code) const { return code == ' ' || &EntryFor(code) != &Entries.front(); }

// Sums advances one UTF-16 unit at a time, without kerning; a surrogate pair is looked up as two
// codes.
int TFontSheet::TextWidth(std::u16string_view text) const {
  int width = 0;
  for (char16_t c : text) width += EntryFor(c).Advance();
  return width;
}

TFontSheet RenderFontSheet(const TFontRecipe& recipe) {
  // Declared before `face`, which reads from this buffer until it is destroyed.
  const std::vector<uint8_t> bytes = ReadFace(recipe);
  TFace face(recipe, bytes);
  TFontSheet sheet;
  sheet.Name = recipe.Name;
  sheet.Height = recipe.Height;
  sheet.FacePath = recipe.FacePath;
  sheet.FaceSha256 = Sha256Hex(bytes);
  sheet.FreeTypeVersion = face.Version();

  const TFit fit = FitEm(face, recipe);
  sheet.EmPixels = fit.Em;
  // Rows the glyphs leave free are shared above and below, so captions centre by their cells.
  sheet.Baseline = fit.Up + (recipe.Height - fit.Up - fit.Down) / 2;
  face.SetEm(fit.Em);
  // Without an "H" the box takes the full height above the baseline, and it is held to that height
  // in any case.
  const int capHeight = std::min(fit.Up, face.Has('H') ? face.Render('H').Top : fit.Up);
  const int spaceAdvance = face.Render(' ').Advance;

  // The box keeps code 0 and must stay first, because EntryFor falls back to the front entry.
  std::vector<TRendered> glyphs{ReplacementBox(fit.Em, capHeight)};
  for (const TCodeWant& want : recipe.Codes) {
    if (face.Has(want.Code)) {
      glyphs.push_back(face.Render(want.Code));
      continue;
    }
    if (want.Need == TCodeNeed::Required)
      throw std::runtime_error(recipe.FacePath + " has no glyph for " + CodeName(want.Code) + ", which " + recipe.Name + " needs");
    if (want.Need == TCodeNeed::Optional) {
      // No entry is made, so a lookup of this code ends at the replacement box.
      sheet.Missing.push_back(want.Code);
      continue;
    }
    sheet.Synthesised.push_back(want.Code);
    if (want.Need == TCodeNeed::LikeIfMissing) {
      if (!face.Has(want.Like))
        throw std::runtime_error(recipe.FacePath + " has no glyph for " + CodeName(want.Code) + " nor for " + CodeName(want.Like) +
                                 ", which " + recipe.Name + " needs");
      glyphs.push_back(face.Render(want.Like));
      glyphs.back().Code = want.Code;
      continue;
    }
    TRendered blank;
    blank.Code = want.Code;
    // The narrow space is half a space rounded up and at least one pixel: a space of 5 gives 3.
    blank.Advance = want.Code == NarrowNoBreakSpace ? std::max(1, (spaceAdvance + 1) / 2) : spaceAdvance;
    glyphs.push_back(blank);
  }

  // Shelves as tall as a cell, one pixel apart; blanks take no room.
  int x = 0, y = 0, usedWidth = 1;
  for (const TRendered& g : glyphs) {
    TGlyphEntry e;
    e.Code = g.Code;
    e.Width = g.Width;
    e.Before = g.Width > 0 ? g.Left : 0;
    // Whatever the bearings, the three parts add up to the advance: 9 with Before 1 and Width 7
    // leaves 1, and an overhanging glyph leaves a negative After.
    e.After = g.Advance - e.Before - e.Width;
    if (g.Width > recipe.SheetWidth) throw std::runtime_error(recipe.Name + ": " + CodeName(g.Code) + " is wider than the sheet");
    if (g.Width > 0) {
      // A glyph may end exactly at the edge: on a 1024 pixel sheet, x 1015 takes a width of 9,
      // while 10 starts a new shelf.
      if (x + g.Width > recipe.SheetWidth) {
        x = 0;
        y += recipe.Height + 1;
      }
      e.X = x;
      e.Y = y;
      x += g.Width + 1;
      // x already includes the gap after the glyph, which the sheet's width leaves out.
      usedWidth = std::max(usedWidth, x - 1);
    }
    sheet.Entries.push_back(e);
  }

  sheet.Picture = bf::MakePicture(usedWidth, y + recipe.Height, true, 0);
  // The colour is white even where alpha is 0, so the shape lies in the alpha alone.
  std::fill(sheet.Picture.Colour.begin(), sheet.Picture.Colour.end(), uint8_t{255});
  for (size_t k = 0; k < glyphs.size(); ++k) {
    const TRendered& g = glyphs[k];
    const TGlyphEntry& e = sheet.Entries[k];
    // Entries and glyphs run in step, so index k pairs them. With the baseline at row 12, a glyph
    // of Top 11 starts one row below the top of its cell.
    const int top = e.Y + sheet.Baseline - g.Top;
    for (int row = 0; row < g.Rows; ++row)
      for (int col = 0; col < g.Width; ++col)
        sheet.Picture.AlphaAt(e.X + col, top + row) = g.Coverage[static_cast<size_t>(row) * g.Width + col];
  }
  return sheet;
}

}  // namespace forge
