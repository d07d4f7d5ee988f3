// ui_text_fuzz.cpp: outside text the widgets read: the first byte picks rich-label mark-up, the
// logo file, grid cell lists, or keys and a clipboard typed into an edit; the rest is the text.
// Every reader must stay within its bounds whatever it is given.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/utf_text.h"
#include "fuzz/fuzz_check.h"
#include "ui/added_logos.h"
#include "ui/rich_text.h"
#include "ui/widget_engine.h"
#include "ui/zel_edit.h"
#include "ui/zel_font_engine.h"
#include "ui/zel_form.h"
#include "ui/zel_grid.h"

namespace {

class TQuietEngine : public bf::TWidgetEngine {
 public:
  void QueueScript(std::string_view, std::string_view) override {}
};

// Nothing is spawned and nothing is kept: the links are only counted.
class TNoDesktop : public bf::IWidgetDesktop {
 public:
  std::string Clipboard;
  std::string ClipboardText() override { return Clipboard; }
  // A copy replaces the clipboard but is cut to 16 bytes, so a paste that follows a copy brings in
  // little text.
  void SetClipboardText(const std::string& text) override { Clipboard = text.substr(0, 16); }
  bool OpenLink(const std::string&) override { return true; }
};

class TNoPictures : public bf::ILogoPictures {
 public:
  bool HasPicture(const std::string&) const override { return false; }
  bool LoadPicture(const std::string&, const std::string&, bool, std::string& error) override {
    error = "no pictures here";
    return false;
  }
};

// Widths from 0 to 9 and one glyph that moves the pen back, so no measure can be trusted.
bf::TZelFontEngine& Fonts() {
  static bf::TZelFontEngine fonts;
  static bool loaded = false;
  if (!loaded) {
    std::string metrics = "0:0:0:0:3:0,32:0:0:0:4:0,65:0:0:-20:1:0";
    // The width is the last digit of the letter's code: 'a' (97) gets 7, 'd' (100) gets 0 and 'm'
    // (109) gets 9, so lines with zero-width letters occur.
    for (int c = 'a'; c <= 'z'; ++c) metrics += "," + std::to_string(c) + ":0:0:0:" + std::to_string(c % 10) + ":0";
    for (const char* name : {"ZelUnicode", "Small"}) {
      const std::string doc = std::string("<Font Name=\"") + name + "\" Height=\"12\" Metrics=\"" + metrics + "\"/>";
      fonts.LoadFont(std::span(reinterpret_cast<const uint8_t*>(doc.data()), doc.size()));
    }
    loaded = true;
  }
  return fonts;
}

void RichText(std::string_view text) {
  bf::TRichArea area;
  area.Width = 200;
  area.FontName = "ZelUnicode";
  area.Alignment = bf::TTextAlignment::taJustify;
  const bf::TRichLayout layout = bf::LayoutRichText(bf::Utf8ToUtf16(text), area, Fonts());
  FUZZ_CHECK(layout.Words.size() <= bf::MaxRichWords);
  FUZZ_CHECK(layout.Links.size() <= bf::MaxRichLinks);
  for (const bf::TRichLink& link : layout.Links) FUZZ_CHECK(link.Word < static_cast<int>(layout.Words.size()));
}

// Must run before a reader creates its own widget, since the grid and the edit name WTitle as
// their parent.
void Widgets(TQuietEngine& engine, TNoDesktop& desktop) {
  engine.SetFonts(&Fonts());
  engine.SetDesktop(&desktop);
  engine.CreateObject("WTitle", "Screen", "TZelForm");
  engine.ResolveParents();
}

void LogoFile(std::string_view text) {
  TQuietEngine engine;
  TNoDesktop desktop;
  TNoPictures pictures;
  Widgets(engine, desktop);
  bf::TAddedLogos logos(engine, pictures, nullptr, "/nonexistent-game-folder/");
  // The input is cut to MaxFileBytes first, so the limit on size is met before the text reaches
  // the parser.
  logos.LoadText(text.substr(0, bf::TAddedLogos::MaxFileBytes), "AddLogo.xml");
  FUZZ_CHECK(logos.Links().size() <= bf::TAddedLogos::MaxEntries);
  for (size_t i = 0; i < logos.Links().size(); ++i) logos.OpenLink("AddLogo" + std::to_string(i));
}

void GridCells(std::string_view text) {
  TQuietEngine engine;
  TNoDesktop desktop;
  Widgets(engine, desktop);
  auto* grid = dynamic_cast<bf::TZelGrid*>(engine.Object(engine.CreateObject("G", "WTitle", "TZelGrid")));
  // The first half describes columns and the second cells; with 5 bytes, 2 go to the columns and 3
  // to the cells.
  const size_t half = text.size() / 2;
  grid->SetRowsHeight(7);
  grid->SetHeight(50);
  grid->Delimiter = ",";
  grid->AddColumns(std::string(text.substr(0, half)));
  grid->AddCells(std::string(text.substr(half)));
  // The same cell text goes in by both routes, first added and then set, before the limits are
  // checked.
  grid->SetCells(std::string(text.substr(half)));
  FUZZ_CHECK(grid->Columns().size() <= bf::TZelGrid::MaxColumns);
  FUZZ_CHECK(grid->CellList().size() <= bf::TZelGrid::MaxCells);
  grid->SetFocused(true);
  // The keys move through whatever rows the input produced, possibly none, and drawing then has to
  // cope with the position they leave.
  for (int key : {36, 40, 34, 34, 33, 38, 35}) grid->KeyDown(key, {});
  grid->Draw();
  (void)grid->SelectedText();
}

// The first half is the clipboard, the second the keys: a byte below 64 is a key, others are
// characters.
void EditKeys(std::string_view text) {
  TQuietEngine engine;
  TNoDesktop desktop;
  Widgets(engine, desktop);
  auto* edit = dynamic_cast<bf::TZelEdit*>(engine.Object(engine.CreateObject("E", "WTitle", "TZelEdit")));
  const size_t half = text.size() / 2;
  // The engine holds a pointer to this desktop, so a clipboard filled after Widgets is still the
  // one a paste reads.
  desktop.Clipboard = std::string(text.substr(0, std::min<size_t>(half, 64 * 1024)));
  edit->SetFontName("ZelUnicode");
  edit->MaxLength = 100000;
  edit->MaxWidth = 1 << 30;
  edit->SetFocused(true);
  for (unsigned char c : text.substr(half)) {
    if (c < 64) {
      // The lowest bit of the key code doubles as the Shift state: 37 arrives with Shift, 36
      // without.
      edit->KeyDown(c, c & 1 ? bf::TShiftState{bf::TShift::Shift} : bf::TShiftState{});
    } else if (c < 70) {
      // Bytes 64 to 69 become control characters: 64 gives 1, 65 gives 3, 66 gives 24, and 67 to
      // 69 all give 22.
      edit->KeyPress(static_cast<char16_t>(c == 64 ? 1 : c == 65 ? 3 : c == 66 ? 24 : 22));
    } else {
      edit->KeyPress(static_cast<char16_t>(c));
    }
    FUZZ_CHECK(edit->Caption().size() <= static_cast<size_t>(bf::TZelEdit::MaxTextLength));
    // The caret counts from 1 and may stand behind the last character, so a caption of 3 allows 1
    // to 4. Checking after each key pins a failure to the key that caused it.
    FUZZ_CHECK(edit->Caret() >= 1 && edit->Caret() <= static_cast<int>(edit->Caption().size()) + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The selector byte must exist before data[0] is read; a single byte is enough and gives the
  // reader an empty text.
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0: RichText(text); break;
    case 1: LogoFile(text); break;
    case 2: GridCells(text); break;
    default: EditKeys(text); break;
  }
  return 0;
}
