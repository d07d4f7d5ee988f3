// widget_bench.cpp: the widgets' share of a frame and of a language switch: a 300-character
// caption wrapped in a 250-pixel label, a three-line label drawn, one mouse move of a dragged
// form with 20 children, the relayout of a form with 1,100 children; a grid of 100 rows scrolled
// a row and drawn, a rich caption of 500 words laid out, a key typed and a long paste into an
// edit, and a slider's drag step.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/null_graphic.h"
#include "ui/widget_keys.h"
#include "ui/zel_edit.h"
#include "ui/zel_font_engine.h"
#include "ui/zel_form.h"
#include "ui/zel_grid.h"
#include "ui/zel_label.h"
#include "ui/zel_rich_label.h"
#include "ui/zel_slider.h"

namespace {

// Times the widgets' own work, with drawing calls that end in empty overrides. A benchmark builds
// a TBenchEngine, makes widgets by class name, sets their properties as text, and then calls the
// widget's methods directly in the loop. The overrides hand an argument to DoNotOptimize so that
// the calls leading to them are not removed. Loops that move, scroll or type call ClearChanged at
// the end of a pass, so that the next one starts from the same condition.
class TNoDrawing : public bf::TNullGraphic {
 public:
  void ExtDraw(const std::string&, int count) override { benchmark::DoNotOptimize(count); }
  void Draw(const std::string&, const std::string&, bf::TBlendingMode, int x, int, uint8_t,
            std::optional<bf::TRect>) override {
    benchmark::DoNotOptimize(x);
  }
  // A slider's bar is smaller than its track; every other picture is a button.
  void GetPictureSize(int& w, int& h, const std::string& picture) override {
    // The prefix of the name decides and no file is opened: "Bar.png" is 20 by 20, while
    // "Track.png", "Btn.png" and "Cursor.png" are 120 by 40.
    w = picture.starts_with("Bar") ? 20 : 120;
    h = picture.starts_with("Bar") ? 20 : 40;
  }
};

// A widget engine with a font of 445 glyphs (about the game's text font) that queues nothing.
class TBenchEngine : public bf::TWidgetEngine {
 public:
  TBenchEngine() {
    std::string metrics = "0:0:0:1:7:2";
    // Characters 32 to 475 make 444 entries, and the entry for character 0 before them brings the
    // font to 445.
    for (int c = 32; c < 32 + 444; ++c) {
      metrics += ',';
      metrics += std::to_string(c);
      metrics += ':';
      // Spreads the values over 0 to 1023: character 32 gives 288, and 114 gives 1026, which wraps
      // to 2.
      metrics += std::to_string(c * 9 % 1024);
      metrics += ":0:1:7:1";
    }
    const std::string doc = "<Font Name=\"ZelUnicode\" Height=\"16\" Picture=\"F.png\" Metrics=\"" + metrics + "\"/>";
    Fonts.LoadFont({reinterpret_cast<const uint8_t*>(doc.data()), doc.size()});
    // Text goes out through the font engine and pictures through the widget engine, so both need
    // the same drawing interface.
    Fonts.SetGraphic(&Graphic);
    SetFonts(&Fonts);
    SetGraphic(&Graphic);
  }
  // Scripts raised by the widgets are dropped, so no queue grows over the iterations and slows the
  // later ones.
  void QueueScript(std::string_view, std::string_view script) override { benchmark::DoNotOptimize(script.data()); }

  // Creates the object and returns it as its real type. T must match the class that cls names,
  // because the result of the cast is used without a test.
  template <typename T>
  T& Make(const char* cls, const std::string& name, const std::string& parent) {
    return *dynamic_cast<T*>(Object(CreateObject(name, parent, cls)));
  }
  // To be called once the widgets exist: parents are resolved from their names first, and then
  // each form gathers its children, which relies on those links.
  void Link() {
    ResolveParents();
    for (int i = 0; i < Count(); ++i) {
      if (auto* form = dynamic_cast<bf::TZelForm*>(Object(i))) form->CollectChildren();
    }
  }

