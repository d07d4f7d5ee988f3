// text_bench.cpp: drawing text with the game's own fonts through the engine's drawing interface:
// a 40-character line of each font at 16 and 32 bits, and a screen of wrapped body text.
#include <benchmark/benchmark.h>

#include "base/utf_text.h"
#include "tests/app/shipped_fonts.h"
#include "ui/text_blocks.h"

namespace {

const char* const FontNames[] = {"ZelUnicode", "Artistik", "ArtistikDigits"};

platform::TPixelFormat Format(int64_t bits) {
  return bits == 16 ? platform::TPixelFormat::B5G6R5 : platform::TPixelFormat::B8G8R8X8;
}

// Forty characters the font has.
std::u16string FortyCharacters(const std::string& font) {
  const std::u16string text = font == "ArtistikDigits" ? u"+1,250 x3 -40 0123456789 +75,300 x2 -15 98"
                                                       : bf::Utf8ToUtf16("Größe, Füße: Съешь ещё булок, garçon cœur père");
  return text.substr(0, 40);
}

void BM_TextLine(benchmark::State& state) {
  const std::string name = FontNames[state.range(0)];
  const bftest::TShippedFonts fonts(Format(state.range(1)), 800, 600);
  const bf::TZelFont& font = fonts.Font(name);
  const std::u16string line = FortyCharacters(name);
  for (auto _ : state) font.TextOut(20, 100, 0xFFFFFF, 255, line);
  state.SetLabel(name + " " + std::to_string(state.range(1)) + " bits");
  state.counters["glyphs"] = static_cast<double>(line.size());
}
BENCHMARK(BM_TextLine)->ArgsProduct({{0, 1, 2}, {16, 32}})->Unit(benchmark::kMicrosecond);

// About 2,000 glyphs of body text wrapped over the whole screen once, as a label keeps it, and
// drawn every frame.
void BM_WrappedScreen(benchmark::State& state) {
  const bftest::TShippedFonts fonts(Format(state.range(0)), 800, 600);
  const bf::TZelFont& font = fonts.Font("ZelUnicode");
  std::u16string text;
  const std::u16string sentence = bf::Utf8ToUtf16(
      "Schieb die Steine aufs Brett, füll jede Reihe; le chat marche vers l'île suivante, и кошка идёт дальше. ");
  while (text.size() < 2000) text += sentence;
  text.resize(2000);
  const bftest::TFontMeasure measure(font);
  bf::TTextBlocks blocks = bf::BuildTextBlocks(text, measure, {780, 600, 780});
  bf::TTextPlacement placement;
  placement.TextAreaWidth = 780;
  placement.Height = 600;
  bf::LayoutTextBlocks(blocks, font.Height, placement);
  size_t glyphs = 0;
  for (const bf::TTextBlock& b : blocks) glyphs += b.Text.size();
  for (auto _ : state)
    for (const bf::TTextBlock& b : blocks) font.TextOut(10 + b.X, b.Y, 0xE0E0E0, 255, b.Text);
  state.counters["glyphs"] = static_cast<double>(glyphs);
  state.counters["lines"] = static_cast<double>(blocks.size());
}
BENCHMARK(BM_WrappedScreen)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
