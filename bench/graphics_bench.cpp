// graphics_bench.cpp: merging a frame's redraw rectangles, copying them to the screen side, and
// the cost of finding the surfaces of a draw (by id and by name).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "graphics/merge_redraw_rects.h"
#include "graphics/surf_engine.h"

namespace {

// Overlapping rectangles of the sizes the game marks: pieces, effects, bits of text.
bf::TRects RandomRedrawRects(int count) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> x(0, 760), y(0, 560), side(8, 120);
  bf::TRects rects;
  for (int i = 0; i < count; ++i) {
    const int left = x(random), top = y(random);
    rects.push_back({left, top, std::min(left + side(random), 800), std::min(top + side(random), 600)});
  }
  return rects;
}

void BM_MergeRedrawRects(benchmark::State& state) {
  const bf::TRects source = RandomRedrawRects(static_cast<int>(state.range(0)));
  bf::TRects merged;
  for (auto _ : state) {
    merged.clear();
    bf::MergeRedrawRects(source, merged);
    benchmark::DoNotOptimize(merged.data());
  }
  state.counters["cells"] = static_cast<double>(merged.size());
}
BENCHMARK(BM_MergeRedrawRects)->Arg(1)->Arg(10)->Arg(50)->Arg(249)->Arg(600)->Unit(benchmark::kMicrosecond);

// A display of plain memory surfaces, as the window's own would be.
class TBenchDisplay : public platform::IDisplay {
 public:
  explicit TBenchDisplay(platform::TPixelFormat format) : Format(format), Back(std::make_unique<platform::TDisplaySurface>(800, 600, format)) {}
  bool SetCooperativeLevel(bool, std::string&) override { return true; }
  bool SetDisplayMode(int, int, int, std::string&) override { return true; }
  bool CreatePrimarySurface(bool, std::string&) override { return true; }
  platform::TDisplaySurface* PrimarySurface() override { return Back.get(); }
  platform::TDisplaySurface* BackBuffer() override { return Back.get(); }
  platform::TPixelFormat PixelFormat() const override { return Format; }
  std::unique_ptr<platform::TDisplaySurface> CreateSurface(int width, int height) override {
    return std::make_unique<platform::TDisplaySurface>(width, height, Format);
  }
  bf::TRect VisibleRegion() override { return {0, 0, 800, 600}; }
  void Present(const bf::TRects&) override {}
  bool RestoreSurfaces() override { return true; }
  void RestoreDisplayMode() override {}
  void SetPacing(bool) override {}

 private:
  platform::TPixelFormat Format;
  std::unique_ptr<platform::TDisplaySurface> Back;
};

// The whole frame (state 0) or the cells of 50 redraw rectangles (state 1), at 16 and 32 bits.
void BM_CopyRedrawRects(benchmark::State& state) {
  const auto format = state.range(0) == 16 ? platform::TPixelFormat::B5G6R5 : platform::TPixelFormat::B8G8R8X8;
  TBenchDisplay display(format);
  bf::TSurfEngine engine;
  engine.Bind(&display, 800, 600);
  engine.CreateEmptySurface(bf::FrameSurfaceName, 800, 600);
  bf::TRects rects{{0, 0, 800, 600}};
  if (state.range(1) == 1) {
    rects.clear();
    bf::MergeRedrawRects(RandomRedrawRects(50), rects);
  }
  for (auto _ : state) {
    bf::TRects copy = rects;
    engine.CopyRedrawRects(copy);
  }
}
BENCHMARK(BM_CopyRedrawRects)->Args({16, 0})->Args({32, 0})->Args({16, 1})->Args({32, 1})->Unit(benchmark::kMicrosecond);

// 2,000 alpha draws of a 1 x 1 picture into the frame buffer, in an engine holding as many
// surfaces as the game does after start-up, so nearly all the time goes into finding the
// surfaces and guarding the draw. "per_draw" is the time of one draw.
constexpr int DrawsPerPass = 2000;
constexpr int GameSurfaces = 500;

struct TDrawBench {
  TBenchDisplay Display{platform::TPixelFormat::B8G8R8X8};
  bf::TSurfEngine Engine;
  TDrawBench() {
    Engine.Bind(&Display, 800, 600);
    for (int i = 0; i < GameSurfaces; ++i) Engine.CreateEmptySurface("Picture" + std::to_string(i) + ".png", 1, 1);
    Engine.CreateEmptySurface("MemoryBufer", 800, 600);
    Engine.CreateEmptySurface("Dot.png", 1, 1);
    Engine.CreateAlphaMap("Dot.png", 200);
  }
};

void CountDraws(benchmark::State& state) {
  state.counters["per_draw"] = benchmark::Counter(static_cast<double>(state.iterations()) * DrawsPerPass,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DrawDotById(benchmark::State& state) {
  TDrawBench bench;
  const bf::TSurfaceId dot = bench.Engine.SurfaceId("Dot.png"), buffer = bench.Engine.SurfaceId("MemoryBufer");
  for (auto _ : state)
    for (int i = 0; i < DrawsPerPass; ++i) bench.Engine.DrawWithAlphaChannel(dot, buffer, i % 800, i / 800, 255);
  CountDraws(state);
}
BENCHMARK(BM_DrawDotById)->Unit(benchmark::kMicrosecond);

// The same draws straight into the pixel kernel, with no surface to find: the floor of the two
// above.
void BM_DrawDotKernelOnly(benchmark::State& state) {
  TDrawBench bench;
  const bf::TPixelView dot = bench.Engine.FindSurface("Dot.png")->View(), buffer = bench.Engine.FindSurface("MemoryBufer")->View();
  for (auto _ : state)
    for (int i = 0; i < DrawsPerPass; ++i) bf::DrawWithAlphaChannel(dot, buffer, i % 800, i / 800, 255, std::nullopt, 0, 0, nullptr);
  CountDraws(state);
}
BENCHMARK(BM_DrawDotKernelOnly)->Unit(benchmark::kMicrosecond);

void BM_DrawDotByName(benchmark::State& state) {
  TDrawBench bench;
  const std::string dot = "Dot.png", buffer = "MemoryBufer";
  for (auto _ : state)
    for (int i = 0; i < DrawsPerPass; ++i) bench.Engine.DrawWithAlphaChannel(dot, buffer, i % 800, i / 800, 255);
  CountDraws(state);
}
BENCHMARK(BM_DrawDotByName)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