  TNoDrawing Graphic;
  bf::TZelFontEngine Fonts;
};

std::string Caption(size_t length) {
  const std::string words = "The quick brown fox jumps over the lazy dog and runs far away. ";
  std::string text;
  while (text.size() < length) text += words;
  // Cuts the last repeat to the exact length. The sentence has 63 characters, so 300 takes five
  // repeats (315) and 4096 takes 66 (4158); the cut may fall inside a word.
  text.resize(length);
  return text;
}

void BM_WrapCaption300In250(benchmark::State& state) {
  TBenchEngine engine;
  auto& label = engine.Make<bf::TZelLabel>("TZelLabel", "L", "");
  engine.SetProp("L", "Height", "400");
  engine.SetProp("L", "Width", "250");
  engine.SetProp("L", "Caption", Caption(300));
  for (auto _ : state) {
    // The blocks are built again from the caption on each pass, and the layout then places those
    // blocks, so the order matters.
    label.BuildTextBlocks();
    label.LayoutTextBlocks();
    benchmark::DoNotOptimize(label.Lines().data());
  }
  state.counters["lines"] = static_cast<double>(label.Lines().size());
}
BENCHMARK(BM_WrapCaption300In250);

void BM_DrawThreeLineLabel(benchmark::State& state) {
  TBenchEngine engine;
  auto& label = engine.Make<bf::TZelLabel>("TZelLabel", "L", "");
  engine.SetProp("L", "Height", "60");
  engine.SetProp("L", "Width", "250");
  engine.SetProp("L", "Picture", "Btn.png");
  engine.SetProp("L", "Caption", Caption(70));
  for (auto _ : state) label.Draw();
  // Reports the real number of lines, which shows whether the 70 characters still wrap into three
  // after a change to font or width.
  state.counters["lines"] = static_cast<double>(label.Lines().size());
}
BENCHMARK(BM_DrawThreeLineLabel);

void BM_DragFormWith20Children(benchmark::State& state) {
  TBenchEngine engine;
  auto& form = engine.Make<bf::TZelForm>("TZelForm", "F", "Screen");
  for (int i = 0; i < 20; ++i) {
    const std::string name = "F_L" + std::to_string(i);
    engine.Make<bf::TZelLabel>("TZelLabel", name, "F");
    // The labels stack 20 pixels apart, the last from 380 to 400, which fits the form's height of
    // 420.
    engine.SetProp(name, "Top", std::to_string(i * 20));
    engine.SetProp(name, "Width", "200");
    engine.SetProp(name, "Height", "20");
    engine.SetProp(name, "Caption", "Option number " + std::to_string(i));
  }
  engine.Link();
  engine.SetProp("F", "Width", "400");
  engine.SetProp("F", "Height", "420");
  engine.SetProp("F", "HeadLine", "0;0;400;30;");
  // The point 100, 10 lies inside the headline set just above, so the press takes hold of the form
  // and the moves below drag it.
  form.MouseDown(bf::TMouseButton::Left, {bf::TShift::Left}, 100, 10);
  int step = 0;
  for (auto _ : state) {
    ++step;
    // The masks keep the pointer within 100 to 163 across and 10 to 41 down. The horizontal value
    // differs from that of the pass before each time, so no move leaves the pointer where it was.
    form.MouseMove({bf::TShift::Left}, 100 + (step & 63), 10 + (step & 31));
    form.ClearChanged();
  }
}
BENCHMARK(BM_DragFormWith20Children);

void BM_RelayoutForm1100(benchmark::State& state) {
  TBenchEngine engine;
  auto& form = engine.Make<bf::TZelForm>("TZelForm", "F", "Screen");
  for (int i = 0; i < 1100; ++i) {
    const std::string name = "F_L" + std::to_string(i);
    engine.Make<bf::TZelLabel>("TZelLabel", name, "F");
    engine.SetProp(name, "HAlign", "haCenter");
    engine.SetProp(name, "Width", "200");
    engine.SetProp(name, "Height", "40");
    engine.SetProp(name, "Picture", "Btn.png");
    engine.SetProp(name, "Caption", "Start a new game");
  }
  engine.Link();
  engine.SetProp("F", "Width", "800");
  engine.SetProp("F", "Height", "600");
  // Nothing changes between passes, so each call lays out the same 1,100 labels.
  for (auto _ : state) form.Relayout();
}
BENCHMARK(BM_RelayoutForm1100);

// The high-score table's shape: rank, name and score in 100 rows, ten of them shown.
void BM_ScrollGrid100RowsARow(benchmark::State& state) {
  TBenchEngine engine;
  auto& grid = engine.Make<bf::TZelGrid>("TZelGrid", "G", "");
  engine.SetProp("G", "Width", "400");
  engine.SetProp("G", "Height", "200");
  engine.SetProp("G", "RowsHeight", "20");
  engine.SetProp("G", "CursorPicture", "Cursor.png");
  engine.SetProp("G", "Delimiter", ",");
  // The widths add up to the grid's 400. Columns come before the cells because the cell list has
  // no row marks: three columns are what make three cells a row.
  engine.SetProp("G", "AddColumns", "Width=\"60\" FontName=\"ZelUnicode\";Width=\"240\";Width=\"100\" Alignment=\"taRight\";");
  std::string cells;
  for (int i = 0; i < 100; ++i) {
    // Row 0 reads 1, "Player number 0", 1000000, and the last row reads 100, "Player number 99",
    // 901297.
    cells.append("Text=\"").append(std::to_string(i + 1)).append("\";Text=\"Player number ");
    cells.append(std::to_string(i)).append("\";Text=\"").append(std::to_string(1000000 - i * 997)).append("\";");
  }
  engine.SetProp("G", "AddCells", cells);
  grid.SetFocused(true);
  for (auto _ : state) {
    // Steps down to row 99 and then jumps to the first, so a long run keeps moving instead of
    // resting on the last row. One pass in a hundred is that jump.
    grid.KeyDown(grid.Position() + 1 < grid.RowCount() ? bf::KeyDown : bf::KeyHome, {});
    grid.Draw();
    grid.ClearChanged();
  }
}
BENCHMARK(BM_ScrollGrid100RowsARow)->Unit(benchmark::kMicrosecond);

void BM_LayOutRichCaption500Words(benchmark::State& state) {
  TBenchEngine engine;
  auto& rich = engine.Make<bf::TZelRichLabel>("TZelRichLabel", "R", "");
  engine.SetProp("R", "Height", "600");
  engine.SetProp("R", "Width", "500");
  engine.SetProp("R", "Alignment", "taJustify");
  std::string caption;
  for (int i = 0; i < 500; ++i) {
    // Opens a colour at every fiftieth word and closes it after the tenth word of the group, with
    // a line break: ten coloured spans in 500 words. The longer word at every seventh place varies
    // the widths.
    if (i % 50 == 0) caption += "{$0000FF}";
    caption += i % 7 == 0 ? "marked " : "word ";
    if (i % 50 == 9) caption += "{/$}{BR/}";
  }
  engine.SetProp("R", "Caption", caption);
  for (auto _ : state) {
    rich.BuildTextBlocks();
    benchmark::DoNotOptimize(rich.Words().Words.data());
  }
  state.counters["words"] = static_cast<double>(rich.Words().Words.size());
}
BENCHMARK(BM_LayOutRichCaption500Words)->Unit(benchmark::kMicrosecond);

// A key typed at the end of a 15-character name and taken back, with the width test.
void BM_TypeIntoEdit(benchmark::State& state) {
  TBenchEngine engine;
  auto& edit = engine.Make<bf::TZelEdit>("TZelEdit", "E", "");
  engine.SetProp("E", "FontName", "ZelUnicode");
  // The name has 15 characters, so a limit of 16 leaves room for just the one typed key; Back
  // frees that place again for the next pass.
  engine.SetProp("E", "MaxLength", "16");
  engine.SetProp("E", "MaxWidth", "400");
  engine.SetProp("E", "Caption", "Brackenfold fan");
  edit.SetFocused(true);
  // Puts the caret at the end before timing, so the key is added after the name and Back removes
  // that same key.
  edit.KeyDown(bf::KeyEnd, {});
  for (auto _ : state) {
    edit.KeyPress(u'x');
    edit.KeyDown(bf::KeyBack, {});
    edit.ClearChanged();
  }
}
BENCHMARK(BM_TypeIntoEdit);

// Keeps the clipboard text in memory, so pasting does not touch the system's clipboard and its
// speed.
class TBenchClipboard : public bf::IWidgetDesktop {
 public:
  std::string Text;
  std::string ClipboardText() override { return Text; }
  void SetClipboardText(const std::string& text) override { Text = text; }
  bool OpenLink(const std::string&) override { return false; }
};

void BM_Paste4096IntoEdit(benchmark::State& state) {
  TBenchEngine engine;
  TBenchClipboard clipboard;
  clipboard.Text = Caption(4096);
  engine.SetDesktop(&clipboard);
  auto& edit = engine.Make<bf::TZelEdit>("TZelEdit", "E", "");
  engine.SetProp("E", "FontName", "ZelUnicode");
  // Equal to the length of the clipboard text, and the width limit is set very high, so that
  // neither cuts the paste short.
  engine.SetProp("E", "MaxLength", "4096");
  engine.SetProp("E", "MaxWidth", "100000");
  edit.SetFocused(true);
  for (auto _ : state) {
    // Selecting the whole text makes the paste replace it. Without this, the second pass would
    // paste into an edit that is already full.
    edit.KeyPress(bf::CharSelectAll);
    edit.KeyPress(bf::CharPaste);
    benchmark::DoNotOptimize(edit.Caption().size());
  }
  state.counters["chars"] = static_cast<double>(edit.Caption().size());
}
BENCHMARK(BM_Paste4096IntoEdit)->Unit(benchmark::kMicrosecond);

void BM_DragSliderStep(benchmark::State& state) {
  TBenchEngine engine;
  auto& slider = engine.Make<bf::TZelSlider>("TZelSlider", "S", "");
  engine.SetProp("S", "Width", "300");
  engine.SetProp("S", "Height", "20");
  engine.SetProp("S", "Picture", "Track.png");
  engine.SetProp("S", "BarPicture", "Bar.png");
  engine.SetProp("S", "Max", "100");
  engine.SetProp("S", "Step", "1");
  // Five pixels into the bar, which is 20 wide, so the press lands on the bar itself and the moves
  // drag it.
  slider.MouseDown(bf::TMouseButton::Left, {bf::TShift::Left}, slider.BarOffset() + 5, 10);
  int step = 0;
  for (auto _ : state) {
    // Runs 7, 14 and so on to 294, then 1. As 7 and 300 have no common factor, 300 passes visit
    // each position from 0 to 299 once.
    slider.MouseMove({bf::TShift::Left}, (++step * 7) % 300, 10);
    slider.ClearChanged();
  }
}
BENCHMARK(BM_DragSliderStep);

}  // namespace

BENCHMARK_MAIN();
