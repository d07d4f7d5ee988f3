// saves_bench.cpp: the players file of 20 players: made into coded bytes, and saved as the game
// saves it (temporary file, flush, rename, directory flush, backup) on the build tree's disk;
// and read back at start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/file_system.h"
#include "saves/players_store.h"

namespace {

const std::string Dir = std::string(BF_BENCH_DIR) + "/saves/";

std::string PlayerName(int i) { return std::string("Player number ").append(std::to_string(i)); }

bf::TPlayersList TwentyPlayers() {
  bf::TPlayersList list;
  for (int i = 0; i < 20; ++i)
    list.Players.push_back({PlayerName(i), bf::StoredState({i % 12 + 1, i % 5, 3 * i, 1000 * i, 900 * i, 2})});
  return list;
}

void BM_CodePlayersFile20(benchmark::State& state) {
  const bf::TPlayersList list = TwentyPlayers();
  for (auto _ : state) benchmark::DoNotOptimize(bf::PlayersFileBytes(list));
}
BENCHMARK(BM_CodePlayersFile20);

void BM_SavePlayers20(benchmark::State& state) {
  platform::CreateDirectories(Dir);
  platform::RemoveFile(Dir + "players.dat");
  bf::TPlayersStore store(Dir);
  store.Open();
  for (int i = 0; i < 20; ++i) store.Create(PlayerName(i));
  bf::TSavedProgress progress{3, 2, 12, 18450, 17200, 2};
  for (auto _ : state) {
    ++progress.CurrentScore;
    store.SaveProgress(progress);
  }
}
BENCHMARK(BM_SavePlayers20)->Unit(benchmark::kMillisecond);

void BM_OpenPlayers20(benchmark::State& state) {
  platform::CreateDirectories(Dir);
  std::string error;
  platform::ReplaceFile(Dir + "players.dat", bf::PlayersFileBytes(TwentyPlayers()), false, error);
  for (auto _ : state) {
    bf::TPlayersStore store(Dir);
    benchmark::DoNotOptimize(store.Open());
  }
}
BENCHMARK(BM_OpenPlayers20);

}  // namespace

BENCHMARK_MAIN();
