// interface_preview.cpp: draws each window of the interface document alone, as a guide for the
// eye: the pack's pictures and its bitmap fonts, captions laid out by the labels' own layout.
#include "tools/forge/interface_preview.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "base/helpers.h"
#include "platform/file_system.h"
#include "tools/forge/art_canvas.h"
#include "tools/forge/interface_check.h"
#include "tools/forge/interface_source.h"
#include "ui/text_blocks.h"
#include "base/utf_text.h"

namespace forge {

namespace {

// The pack's bitmap fonts drawn with Cairo: every glyph is its cell of the sheet used as a mask
// in the caption's colour, as the game paints glyphs.
class TBitmapFonts {
 public:
  // Makes one alpha-only surface for each sheet, so that a glyph can be painted in whatever colour
  // the caption asks for. The sheets are kept by pointer and must outlive this object.
  explicit TBitmapFonts(const std::vector<TFontSheet>& fonts) {
    for (const TFontSheet& sheet : fonts) {
      cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, sheet.Picture.Width, sheet.Picture.Height);
      unsigned char* data = cairo_image_surface_get_data(mask);
      // Cairo may pad its rows, so a pixel is found by the stride and not by the picture's width.
      const int stride = cairo_image_surface_get_stride(mask);
      // A sheet without an alpha channel counts as opaque everywhere, which paints its cells as
      // full blocks.
      for (int y = 0; y < sheet.Picture.Height; ++y)
        for (int x = 0; x < sheet.Picture.Width; ++x)
          data[static_cast<ptrdiff_t>(y) * stride + x] = sheet.Picture.HasAlpha ? sheet.Picture.AlphaAt(x, y) : 255;
      // Cairo has to be told that the pixels were written behind its back before it uses the
      // surface as a mask.
      cairo_surface_mark_dirty(mask);
      Fonts.push_back({&sheet, mask});
    }
  }
  ~TBitmapFonts() {
    for (const TFont& f : Fonts) cairo_surface_destroy(f.Mask);
  }
  // The destructor releases the masks, so a copy would release the same surfaces a second time.
  TBitmapFonts(const TBitmapFonts&) = delete;
  TBitmapFonts& operator=(const TBitmapFonts&) = delete;

  // The font by name, or the body font when the pack has no such font.
  const TFontSheet* Sheet(const std::string& name) const {
    for (const TFont& f : Fonts)
      if (f.Sheet->Name == name) return f.Sheet;
    // The first sheet passed in stands in for an unknown name; nullptr comes back only when there
    // are no sheets at all.
    return Fonts.empty() ? nullptr : Fonts.front().Sheet;
  }
  // With no sheets at all a line still counts as 16 pixels high, while its text has no width.
  int Height(const std::string& name) const { return Sheet(name) ? Sheet(name)->Height : 16; }
  int Width(const std::string& name, const std::u16string& text) const { return Sheet(name) ? Sheet(name)->TextWidth(text) : 0; }

  // Draws one line with its cells' top at `top`; returns its width.
  int Draw(cairo_t* cr, const std::string& name, const std::u16string& text, int x, int top, const TColour& colour) const {
    const TFontSheet* sheet = Sheet(name);
    if (sheet == nullptr) return 0;
    cairo_surface_t* mask = nullptr;
    // The mask is sought by the sheet found above and not by the name, so that an unknown font
    // gets the mask of the sheet standing in for it.
    for (const TFont& f : Fonts)
      if (f.Sheet == sheet) mask = f.Mask;
    int pen = x;
    for (char16_t c : text) {
      const TGlyphEntry& e = sheet->EntryFor(c);
      // A glyph without a picture draws nothing but still moves the pen on below.
      if (e.Width > 0) {
        cairo_save(cr);
        // The clip leaves just this glyph's cell open; without it the mask would paint the
        // neighbouring cells of the sheet as well.
        cairo_rectangle(cr, pen + e.Before, top, e.Width, sheet->Height);
        cairo_clip(cr);
        SetColour(cr, colour);
        // The whole sheet is shifted until the wanted cell lies at the pen. With the pen at 100,
        // Before 1, top 50 and a cell at (40, 20), the sheet goes to (61, 30), which brings the
        // cell to (101, 50).
        cairo_mask_surface(cr, mask, pen + e.Before - e.X, top - e.Y);
        cairo_restore(cr);
      }
      pen += e.Advance();
    }
    return pen - x;
  }

