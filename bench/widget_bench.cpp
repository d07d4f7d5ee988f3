// widget_bench.cpp: the widgets' share of a frame and of a language switch: a 300-character
// caption wrapped in a 250-pixel label, a three-line label drawn, one mouse move of a dragged
// form with 20 children, and the relayout of a form with 1,100 children.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/zel_font_engine.h"
#include "ui/zel_form.h"
#include "ui/zel_label.h"

namespace {

class TNoDrawing : public bf::IZelGraphic {
 public:
  void ExtDraw(const std::string&, int count) override { benchmark::DoNotOptimize(count); }
  void Draw(const std::string&, const std::string&, bf::TBlendingMode, int x, int, uint8_t,
            std::optional<bf::TRect>) override {
    benchmark::DoNotOptimize(x);
  }
  void DrawBumpMap(const std::string&, const std::string&, int, int) override {}
  void DrawRect(const std::string&, bf::TRect, uint32_t, uint8_t, uint8_t) override {}
  void DrawColoredAlpha(const std::string&, const std::string&, int, int, uint32_t, uint8_t) override {}
  void GetPictureSize(int& w, int& h, const std::string&) override { w = 120, h = 40; }
  void GetScreenSize(int& w, int& h) override { w = 800, h = 600; }
  void PlaySound(const std::string&) override {}
  void PostFormDraw(const std::string&) override {}
  void LowExtDraw(const std::string&, bf::TRect, const std::string&, int, int, uint32_t, uint8_t) override {}
};

// A widget engine with a font of 445 glyphs (about the game's text font) that queues nothing.
class TBenchEngine : public bf::TWidgetEngine {
 public:
  TBenchEngine() {
    std::string metrics = "0:0:0:1:7:2";
    for (int c = 32; c < 32 + 444; ++c) {
      metrics += ',';
      metrics += std::to_string(c);
      metrics += ':';
      metrics += std::to_string(c * 9 % 1024);
      metrics += ":0:1:7:1";
    }
    const std::string doc = "<Font Name=\"ZelUnicode\" Height=\"16\" Picture=\"F.png\" Metrics=\"" + metrics + "\"/>";
    Fonts.LoadFont({reinterpret_cast<const uint8_t*>(doc.data()), doc.size()});
    Fonts.SetGraphic(&Graphic);
    SetFonts(&Fonts);
    SetGraphic(&Graphic);
  }
  void QueueScript(std::string_view, std::string_view script) override { benchmark::DoNotOptimize(script.data()); }

  template <typename T>
  T& Make(const char* cls, const std::string& name, const std::string& parent) {
    return *dynamic_cast<T*>(Object(CreateObject(name, parent, cls)));
  }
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
  state.counters["lines"] = static_cast<double>(label.Lines().size());
}
BENCHMARK(BM_DrawThreeLineLabel);

void BM_DragFormWith20Children(benchmark::State& state) {
  TBenchEngine engine;
  auto& form = engine.Make<bf::TZelForm>("TZelForm", "F", "Screen");
  for (int i = 0; i < 20; ++i) {
    const std::string name = "F_L" + std::to_string(i);
    engine.Make<bf::TZelLabel>("TZelLabel", name, "F");
    engine.SetProp(name, "Top", std::to_string(i * 20));
    engine.SetProp(name, "Width", "200");
    engine.SetProp(name, "Height", "20");
    engine.SetProp(name, "Caption", "Option number " + std::to_string(i));
  }
  engine.Link();
  engine.SetProp("F", "Width", "400");
  engine.SetProp("F", "Height", "420");
  engine.SetProp("F", "HeadLine", "0;0;400;30;");
  form.MouseDown(bf::TMouseButton::Left, {bf::TShift::Left}, 100, 10);
  int step = 0;
  for (auto _ : state) {
    ++step;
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
  for (auto _ : state) form.Relayout();
}
BENCHMARK(BM_RelayoutForm1100);

}  // namespace

BENCHMARK_MAIN();
