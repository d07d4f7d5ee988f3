// game_screen_bench.cpp: composing one frame of play on a filled board, with the whole screen
// marked and with only the cursor moving, at 32 and 16 bits.
#include <benchmark/benchmark.h>

#include "tests/game_screen/screen_fixture.h"

namespace {

// Every frag of the test board in one layer, every second one holding a piece, guide lines, a
// stack of ten pieces and a held piece.
std::unique_ptr<bftest::TScreenFixture> PlayScene(int bits) {
  auto f = std::make_unique<bftest::TScreenFixture>(bits);
  std::vector<std::pair<int, int>> cells;
  for (int j = 0; j < f->Lattice.Rows; ++j)
    for (int i = 0; i < f->Lattice.Columns; ++i)
      if (f->Lattice.Frag(i, j) >= 0) cells.push_back({i, j});
  const int layer = f->AddLayer(cells);
  for (size_t k = 0; k < cells.size(); k += 2) f->Place(layer, cells[k].first, cells[k].second, "13");
  for (size_t k = 1; k < cells.size(); k += 2) f->Game->Level.Layers[layer].Lights.push_back({f->Lattice.Frag(cells[k].first, cells[k].second), 2});
  for (int k = 0; k < 10; ++k) f->Game->Level.Steck.Slots.push_back(f->SteckPiece("13"));
  f->Game->Level.NewFishkaPeriod = 7000;
  f->Game->Level.NextFishkaTime = 3000;
  const int held = f->Hold("13");
  f->Game->Level.Fishkas[held].X = 300;
  f->Game->Level.Fishkas[held].Y = 300;
  f->Game->SetGameState(bf::StatePlay);
  f->Screen->DrawGameStateBackground(bf::StatePlay);
  return f;
}

void BM_PlayFrameFullRedraw(benchmark::State& state) {
  auto f = PlayScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    f->Redraw.push_back({0, 0, 800, 600});
    f->Present.clear();
    f->Screen->ComposeFrame(0, {400, 300}, f->Present);
    f->Redraw.clear();
  }
}
BENCHMARK(BM_PlayFrameFullRedraw)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameCursorMoving(benchmark::State& state) {
  auto f = PlayScene(static_cast<int>(state.range(0)));
  int x = 0;
  for (auto _ : state) {
    x = (x + 3) % 800;
    f->Present.clear();
    f->Screen->ComposeFrame(0, {x, 300}, f->Present);
    f->Redraw.clear();
  }
}
BENCHMARK(BM_PlayFrameCursorMoving)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