 private:
  struct TFont {
    const TFontSheet* Sheet;
    cairo_surface_t* Mask;
  };
  std::vector<TFont> Fonts;
};

// A font sheet as the labels' layout measures it.
class TSheetMeasure : public bf::ITextMeasure {
 public:
  // The sheet may be nullptr, when there are no fonts; the measures then match what TBitmapFonts
  // answers in that case.
  explicit TSheetMeasure(const TFontSheet* sheet) : Sheet(sheet) {}
  int CharWidth(char16_t c) const override { return Sheet ? Sheet->EntryFor(c).Advance() : 0; }
  int TextWidth(std::u16string_view text) const override { return Sheet ? Sheet->TextWidth(text) : 0; }
  int FontHeight() const override { return Sheet ? Sheet->Height : 16; }

 private:
  const TFontSheet* Sheet;
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The lowest byte is red, then green, then blue. 33023 is 128 * 256 + 255, so it gives red 1.0,
// green about 0.5 and blue 0.
TColour ColourOf(const std::string& decimal) {
  const int v = bf::StrToIntOrZero(decimal);
  return {(v & 255) / 255.0, (v >> 8 & 255) / 255.0, (v >> 16 & 255) / 255.0};
}

struct TBox {
  int X = 0, Y = 0, W = 0, H = 0;
};

// Paints windows from the objects' start values. Window and Hints are the entry points; both place
// captions through Caption, which notes the ones that stick out of their widgets. Pack, objects
// and fonts are held by reference and must outlive the painter.
class TWindowPainter {
 public:
  TWindowPainter(const TContentPack& pack, const std::vector<TInterfaceObject>& objects, const TBitmapFonts& fonts)
      : Pack(pack), Objects(objects), Fonts(fonts) {
    // Parents are looked up by name through this index; if a name came twice, the later object
    // would be the one found.
    for (size_t k = 0; k < objects.size(); ++k) Index[objects[k].Name] = k;
  }

  bf::TPicture Window(const TInterfaceObject& window) {
    TCanvas canvas(800, 600);
    Backdrop(canvas, window.Name);
    // Widgets are painted in document order, so a later one covers an earlier one where they
    // overlap.
    for (const TInterfaceObject& o : Objects) {
      if (o.Window != window.Name || !Shown(o)) continue;
      Draw(canvas, o);
    }
    return canvas.Picture();
  }

  // Every hint of the game screen in a grid, each at its own size.
  bf::TPicture Hints() {
    std::vector<const TInterfaceObject*> hints;
    for (const TInterfaceObject& o : Objects)
      if (o.Class == "TZelHint") hints.push_back(&o);
    // The division rounds up: ten hints in three columns need (10 + 2) / 3 = 4 rows.
    const int columns = 3, rows = static_cast<int>((hints.size() + columns - 1) / columns);
    // At least one row is kept, so that a document without hints still gives a canvas with a
    // height.
    TCanvas canvas(columns * 270, std::max(1, rows) * 174);
    cairo_set_source_rgb(canvas.Cr(), 0.55, 0.50, 0.42);
    cairo_paint(canvas.Cr());
    for (size_t k = 0; k < hints.size(); ++k) {
      // Cells are 270 by 174 pixels with a margin of 4. Hint 4, counted from 0, falls in column 1
      // and row 1, at (274, 178).
      TBox box{static_cast<int>(k % columns) * 270 + 4, static_cast<int>(k / columns) * 174 + 4, Number(*hints[k], "Width"),
               Number(*hints[k], "Height")};
      DrawPicture(canvas, hints[k]->Get("Picture"), box.X, box.Y);
      Caption(canvas, *hints[k], box, 0);
    }
    return canvas.Picture();
  }

  // Filled while captions are drawn, so it is complete only after the windows and the hints have
  // been painted.
  const std::vector<std::string>& Warnings() const { return Notes; }

 private:
  int Number(const TInterfaceObject& o, const std::string& p) const { return bf::StrToIntOrZero(o.Get(p)); }

  const bf::TPicture* PictureOf(const std::string& name) const {
    const auto it = Pack.Pictures().find(name);
    return it == Pack.Pictures().end() ? nullptr : &it->second;
  }

