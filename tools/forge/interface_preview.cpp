// interface_preview.cpp: draws each window of the interface document alone, as a guide for the
// eye: the pictures are the pack's own, the captions stand-ins in outline faces.
#include "tools/forge/interface_preview.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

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

namespace forge {

namespace {

struct TFace {
  const char* Family;
  cairo_font_weight_t Weight;
  double Size;
  int Height;  // the bitmap font's line height
};

// Outline faces near the bitmap fonts' look and size.
TFace FaceOf(const std::string& font) {
  if (font == "Artistik") return {"Comfortaa", CAIRO_FONT_WEIGHT_BOLD, 21, 28};
  return {"DejaVu Sans", CAIRO_FONT_WEIGHT_NORMAL, 12.5, 16};
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TColour ColourOf(const std::string& decimal) {
  const int v = bf::StrToIntOrZero(decimal);
  return {(v & 255) / 255.0, (v >> 8 & 255) / 255.0, (v >> 16 & 255) / 255.0};
}

struct TBox {
  int X = 0, Y = 0, W = 0, H = 0;
};

class TWindowPainter {
 public:
  TWindowPainter(const TContentPack& pack, const std::vector<TInterfaceObject>& objects) : Pack(pack), Objects(objects) {
    for (size_t k = 0; k < objects.size(); ++k) Index[objects[k].Name] = k;
  }

  bf::TPicture Window(const TInterfaceObject& window) {
    TCanvas canvas(800, 600);
    Backdrop(canvas, window.Name);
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
    const int columns = 3, rows = static_cast<int>((hints.size() + columns - 1) / columns);
    TCanvas canvas(columns * 270, std::max(1, rows) * 174);
    cairo_set_source_rgb(canvas.Cr(), 0.55, 0.50, 0.42);
    cairo_paint(canvas.Cr());
    for (size_t k = 0; k < hints.size(); ++k) {
      TBox box{static_cast<int>(k % columns) * 270 + 4, static_cast<int>(k / columns) * 174 + 4, Number(*hints[k], "Width"),
               Number(*hints[k], "Height")};
      DrawPicture(canvas, hints[k]->Get("Picture"), box.X, box.Y);
      Caption(canvas, *hints[k], box, 0);
    }
    return canvas.Picture();
  }

  const std::vector<std::string>& Warnings() const { return Notes; }

 private:
  int Number(const TInterfaceObject& o, const std::string& p) const { return bf::StrToIntOrZero(o.Get(p)); }

  const bf::TPicture* PictureOf(const std::string& name) const {
    const auto it = Pack.Pictures().find(name);
    return it == Pack.Pictures().end() ? nullptr : &it->second;
  }

  // Hidden widgets stay out, but the first thought frame of the map shows as an example.
  bool Shown(const TInterfaceObject& o) const {
    if (o.Name == o.Window) return false;
    if (o.Class == "TZelHint") return false;
    for (const TInterfaceObject* p = &o; p != nullptr; p = Parent(*p)) {
      if (p->Name == p->Window) break;
      const bool example = p->Class == "TZelTabForm" && EndsWith(p->Name, "TFThink1.1");
      if (!example && bf::LowerCase(p->Get("Visible")) != "true") return false;
    }
    return true;
  }

  const TInterfaceObject* Parent(const TInterfaceObject& o) const {
    const auto it = Index.find(o.Parent);
    return it == Index.end() ? nullptr : &Objects[it->second];
  }

  TBox Box(const TInterfaceObject& o) const {
    TBox parent{0, 0, 800, 600};
    if (const TInterfaceObject* p = Parent(o)) parent = Box(*p);
    TBox b{0, 0, Number(o, "Width"), Number(o, "Height")};
    if (bf::LowerCase(o.Get("AutoSize")) == "aspicture")
      if (const bf::TPicture* pic = PictureOf(o.Get("Picture"))) b.W = pic->Width, b.H = pic->Height;
    int left = Number(o, "Left"), top = Number(o, "Top");
    const std::string h = bf::LowerCase(o.Get("HAlign")), v = bf::LowerCase(o.Get("VAlign"));
    if (h == "haleft") left = Number(o, "ShiftLeft");
    if (h == "hacenter") left = parent.W / 2 + Number(o, "ShiftLeft") - b.W / 2;
    if (h == "haright") left = parent.W + Number(o, "ShiftLeft") - b.W;
    if (v == "vatop") top = Number(o, "ShiftTop");
    if (v == "vacenter") top = parent.H / 2 + Number(o, "ShiftTop") - b.H / 2;
    if (v == "vabottom") top = parent.H + Number(o, "ShiftTop") - b.H;
    b.X = parent.X + left;
    b.Y = parent.Y + top;
    return b;
  }

  void DrawPicture(TCanvas& canvas, const std::string& name, double x, double y, double alpha = 1.0) {
    if (name.empty()) return;
    if (const bf::TPicture* p = PictureOf(name)) canvas.PutPicture(*p, x, y, alpha);
  }

  void Backdrop(TCanvas& canvas, const std::string& window) {
    cairo_t* cr = canvas.Cr();
    const TInterfaceObject& w = Objects[Index.at(window)];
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
    cairo_pattern_destroy(p);
    const TBox b = Box(w);
    DrawPicture(canvas, w.Get("Picture"), b.X, b.Y);
  }

  void Draw(TCanvas& canvas, const TInterfaceObject& o) {
    const TBox b = Box(o);
    const std::string picture = o.Get("Picture");
    if (o.Class == "TZelCheckBox" || o.Class == "TZelRadioButton") {
      const bool checked = bf::LowerCase(o.Get("Checked")) == "true";
      DrawPicture(canvas, checked ? o.Get("MouseDownPicture") : picture, b.X, b.Y);
      const bf::TPicture* box = PictureOf(picture);
      Caption(canvas, o, b, box ? box->Width : 0);
      return;
    }
    if (o.Class == "TZelSlider") {
      DrawPicture(canvas, picture, b.X, b.Y);
      const bf::TPicture* track = PictureOf(picture);
      const bf::TPicture* bar = PictureOf(o.Get("BarPicture"));
      if (track && bar) {
        const int shift = Number(o, "BarShiftLeft");
        const int p = static_cast<int>(std::lround(0.6 * (track->Width - 2 * shift - bar->Width))) + shift;
        DrawPicture(canvas, o.Get("BarPicture"), b.X + p, b.Y + (b.H - bar->Height) / 2 + Number(o, "BarShiftTop"));
      }
      return;
    }
    if (o.Class == "TZelProgressBar") {
      DrawPicture(canvas, picture, b.X, b.Y);
      const int step = Number(o, "StepWidth");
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
      const TFace face = FaceOf(o.Get("FontName"));
      const double w = Text(canvas, face, "Ann", b.X + Number(o, "TextShiftLeft"), b.Y + Number(o, "TextShiftTop"), ColourOf(o.Get("Color")));
      DrawPicture(canvas, o.Get("CursorPicture"), b.X + Number(o, "TextShiftLeft") + w, b.Y + Number(o, "TextShiftTop"));
      return;
    }
    if (o.Class == "TZelForm" || o.Class == "TZelTabForm") {
      DrawPicture(canvas, picture, b.X, b.Y, Number(o, "PictureAlpha") > 0 || !o.Has("PictureAlpha") ? 1.0 : 0.0);
      return;
    }
    DrawPicture(canvas, picture, b.X, b.Y);
    Caption(canvas, o, b, 0);
  }

  double Text(TCanvas& canvas, const TFace& face, const std::string& text, double x, double top, const TColour& c) {
    cairo_t* cr = canvas.Cr();
    cairo_select_font_face(cr, face.Family, CAIRO_FONT_SLANT_NORMAL, face.Weight);
    cairo_set_font_size(cr, face.Size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_move_to(cr, x, top + (face.Height - (fe.ascent + fe.descent)) / 2 + fe.ascent);
    SetColour(cr, c);
    cairo_show_text(cr, text.c_str());
    return te.x_advance;
  }

  double Width(TCanvas& canvas, const TFace& face, const std::string& text) {
    cairo_t* cr = canvas.Cr();
    cairo_select_font_face(cr, face.Family, CAIRO_FONT_SLANT_NORMAL, face.Weight);
    cairo_set_font_size(cr, face.Size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    return te.x_advance;
  }

  // Word wrap as the labels do it, one paragraph a {BR/} for rich labels; other tags are left out.
  std::vector<std::string> Lines(TCanvas& canvas, const TInterfaceObject& o, const TFace& face, double area, bool& cut) {
    std::string caption = o.Get("Caption");
    std::vector<std::string> paragraphs;
    const bool rich = o.Class == "TZelRichLabel" || o.Class == "TZelHint";
    if (rich) {
      std::string current;
      for (size_t k = 0; k < caption.size(); ++k) {
        if (caption.compare(k, 5, "{BR/}") == 0) {
          paragraphs.push_back(current);
          current.clear();
          k += 4;
        } else if (caption[k] == '{') {
          k = caption.find('}', k);
          if (k == std::string::npos) break;
        } else {
          current += caption[k];
        }
      }
      paragraphs.push_back(current);
    } else {
      paragraphs.push_back(caption);
    }
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
      std::string line;
      for (int k = 1; k <= bf::WordCount(paragraph); ++k) {
        const std::string word = bf::WordAt(paragraph, k);
        const std::string trial = line.empty() ? word : line + " " + word;
        if (!line.empty() && Width(canvas, face, trial) > area) {
          lines.push_back(line);
          line = word;
        } else {
          line = trial;
        }
        if (Width(canvas, face, word) > area) cut = true;
      }
      lines.push_back(line);
    }
    return lines;
  }

  void Caption(TCanvas& canvas, const TInterfaceObject& o, const TBox& b, int boxWidth) {
    if (o.Get("Caption").empty()) return;
    const TFace face = FaceOf(o.Get("FontName"));
    const int shiftLeft = Number(o, "TextShiftLeft"), shiftTop = Number(o, "TextShiftTop"), space = Number(o, "LineSpace");
    const double area = b.W - boxWidth;
    bool cut = false;
    const std::vector<std::string> lines = Lines(canvas, o, face, area - std::max(0, shiftLeft), cut);
    const int n = static_cast<int>(lines.size());
    const int total = face.Height * n + (n - 1) * space;
    const std::string layout = bf::LowerCase(o.Get("Layout")), align = bf::LowerCase(o.Get("Alignment"));
    int y0 = shiftTop;
    if (layout == "tlcenter") y0 = (b.H - total) / 2 + shiftTop;
    if (layout == "tlbottom") y0 = b.H - total + shiftTop;
    if (y0 < 0 || y0 + total > b.H) cut = true;
    for (int i = 0; i < n; ++i) {
      const double w = Width(canvas, face, lines[i]);
      double x = shiftLeft;
      if (align == "tacenter") x = (area - w) / 2 + shiftLeft;
      if (align == "taright") x = area + shiftLeft - w;
      if (x < 0 || x + w > area + std::max(0, shiftLeft) + 0.5) cut = true;
      Text(canvas, face, lines[i], b.X + boxWidth + x, b.Y + y0 + i * (face.Height + space), ColourOf(o.Get("Color")));
    }
    if (!cut) return;
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, b.X + 0.5, b.Y + 0.5, b.W - 1, b.H - 1);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, {1, 0.1, 0.1});
    cairo_stroke(cr);
    Notes.push_back("window " + o.Window + ", widget " + o.Name + ": its caption may not fit");
  }

  void Grid(TCanvas& canvas, const TInterfaceObject& o, const TBox& b) {
    DrawPicture(canvas, o.Get("Picture"), b.X, b.Y);
    const int border = Number(o, "BorderWidth"), rowHeight = Number(o, "RowsHeight");
    if (const bf::TPicture* cursor = PictureOf(o.Get("CursorPicture")))
      DrawPicture(canvas, o.Get("CursorPicture"), b.X + border, b.Y + border + (rowHeight - cursor->Height) / 2);
    std::string rest;
    const std::vector<std::string> columns = SplitScript(o.Get("AddColumns"), rest);
    static const std::vector<std::vector<std::string>> Wide = {{"1", "Ann", "12,400"}, {"2", "Bram", "9,850"}, {"3", "Cleo", "7,120"}};
    static const std::vector<std::vector<std::string>> Narrow = {{"Ann"}, {"Bram"}, {"Cleo"}};
    const auto& rows = columns.size() > 1 ? Wide : Narrow;
    for (size_t r = 0; r < rows.size(); ++r) {
      int x = b.X + border;
      for (size_t c = 0; c < columns.size() && c < rows[r].size(); ++c) {
        const int w = bf::StrToIntOrZero(bf::AttributeValue(columns[c], "Width"));
        const TFace face = FaceOf(bf::AttributeValue(columns[c], "FontName"));
        const int shift = bf::StrToIntOrZero(bf::AttributeValue(columns[c], "TextShiftLeft"));
        const std::string align = bf::AttributeValue(columns[c], "Alignment");
        const double tw = Width(canvas, face, rows[r][c]);
        const double tx = align == "taCenter" ? (w - tw) / 2 + shift : align == "taRight" ? w + shift - tw : shift;
        const int ty = b.Y + border + static_cast<int>(r) * rowHeight + (rowHeight - face.Height) / 2;
        Text(canvas, face, rows[r][c], x + tx, ty, ColourOf(bf::AttributeValue(columns[c], "Color")));
        x += w;
      }
    }
  }

  const TContentPack& Pack;
  const std::vector<TInterfaceObject>& Objects;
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
      if (it == pack.Pictures().end() || it->second.Width > 300 || it->second.Height > 180) continue;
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
void SaveContactSheet(const std::vector<std::pair<std::string, bf::TPicture>>& windows, const std::string& path) {
  const int columns = 6, rows = static_cast<int>((windows.size() + columns - 1) / columns);
  TCanvas sheet(columns * 204, rows * 172);
  cairo_t* cr = sheet.Cr();
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.13);
  cairo_paint(cr);
  for (size_t k = 0; k < windows.size(); ++k) {
    const double x = static_cast<double>(k % columns) * 204 + 2, y = static_cast<double>(k / columns) * 172 + 2;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 0.25, 0.25);
    sheet.PutPicture(windows[k].second, 0, 0);
    cairo_restore(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, x, y + 164);
    cairo_set_source_rgb(cr, 0.9, 0.88, 0.82);
    cairo_show_text(cr, windows[k].first.c_str());
  }
  SavePng(sheet.Picture(), path);
}

}  // namespace

