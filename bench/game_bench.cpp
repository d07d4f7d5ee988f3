// game_bench.cpp: the rules' scans over the connect table on a full board of 311 frags (27 x 23
// cells): the fit test under the cursor, the colour flood over one big group, the guide lines,
// the idle hint's search where no stack piece fits, and a greedy player's whole level.
#include <benchmark/benchmark.h>

#include "tests/game/game_fixture.h"
#include "tools/forge/rules_bot.h"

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

// A level of two layers played from its start to its end by the greedy player at 16 ms a pass,
// with bonuses and the cat's reactions on; the counter is levels a second.
void BM_GreedyPlayerWholeLevel(benchmark::State& state) {
  int64_t passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bftest::TGameFixture f;
    bf::TGame& game = *f.Game;
    f.Host.AddMember("Demo.xml", bftest::DemoLevelXml());
    f.Host.CatLifetimes = {{2, 2000}, {3, 2500}, {4, 2000}, {5, 1500}};
    game.Tables.Params = {0, 0.5, 500, 4000};
    game.Progress = {2, 0, 0, 0, 0, bf::ModeNoLose};
    game.SceneLevels = {"Demo.xml"};
    game.SeedRandom(static_cast<uint64_t>(passes));
    forge::TRulesBot player(game);
    state.ResumeTiming();
    game.StartLevel(0);
    int64_t now = 0;
    for (int i = 0; i < 20000 && !game.Level.LevelFinished; ++i, ++passes) {
      game.TickGameState(now += 16);
      player.Pass();
    }
    if (!game.Level.LevelFinished) state.SkipWithError("the level was not finished");
  }
  state.counters["levels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["passes/level"] = static_cast<double>(passes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GreedyPlayerWholeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
