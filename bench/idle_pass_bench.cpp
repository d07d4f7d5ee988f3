// idle_pass_bench.cpp: one pass of the main loop with an unchanged screen and with a full redraw,
// at 32 and 16 bits, on the headless display; one frame of play in a small level; and passes over
// the title window of a small interface, idle and with a button's hover change.
#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "bench/running_game.h"

namespace {

using bftest::TRunningGame;

void IdlePass(benchmark::State& state, int bits, bool fullRedraw) {
  TRunningGame game(bits);
  for (auto _ : state) {
    if (fullRedraw) game.Engine->Presenter().RedrawRects() = {bf::TRect{0, 0, 799, 599}};
    game.Engine->AppIdle();
    // The headless display keeps every presented list; forget them so memory stays flat.
    game.Platform.DisplayState.Presents.clear();
  }
}

// Once play has begun the clock stands still, so the level stays in play and every pass draws the
// same frame.
void PlayFrame(benchmark::State& state, bool fullRedraw) {
  bf::TManualClock clock(100000);
  TRunningGame game(32, true);
  for (int i = 0; i < 100 && game.Engine->GameState() != bf::StatePlay; ++i) {
    clock.Advance(100);
    game.App->RunOnce(0);
  }
  for (auto _ : state) {
    if (fullRedraw) game.Engine->Presenter().RedrawRects() = {bf::TRect{0, 0, 800, 600}};
    game.Engine->AppIdle();
    game.Platform.DisplayState.Presents.clear();
  }
  if (game.Engine->GameState() != bf::StatePlay) state.SkipWithError("the level did not start");
}

// The title window stands still (goal for the interface's share: under 20 us), or the mouse
// moves in and out of its quit button, a picture change each pass (goal: under 0.3 ms at 32 bits).
void TitlePass(benchmark::State& state, bool hover) {
  TRunningGame game(32, false, true);
  if (game.Engine->Interface()->TopForm() == nullptr) state.SkipWithError("the title window is not open");
  platform::TEvent move;
  move.Kind = platform::TEventKind::MouseMove;
  move.Y = 420;
  for (auto _ : state) {
    if (hover) {
      move.X = move.X == 150 ? 600 : 150;
      game.Engine->DispatchEvent(move);
    }
    game.Engine->AppIdle();
    game.Platform.DisplayState.Presents.clear();
  }
}

void BM_IdlePassUnchanged32(benchmark::State& s) { IdlePass(s, 32, false); }
void BM_TitleIdlePass32(benchmark::State& s) { TitlePass(s, false); }
void BM_TitleHoverPass32(benchmark::State& s) { TitlePass(s, true); }
void BM_IdlePassFullRedraw32(benchmark::State& s) { IdlePass(s, 32, true); }
void BM_IdlePassUnchanged16(benchmark::State& s) { IdlePass(s, 16, false); }
void BM_IdlePassFullRedraw16(benchmark::State& s) { IdlePass(s, 16, true); }

void BM_PlayFrame(benchmark::State& s) { PlayFrame(s, false); }
void BM_PlayFrameFullRedraw(benchmark::State& s) { PlayFrame(s, true); }

BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleIdlePass32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleHoverPass32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassUnchanged32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassFullRedraw32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassUnchanged16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassFullRedraw16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
