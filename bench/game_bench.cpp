// game_bench.cpp: the rules' scans over the connect table on a full board of 311 frags (27 x 23
// cells): the fit test under the cursor, the colour flood over one big group, the guide lines,
// and the idle hint's search where no stack piece fits.
#include <benchmark/benchmark.h>

#include "tests/game/game_fixture.h"

namespace {

const bftest::TLattice FullBoard{27, 23};

// A fixture whose one layer covers the whole board, with every other row filled by "0" pieces.
struct TFullBoard {
  TFullBoard() : Fixture(FullBoard) {
    std::vector<std::pair<int, int>> cells;
    for (int j = 0; j < FullBoard.Rows; ++j)
      for (int i = 0; i < FullBoard.Columns; ++i)
        if (FullBoard.Frag(i, j) >= 0) cells.push_back({i, j});
    Layer = Fixture.AddLayer(cells);
    for (const auto& [i, j] : cells)
      if (j % 2 == 0) Fixture.Place(Layer, i, j, "0", 1);
  }
  bftest::TGameFixture Fixture;
  int Layer = 0;
};

void BM_CanPutFishka(benchmark::State& state) {
  TFullBoard board;
  bf::TGame& game = *board.Fixture.Game;
  const int piece = board.Fixture.Hold("0");
  game.Cursor = FullBoard.Centre(13, 11);
  for (auto _ : state) benchmark::DoNotOptimize(game.CanPutFishka(piece));
}
BENCHMARK(BM_CanPutFishka);

void BM_CheckColorFishkaGroupOfTheWholeBoard(benchmark::State& state) {
  TFullBoard board;
  bf::TGame& game = *board.Fixture.Game;
  for (int j = 1; j < FullBoard.Rows; j += 2)
    for (int i = 0; i < FullBoard.Columns; ++i)
      if (FullBoard.Frag(i, j) >= 0) board.Fixture.Place(board.Layer, i, j, "0", 1);
  for (auto _ : state) {
    state.PauseTiming();
    for (int id : game.Level.Fishkas.Ids()) game.Level.Fishkas[id].Colour = 1;
    state.ResumeTiming();
    game.CheckColorFishka(board.Layer, FullBoard.Frag(13, 11));
  }
}
BENCHMARK(BM_CheckColorFishkaGroupOfTheWholeBoard);

void BM_RemaleLayerLights(benchmark::State& state) {
  TFullBoard board;
  for (auto _ : state) board.Fixture.Game->RemaleLayerLights(board.Layer);
}
BENCHMARK(BM_RemaleLayerLights);

// The worst idle hint: a full stack of 16 one-part pieces with lines, none of which fits any of
// the 156 empty frags, as it is or in any of its turns (every neighbour shows no line).
void BM_FindGameHintWithNoMove(benchmark::State& state) {
  TFullBoard board;
  bf::TGame& game = *board.Fixture.Game;
  const char* const types[] = {"1", "2", "3", "4", "12", "13", "14", "23"};
  for (int k = 0; k < 16; ++k) {
    const int id = board.Fixture.SteckPiece(types[k % 8]);
    game.Level.Steck.Slots.push_back(id);
  }
  if (game.FindGameHint()) state.SkipWithError("a piece fits");
  for (auto _ : state) benchmark::DoNotOptimize(game.FindGameHint());
}
BENCHMARK(BM_FindGameHintWithNoMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
