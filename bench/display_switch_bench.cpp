// display_switch_bench.cpp: Alt+Enter between window and full screen at an unchanged depth on the
// headless display, on the title and in play (goal: under 20 ms a switch, with no picture
// loaded again); and, for comparison, a change of depth, which reloads every picture.
#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "bench/running_game.h"

namespace {

using bftest::TRunningGame;

// The options file is written with each switch, as the game does, so its flushes are counted.
void Switch(benchmark::State& state, bool play) {
  bf::TManualClock clock(100000);
  TRunningGame game(32, play);
  for (int i = 0; i < 100 && play && game.Engine->GameState() != bf::StatePlay; ++i) {
    clock.Advance(100);
    game.App->RunOnce(0);
  }
  if (play && game.Engine->GameState() != bf::StatePlay) state.SkipWithError("the level did not start");
  bf::TSurfEngine& surfaces = *game.Engine->Services().Display.Surfaces();
  const size_t pictures = surfaces.Surfaces().Size();
  for (auto _ : state) {
    game.Engine->ScreenHandlers().CheckPressEnter(true);
    game.Platform.DisplayState.Presents.clear();
  }
  if (game.Engine->GameState() != (play ? bf::StatePlay : bf::StateTitle)) state.SkipWithError("the switch left the state");
  state.counters["surfaces"] = static_cast<double>(pictures);
}

// 32 -> 16 -> 32 bits in full screen through the display's own step.
void DepthChange(benchmark::State& state) {
  TRunningGame game(32, true);
  game.Engine->ChangeWindowMode();
  bool deep = true;
  for (auto _ : state) {
    deep = !deep;
    // The options' depth is what the display is made at; the options window sets it the same way.
    std::string error;
    platform::ReplaceFile(game.Root + "/user/options.cfg",
                          std::string("[Options]\r\nFullScreenMode=1\r\nBitsPerPixel=") + (deep ? "32" : "16") + "\r\n", false, error);
    game.Engine->ScreenHandlers().Table().Call("WOptions_BCancel_MouseUp");
    if (!game.Engine->RecreateDisplay()) state.SkipWithError("the display could not be made");
    game.Platform.DisplayState.Presents.clear();
  }
}

void BM_SwitchOnTheTitle(benchmark::State& s) { Switch(s, false); }
void BM_SwitchInPlay(benchmark::State& s) { Switch(s, true); }
void BM_DepthChangeInPlay(benchmark::State& s) { DepthChange(s); }

BENCHMARK(BM_SwitchOnTheTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchInPlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthChangeInPlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