  // Hidden widgets stay out, but the first thought frame of the map shows as an example.
  bool Shown(const TInterfaceObject& o) const {
    // The window itself is painted by Backdrop, before its widgets.
    if (o.Name == o.Window) return false;
    // Hints get a sheet of their own, from Hints.
    if (o.Class == "TZelHint") return false;
    // One hidden ancestor is enough to hide a widget. The walk stops at the window without asking
    // whether that is visible, so windows that start closed are previewed too.
    for (const TInterfaceObject* p = &o; p != nullptr; p = Parent(*p)) {
      if (p->Name == p->Window) break;
      // The exception covers the frame alone: widgets inside it still need their own Visible to be
      // true.
      const bool example = p->Class == "TZelTabForm" && EndsWith(p->Name, "TFThink1.1");
      if (!example && bf::LowerCase(p->Get("Visible")) != "true") return false;
    }
    return true;
  }

  // Gives nullptr when no object has the parent's name, which ends the walks up in Shown and Box.
  const TInterfaceObject* Parent(const TInterfaceObject& o) const {
    const auto it = Index.find(o.Parent);
    return it == Index.end() ? nullptr : &Objects[it->second];
  }

  // Works out the widget's place in canvas coordinates by first finding its parent's box, and so
  // on upwards. An object without a parent is placed on the 800 by 600 screen.
  TBox Box(const TInterfaceObject& o) const {
    TBox parent{0, 0, 800, 600};
    if (const TInterfaceObject* p = Parent(o)) parent = Box(*p);
    TBox b{0, 0, Number(o, "Width"), Number(o, "Height")};
    // The picture's size must be taken before the alignment, which uses the width and height. If
    // the picture is not in the pack, the written size stays.
    if (bf::LowerCase(o.Get("AutoSize")) == "aspicture")
      if (const bf::TPicture* pic = PictureOf(o.Get("Picture"))) b.W = pic->Width, b.H = pic->Height;
    // Left and Top count only on an axis without one of the alignments below; with one, the shift
    // properties take their place.
    int left = Number(o, "Left"), top = Number(o, "Top");
    const std::string h = bf::LowerCase(o.Get("HAlign")), v = bf::LowerCase(o.Get("VAlign"));
    if (h == "haleft") left = Number(o, "ShiftLeft");
    // In a parent 800 wide, a widget 200 wide with a shift of 10 starts at 400 + 10 - 100 = 310.
    if (h == "hacenter") left = parent.W / 2 + Number(o, "ShiftLeft") - b.W / 2;
    // The shift is added here as well, so a negative one moves the widget inwards: 800 - 10 - 200
    // = 590.
    if (h == "haright") left = parent.W + Number(o, "ShiftLeft") - b.W;
    if (v == "vatop") top = Number(o, "ShiftTop");
    if (v == "vacenter") top = parent.H / 2 + Number(o, "ShiftTop") - b.H / 2;
    if (v == "vabottom") top = parent.H + Number(o, "ShiftTop") - b.H;
    b.X = parent.X + left;
    b.Y = parent.Y + top;
    return b;
  }

  // Empty names and pictures that are not in the pack are passed over, so callers need not test
  // for them.
  void DrawPicture(TCanvas& canvas, const std::string& name, double x, double y, double alpha = 1.0) {
    if (name.empty()) return;
    if (const bf::TPicture* p = PictureOf(name)) canvas.PutPicture(*p, x, y, alpha);
  }