void SaveInterfacePreviews(const TContentPack& pack, const std::string& directory) {
  std::string document;
  for (const TMember& m : pack.Members())
    if (m.Name == InterfaceDocumentName) document.assign(m.Bytes.begin(), m.Bytes.end());
  const std::vector<TInterfaceObject> objects = ReadInterfaceObjects(document);
  const std::string dir = platform::JoinPath(directory, "windows");
  if (!platform::CreateDirectories(dir)) throw std::runtime_error("cannot create " + dir);
  TWindowPainter painter(pack, objects);
  std::vector<std::pair<std::string, bf::TPicture>> windows;
  for (const TInterfaceObject& o : objects)
    if (o.Name == o.Window) {
      windows.emplace_back(o.Name, painter.Window(o));
      SavePng(windows.back().second, platform::JoinPath(dir, o.Name + ".png"));
    }
  SavePng(painter.Hints(), platform::JoinPath(dir, "WGame_hints.png"));
  SaveContactSheet(windows, platform::JoinPath(directory, "windows.png"));
  SaveWidgetSheet(pack, objects, platform::JoinPath(directory, "widgets.png"));
  // The outline faces live in caches Cairo keeps for the process; let them go with the sheet.
  cairo_debug_reset_static_data();
  FcFini();
  for (const std::string& note : painter.Warnings()) std::fprintf(stderr, "forge: preview: %s\n", note.c_str());
}

}  // namespace forge
