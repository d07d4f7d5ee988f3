// interface_bench.cpp: the interface engine: loading a document of 30 windows and 200 widgets
// made here (goal: under 20 ms), and one pass of the interface's share of a frame with the
// title window open, idle and with a button's hover change, over a drawing interface that only
// counts (the pixels are measured with the surface engine's benchmarks).
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "graphics/zel_graphic.h"
#include "tests/ui/interface_text.h"
#include "ui/zel_font_engine.h"
#include "ui/zel_interface_engine.h"

namespace {

class TCountingGraphic : public bf::IZelGraphic {
 public:
  int Calls = 0;
  void Draw(const std::string&, const std::string&, bf::TBlendingMode, int, int, uint8_t,
            std::optional<bf::TRect>) override {
    ++Calls;
  }
  void DrawBumpMap(const std::string&, const std::string&, int, int) override {}
  void DrawRect(const std::string&, bf::TRect, uint32_t, uint8_t, uint8_t) override {}
  void ExtDraw(const std::string&, int) override { ++Calls; }
  void DrawColoredAlpha(const std::string&, const std::string&, int, int, uint32_t, uint8_t) override {}
  void GetPictureSize(int& w, int& h, const std::string&) override {
    w = 120;
    h = 40;
  }
  void GetScreenSize(int& w, int& h) override {
    w = 800;
    h = 600;
  }
  void PlaySound(const std::string&) override {}
  void PostFormDraw(const std::string&) override {}
  void LowExtDraw(const std::string&, bf::TRect, const std::string&, int, int, uint32_t, uint8_t) override {}
};

using bf_test::Bytes;
using bf_test::Obj;
using bf_test::P;

// 30 windows of 6 or 7 widgets each: buttons with three pictures and a script, captions that
// wrap, check boxes, radio buttons and an animation.
std::string BigDocument() {
  std::string doc = "<ZelInterface Version=\"1.0\">\r\n<o c=\"TZelDefaults\">" + P("DefLine", "TZelLabel;Visible;true") +
                    P("DefLine", "TZelLabel;FontName;ZelUnicode") + P("DefLine", "TZelCheckBox;Visible;true") +
                    P("DefLine", "TZelRadioButton;Visible;true") + P("DefLine", "TZelMoving;Visible;true") + "</o>\r\n";
  int widgets = 0;
  for (int w = 0; w < 30; ++w) {
    std::string form = "W";
    form += std::to_string(w);
    doc += Obj("TZelForm", form, "Screen",
               P("Picture", form + ".png") + P("Width", "400") + P("Height", "300") + P("HAlign", "haCenter") +
                   P("VAlign", "vaCenter"));
    for (int i = 0; i < 7 && widgets < 200; ++i, ++widgets) {
      const std::string name = form + "_X" + std::to_string(i);
      const std::string place = P("Left", std::to_string(20 + 40 * i)) + P("Top", "200") + P("Width", "120") +
                                P("Height", "40");
      switch (i % 4) {
        case 0:
          doc += Obj("TZelLabel", name, form,
                     place + P("Picture", "b.png") + P("MouseOverPicture", "b_over.png") +
                         P("MouseDownPicture", "b_down.png") + P("SoundMouseUp", "click") + P("Caption", "AA A") +
                         P("Alignment", "taCenter") + P("Layout", "tlCenter") +
                         P("OnMouseUp", "ChangeModal HideForm=\"" + form + "\" ShowForm=\"W0\";"));
          break;
        case 1:
          doc += Obj("TZelLabel", name, form, place + P("Caption", "AA AA AA AA AA AA AA AA AA AA"));
          break;
        case 2:
          doc += Obj(i == 2 ? "TZelCheckBox" : "TZelRadioButton", name, form, place + P("Caption", "A"));
          break;
        default:
          doc += Obj("TZelMoving", name, form, place + P("Picture", "cat.png:4:100:0"));
          break;
      }
    }
  }
  return doc + "</ZelInterface>\r\n";
}

const std::string FontDocument =
    "<Font Name=\"ZelUnicode\" Height=\"16\" Picture=\"font.png\" Metrics=\"0:0:0:0:8:1,32:0:0:0:0:4,65:10:0:0:8:1\"/>";

struct TBench {
  TCountingGraphic Graphic;
  bf::TZelFontEngine Fonts{&Graphic};
  bf::TZelHandlerTable Handlers;
  bf::TZelInterfaceEngine Engine;
  TBench() {
    Fonts.LoadFont(Bytes(FontDocument));
    Engine.SetGraphic(&Graphic);
    Engine.SetFonts(&Fonts);
    Engine.SetHandlers(&Handlers);
  }
};

void BM_LoadInterface(benchmark::State& state) {
  const std::string doc = BigDocument();
  for (auto _ : state) {
    TBench bench;
    benchmark::DoNotOptimize(bench.Engine.LoadInterface(Bytes(doc)));
  }
}
BENCHMARK(BM_LoadInterface)->Unit(benchmark::kMillisecond);

// Redraw areas, animation tick and (only when something changed) the draw of the stack.
void FramePass(bf::TZelInterfaceEngine& engine, bf::TTick now, bf::TRects& rects) {
  rects.clear();
  engine.TickAnimations(now);
  engine.CollectRedrawRects(rects);
  if (!rects.empty()) engine.DrawForms();
}

void BM_IdlePass(benchmark::State& state) {
  TBench bench;
  bench.Engine.LoadInterface(Bytes(BigDocument()));
  bench.Engine.ShowModal("W1");  // its animation stays on one frame at a fixed time
  bf::TRects rects;
  FramePass(bench.Engine, 0, rects);
  for (auto _ : state) {
    FramePass(bench.Engine, 0, rects);
    benchmark::DoNotOptimize(rects.data());
  }
}
BENCHMARK(BM_IdlePass)->Unit(benchmark::kMicrosecond);

void BM_HoverPass(benchmark::State& state) {
  TBench bench;
  bench.Engine.LoadInterface(Bytes(BigDocument()));
  bench.Engine.ShowModal("W1");
  bf::TRects rects;
  int x = 0;
  for (auto _ : state) {
    // In and out of the first button (at 220, 350 on the screen, 120 x 40), a change a pass.
    x = x == 250 ? 100 : 250;
    bench.Engine.MouseMove({}, x, 360);
    FramePass(bench.Engine, 0, rects);
    benchmark::DoNotOptimize(rects.data());
  }
}
BENCHMARK(BM_HoverPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