  void Backdrop(TCanvas& canvas, const std::string& window) {
    cairo_t* cr = canvas.Cr();
    const TInterfaceObject& w = Objects[Index.at(window)];
    // The play screen gets a plain ground and four frame pieces along its edges; the early return
    // skips the gradient and the window's own picture.
    if (window == "WGame") {
      cairo_set_source_rgb(cr, 0.80, 0.70, 0.54);  // the scene's sand, where play is drawn
      cairo_paint(cr);
      DrawPicture(canvas, "GamePlay_Top.png", 0, 0);
      DrawPicture(canvas, "GamePlay_Left.png", 0, 30);
      DrawPicture(canvas, "GamePlay_Right.png", 795, 30);
      DrawPicture(canvas, "GamePlay_Bottom.png", 0, 595);
      return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 600);
    if (window == "WBetweenLevel") {  // the map is drawn under it by the code
      cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.66, 0.70);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.70, 0.52);
    } else {
      cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.33, 0.36);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.24, 0.27);
    }
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this one can be released once the
    // painting is done.
    cairo_pattern_destroy(p);
    const TBox b = Box(w);
    DrawPicture(canvas, w.Get("Picture"), b.X, b.Y);
  }

  // Branches on the class, each branch painting the widget in a sample state. Classes not named
  // here, labels among them, fall through to a picture with a caption over it.
  void Draw(TCanvas& canvas, const TInterfaceObject& o) {
    const TBox b = Box(o);
    const std::string picture = o.Get("Picture");
    if (o.Class == "TZelCheckBox" || o.Class == "TZelRadioButton") {
      const bool checked = bf::LowerCase(o.Get("Checked")) == "true";
      DrawPicture(canvas, checked ? o.Get("MouseDownPicture") : picture, b.X, b.Y);
      // The caption's offset comes from the unchecked picture in both states, so the text does not
      // move when a box is drawn checked.
      const bf::TPicture* box = PictureOf(picture);
      Caption(canvas, o, b, box ? box->Width : 0);
      return;
    }
    if (o.Class == "TZelSlider") {
      DrawPicture(canvas, picture, b.X, b.Y);
      const bf::TPicture* track = PictureOf(picture);
      const bf::TPicture* bar = PictureOf(o.Get("BarPicture"));
      // Both pictures are needed to work out the travel, so without either one the bar is left
      // out.
      if (track && bar) {
        const int shift = Number(o, "BarShiftLeft");
        // The bar stands at 60 percent of its travel. A track of 200, a shift of 10 and a bar of
        // 20 leave 160 pixels, so it is drawn at 96 + 10 = 106.
        const int p = static_cast<int>(std::lround(0.6 * (track->Width - 2 * shift - bar->Width))) + shift;
        DrawPicture(canvas, o.Get("BarPicture"), b.X + p, b.Y + (b.H - bar->Height) / 2 + Number(o, "BarShiftTop"));
      }
      return;
    }
    if (o.Class == "TZelProgressBar") {
      DrawPicture(canvas, picture, b.X, b.Y);
      const int step = Number(o, "StepWidth");
      // Fills 60 percent of the steps: a width of 210 with a shift of 5 and steps of 10 gives 200
      // / 10 * 0.6 = 12 pieces. The test on the step avoids a division by zero.
      const int n = step > 0 ? static_cast<int>(std::lround((b.W - 2.0 * Number(o, "BarShiftLeft")) / step * 0.6)) : 0;
      for (int k = 0; k < n; ++k)
        DrawPicture(canvas, o.Get("BarPicture"), b.X + Number(o, "BarShiftLeft") + k * step, b.Y + Number(o, "BarShiftTop"));
      return;
    }
    if (o.Class == "TZelGrid") {
      Grid(canvas, o, b);
      return;
    }
    if (o.Class == "TZelEdit") {
      DrawPicture(canvas, picture, b.X, b.Y);
      // The width returned for the sample name puts the cursor right behind its last letter.
      const int w = Fonts.Draw(canvas.Cr(), o.Get("FontName"), u"Ann", b.X + Number(o, "TextShiftLeft"), b.Y + Number(o, "TextShiftTop"),
                               ColourOf(o.Get("Color")));
      DrawPicture(canvas, o.Get("CursorPicture"), b.X + Number(o, "TextShiftLeft") + w, b.Y + Number(o, "TextShiftTop"));
      return;
    }
    if (o.Class == "TZelForm" || o.Class == "TZelTabForm") {
      // The alpha is reduced to shown or not shown: a missing or positive value draws the picture
      // in full, any other value makes it fully transparent.
      DrawPicture(canvas, picture, b.X, b.Y, Number(o, "PictureAlpha") > 0 || !o.Has("PictureAlpha") ? 1.0 : 0.0);
      return;
    }
    DrawPicture(canvas, picture, b.X, b.Y);
    Caption(canvas, o, b, 0);
  }

  // The lines as the labels lay them out; a rich caption is cut into paragraphs at {BR/} and its
  // other tags left out, near enough to see its place.
  bf::TTextBlocks Lines(const TInterfaceObject& o, const TBox& b, int boxWidth) const {
    const TSheetMeasure measure(Fonts.Sheet(o.Get("FontName")));
    bf::TWrapArea area;
    area.Width = b.W;
    area.Height = b.H;
    // A check box or radio button passes the width of its box, which is taken off the room for the
    // text.
    area.TextAreaWidth = b.W - boxWidth;
    const std::u16string caption = bf::Utf8ToUtf16(o.Get("Caption"));
    // Captions of the other classes go to the labels' layout whole, with no search for tags.
    if (o.Class != "TZelRichLabel" && o.Class != "TZelHint") return bf::BuildTextBlocks(caption, measure, area);
    area.TextAreaWidth = b.W - Number(o, "TextShiftLeft");
    bf::TTextBlocks lines;
    std::u16string paragraph;
    // The loop runs one step past the last character so that the final paragraph, which has no tag
    // behind it, is laid out too.
    for (size_t k = 0; k <= caption.size(); ++k) {
      if (k == caption.size() || caption.compare(k, 5, u"{BR/}") == 0) {
        bf::TTextBlocks part = bf::BuildTextBlocks(paragraph, measure, area);
        // An empty paragraph must still take up a line, or two {BR/} tags in a row would leave no
        // gap.
        if (part.empty()) part.emplace_back();
        lines.insert(lines.end(), part.begin(), part.end());
        paragraph.clear();
        // With the loop's own increment this skips the five characters of the tag. In
        // "One{BR/}Two" the tag starts at 3, k becomes 7, and the next character read is the T at
        // 8.
        k += 4;
      } else if (caption[k] == u'{') {
        // Landing on the closing brace leaves the tag out, and the loop goes on with the character
        // after it.
        k = caption.find(u'}', k);
        if (k == std::u16string::npos) k = caption.size();
      } else {
        paragraph += caption[k];
      }
    }
    return lines;
  }

  // Lays the caption out, draws it line by line and, if a line leaves the widget, outlines the
  // widget in red and adds a note. Positions in the lines are relative to the widget, with
  // boxWidth added across.
  void Caption(TCanvas& canvas, const TInterfaceObject& o, const TBox& b, int boxWidth) {
    if (o.Get("Caption").empty()) return;
    const std::string font = o.Get("FontName");
    const TSheetMeasure measure(Fonts.Sheet(font));
    bf::TTextBlocks lines = Lines(o, b, boxWidth);
    // The keys are in lower case because the values are lowered before the lookup. A value not
    // listed leaves the placement's default as it is.
    static const std::map<std::string, bf::TTextAlignment> Alignments = {
        {"tacenter", bf::TTextAlignment::taCenter}, {"taright", bf::TTextAlignment::taRight}, {"tajustify", bf::TTextAlignment::taJustify}};
    static const std::map<std::string, bf::TTextLayout> Layouts = {{"tlcenter", bf::TTextLayout::tlCenter}, {"tlbottom", bf::TTextLayout::tlBottom}};
    bf::TTextPlacement placement;
    if (const auto it = Alignments.find(bf::LowerCase(o.Get("Alignment"))); it != Alignments.end()) placement.Alignment = it->second;
    if (const auto it = Layouts.find(bf::LowerCase(o.Get("Layout"))); it != Layouts.end()) placement.Layout = it->second;
    placement.TextAreaWidth = b.W - boxWidth;
    placement.Height = b.H;
    placement.TextShiftLeft = Number(o, "TextShiftLeft");
    placement.TextShiftTop = Number(o, "TextShiftTop");
    placement.LineSpace = Number(o, "LineSpace");
    // This call sets the X and Y of each line, so it has to come before the drawing and the test
    // for fit.
    bf::LayoutTextBlocks(lines, measure.FontHeight(), placement);
    bool cut = false;
    for (const bf::TTextBlock& line : lines) {
      Fonts.Draw(canvas.Cr(), font, line.Text, b.X + boxWidth + line.X, b.Y + line.Y, ColourOf(o.Get("Color")));
      // One line over an edge is enough. In a widget 100 wide with a box of 20, a line at 5 that
      // is 80 wide ends at 105 and counts as cut.
      cut = cut || line.X < 0 || boxWidth + line.X + line.Width > b.W || line.Y < 0 || line.Y + measure.FontHeight() > b.H;
    }
    if (!cut) return;
    cairo_t* cr = canvas.Cr();
    // The half pixel centres the one-pixel stroke on whole pixels, so the outline stays sharp.
    cairo_rectangle(cr, b.X + 0.5, b.Y + 0.5, b.W - 1, b.H - 1);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, {1, 0.1, 0.1});
    cairo_stroke(cr);
    Notes.push_back("window " + o.Window + ", widget " + o.Name + ": its caption may not fit");
  }

  // Paints sample rows, since a grid's real rows are not in the document. The columns come from
  // the widget's AddColumns script, one command for each column.
  void Grid(TCanvas& canvas, const TInterfaceObject& o, const TBox& b) {
    DrawPicture(canvas, o.Get("Picture"), b.X, b.Y);
    const int border = Number(o, "BorderWidth"), rowHeight = Number(o, "RowsHeight");
    // The cursor picture is shown on the first row, centred on its height.
    if (const bf::TPicture* cursor = PictureOf(o.Get("CursorPicture")))
      DrawPicture(canvas, o.Get("CursorPicture"), b.X + border, b.Y + border + (rowHeight - cursor->Height) / 2);
    std::string rest;
    // Each column must end with a semicolon: text after the last one goes to rest, which is not
    // used here.
    const std::vector<std::string> columns = SplitScript(o.Get("AddColumns"), rest);
    static const std::vector<std::vector<std::string>> Wide = {{"1", "Ann", "12,400"}, {"2", "Bram", "9,850"}, {"3", "Cleo", "7,120"}};
    static const std::vector<std::vector<std::string>> Narrow = {{"Ann"}, {"Bram"}, {"Cleo"}};
    // A grid with a single column shows names alone; with more columns, each row has a number, a
    // name and a score.
    const auto& rows = columns.size() > 1 ? Wide : Narrow;
    for (size_t r = 0; r < rows.size(); ++r) {
      int x = b.X + border;
      // Stops at the shorter of the two, so a fourth column stays empty and a second one alone
      // leaves out the score.
      for (size_t c = 0; c < columns.size() && c < rows[r].size(); ++c) {
        const int w = bf::StrToIntOrZero(bf::AttributeValue(columns[c], "Width"));
        const std::string font = bf::AttributeValue(columns[c], "FontName");
        const int shift = bf::StrToIntOrZero(bf::AttributeValue(columns[c], "TextShiftLeft"));
        const std::string align = bf::AttributeValue(columns[c], "Alignment");
        const std::u16string text = bf::Utf8ToUtf16(rows[r][c]);
        const int tw = Fonts.Width(font, text);
        // In a column 100 wide, a text of 40 with a shift of 5 starts at 35 when centred, at 65 on
        // the right and at 5 otherwise.
        const int tx = align == "taCenter" ? (w - tw) / 2 + shift : align == "taRight" ? w + shift - tw : shift;
        // With a border of 4, rows of 30 and a font of 20, the row with index 2 has its text 4 +
        // 60 + 5 = 69 pixels below the grid's top.
        const int ty = b.Y + border + static_cast<int>(r) * rowHeight + (rowHeight - Fonts.Height(font)) / 2;
        Fonts.Draw(canvas.Cr(), font, text, x + tx, ty, ColourOf(bf::AttributeValue(columns[c], "Color")));
        // The column's full width is added whatever its text measures, so columns line up from row
        // to row.
        x += w;
      }
    }
  }

  const TContentPack& Pack;
  const std::vector<TInterfaceObject>& Objects;
  const TBitmapFonts& Fonts;
  // From an object's name to its place in Objects.
  std::map<std::string, size_t> Index;
  std::vector<std::string> Notes;
};

