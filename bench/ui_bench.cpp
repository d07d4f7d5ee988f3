// ui_bench.cpp: what the interface does every frame without drawing: a property set by name in
// an engine of 1,000 objects, and a 40-character line measured and laid out into the glyph list.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/null_graphic.h"
#include "base/utf_text.h"
#include "ui/zel_font_engine.h"

namespace {

void BM_SetPropByName(benchmark::State& state) {
  bf::TZelEngine engine;
  for (int i = 0; i < 1000; ++i) engine.CreateObject("Object" + std::to_string(i), "", "TZelObject");
  int tag = 0;
  for (auto _ : state) {
    // The last object: the search walks the whole list.
    benchmark::DoNotOptimize(engine.SetProp("Object999", "tag", std::to_string(++tag & 1023)));
  }
}
BENCHMARK(BM_SetPropByName);

// A font of 445 glyphs, about the size of the game's text font, and a drawing interface that
// draws nothing.
struct TLayoutFont {
  TLayoutFont() {
    std::string metrics = "0:0:0:1:7:2";
    for (int c = 32; c < 32 + 444; ++c) {
      metrics += ',';
      metrics += std::to_string(c) + ":" + std::to_string(c * 9 % 1024) + ":0:1:7:1";
    }
    const std::string doc = "<Font Name=\"F\" Height=\"16\" Picture=\"F.png\" Metrics=\"" + metrics + "\"/>";
    Font = &Engine.LoadFont({reinterpret_cast<const uint8_t*>(doc.data()), doc.size()});
  }
  bf::TZelFontEngine Engine;
  const bf::TZelFont* Font;
};

const std::u16string Line = bf::Utf8ToUtf16("The quick brown fox jumps over the dog 1");

void BM_TextWidth40(benchmark::State& state) {
  TLayoutFont f;
  for (auto _ : state) benchmark::DoNotOptimize(f.Font->TextWidth(Line));
}
BENCHMARK(BM_TextWidth40);

class TNoDrawing : public bf::TNullGraphic {
 public:
  void ExtDraw(const std::string&, int count) override { benchmark::DoNotOptimize(count); }
};

void BM_LayOutLine40(benchmark::State& state) {
  TLayoutFont f;
  TNoDrawing graphic;
  f.Engine.SetGraphic(&graphic);
  for (auto _ : state) {
    f.Font->TextOut(10, 20, 0xFFFFFF, 255, Line);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LayOutLine40);

}  // namespace

BENCHMARK_MAIN();
