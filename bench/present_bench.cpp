// present_bench.cpp: presenting the frame to a real window: a small changed rectangle and the
// whole frame, at 1:1 through the window surface and scaled through the renderer.
// Needs a display: run under Xvfb, e.g. `xvfb-run -a build/bin/bench_present`.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/sdl/sdl_platform.h"

namespace {

// Times how long a real window takes to show a rectangle of the frame. TWindow brings up platform,
// window and display in that order and sets Ok only if the whole chain succeeds; Present then
// skips the benchmark or runs the loop. The scaled flag chooses between the two ways of
// presenting.
struct TWindow {
  // Declared before Display, so the display is destroyed first, while its platform still exists.
  std::unique_ptr<platform::IPlatform> Platform;
  std::unique_ptr<platform::IDisplay> Display;
  bool Ok = false;

  explicit TWindow(bool scaled) {
    std::string error;
    Platform = platform::CreateSdlPlatform(error);
    if (!Platform) return;
    platform::TWindowSettings settings;
    settings.Caption = "bench";
    if (!Platform->CreateMainWindow(settings, error)) return;
    Platform->ShowMainWindow();
    if (scaled) Platform->ApplyWindowStyle(true, 0, 0);
    Display = Platform->CreateDisplay(error);
    // The chain stops at the first step that fails and leaves Ok false.
    Ok = Display && Display->SetCooperativeLevel(scaled, error) && Display->SetDisplayMode(800, 600, 32, error) &&
         Display->CreatePrimarySurface(scaled, error);
    // Without pacing the loop measures presenting, not waiting.
    if (Ok) Display->SetPacing(false);
    platform::TEvent event;
    // Empties the events that opening the window has queued before any timing starts.
    while (Platform->PollEvent(event)) {
    }
  }
};

void Present(benchmark::State& state, bool scaled, bf::TRect rect) {
  TWindow window(scaled);
  if (!window.Ok) {
    state.SkipWithError("no display");
    return;
  }
  const bf::TRects rects{rect};
  // One untimed full frame keeps first-use costs out of the loop.
  window.Display->Present({{0, 0, 800, 600}});
  for (auto _ : state) window.Display->Present(rects);
}

void BM_WindowSurfaceSmallRect(benchmark::State& s) { Present(s, false, {100, 100, 200, 200}); }
void BM_WindowSurfaceFullFrame(benchmark::State& s) { Present(s, false, {0, 0, 800, 600}); }
void BM_ScaledRendererSmallRect(benchmark::State& s) { Present(s, true, {100, 100, 200, 200}); }
void BM_ScaledRendererFullFrame(benchmark::State& s) { Present(s, true, {0, 0, 800, 600}); }

BENCHMARK(BM_WindowSurfaceSmallRect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowSurfaceFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaledRendererSmallRect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaledRendererFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