void SavePng(const bf::TPicture& picture, const std::string& path) {
  const std::vector<uint8_t> png = bf::EncodePng(picture);
  std::string error;
  if (!platform::ReplaceFile(path, png.data(), png.size(), false, error)) throw std::runtime_error(error);
}

// Every small picture the document names, at twice its size on a checker, in document order.
void SaveWidgetSheet(const TContentPack& pack, const std::vector<TInterfaceObject>& objects, const std::string& path) {
  std::vector<std::string> names;
  for (const TInterfaceObject& o : objects)
    for (const char* p : {"Picture", "MouseOverPicture", "MouseDownPicture", "BarPicture", "MouseOverBarPicture", "CursorPicture"}) {
      const std::string name = o.Get(p);
      const auto it = pack.Pictures().find(name);
      // Names not found in the pack are skipped here, which is why the lookup with at() below
      // cannot fail.
      if (it == pack.Pictures().end() || it->second.Width > 300 || it->second.Height > 180) continue;
      // The linear search drops repeats while keeping the order of first mention, which a set
      // would lose.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  TCanvas sheet(1200, 900);
  PaintChecker(sheet, 0.36, 0.30);
  std::vector<const bf::TPicture*> pictures;
  for (const std::string& name : names) pictures.push_back(&pack.Pictures().at(name));
  LayOutAtTwice(sheet, pictures, 6);
  SavePng(sheet.Picture(), path);
}

// All windows at a quarter of their size, six a row, each named below.
void SaveContactSheet(const std::vector<std::pair<std::string, bf::TPicture>>& windows, const TBitmapFonts& fonts,
                      const std::string& path) {
  // Rounded up as in Hints: 13 windows need (13 + 5) / 6 = 3 rows.
  const int columns = 6, rows = static_cast<int>((windows.size() + columns - 1) / columns);
  TCanvas sheet(columns * 204, rows * 172);
  cairo_t* cr = sheet.Cr();
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.13);
  cairo_paint(cr);
  for (size_t k = 0; k < windows.size(); ++k) {
    // A window shrinks to 200 by 150, so a cell of 204 by 172 leaves a margin of 2 and a strip
    // below for the name.
    const double x = static_cast<double>(k % columns) * 204 + 2, y = static_cast<double>(k / columns) * 172 + 2;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 0.25, 0.25);
    sheet.PutPicture(windows[k].second, 0, 0);
    // The scale must be undone before the name is drawn, or the text would shrink to a quarter as
    // well.
    cairo_restore(cr);
    fonts.Draw(cr, "ZelUnicode", bf::Utf8ToUtf16(windows[k].first), static_cast<int>(x), static_cast<int>(y) + 151, {0.9, 0.88, 0.82});
  }
  SavePng(sheet.Picture(), path);
}

}  // namespace

// Reads the document back from the pack, so the previews show what was packed. Each window is
// painted and saved under its own name, then come the hints, the contact sheet and the sheet of
// widget pictures. A document that cannot be read or a file that cannot be written throws, and
// files saved before that stay.
void SaveInterfacePreviews(const TContentPack& pack, const std::vector<TFontSheet>& fontSheets, const std::string& directory) {
  const TBitmapFonts fonts(fontSheets);
  std::string document;
  for (const TMember& m : pack.Members())
    if (m.Name == InterfaceDocumentName) document.assign(m.Bytes.begin(), m.Bytes.end());
  const std::vector<TInterfaceObject> objects = ReadInterfaceObjects(document);
  const std::string dir = platform::JoinPath(directory, "windows");
  if (!platform::CreateDirectories(dir)) throw std::runtime_error("cannot create " + dir);
  TWindowPainter painter(pack, objects, fonts);
  std::vector<std::pair<std::string, bf::TPicture>> windows;
  // An object that is its own window is a top-level one; the rest are painted as part of theirs.
  for (const TInterfaceObject& o : objects)
    if (o.Name == o.Window) {
      // The pictures are kept after saving because the contact sheet needs all of them at once.
      windows.emplace_back(o.Name, painter.Window(o));
      SavePng(windows.back().second, platform::JoinPath(dir, o.Name + ".png"));
    }
  SavePng(painter.Hints(), platform::JoinPath(dir, "WGame_hints.png"));
  SaveContactSheet(windows, fonts, platform::JoinPath(directory, "windows.png"));
  SaveWidgetSheet(pack, objects, platform::JoinPath(directory, "widgets.png"));
  // Printed last, since the notes gather while windows and hints are painted; a caption that may
  // not fit does not stop the previews.
  for (const std::string& note : painter.Warnings()) std::fprintf(stderr, "forge: preview: %s\n", note.c_str());
}

}  // namespace forge
