// living_screens_bench.cpp: with the shipped content, one pass over the title (its fish, sea and
// walking cat) and over the map (its motes, path and cats), and the loading of a level's cat
// sheets with all four reactions (the sheets freed again on the map between iterations).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_engine.h"
#include "app/game_host.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "ui/zel_interface_engine.h"

namespace {

struct TShippedGame {
  std::string User;
  platform::THeadlessPlatform Platform;
  std::unique_ptr<platform::TApplication> App;
  std::unique_ptr<bf::TZelGameEngine> Engine;

  TShippedGame() {
    User = (std::filesystem::temp_directory_path() / "bf-bench-living").string();
    std::filesystem::remove_all(User);
    platform::CreateDirectories(User);
    App = std::make_unique<platform::TApplication>(Platform);
    Engine = std::make_unique<bf::TZelGameEngine>(Platform, *App, platform::ResolveDirectories("", BF_GAME_DIR, User));
    Engine->FormCreate();
    Platform.InjectActivation(true);
    for (int i = 0; i < 3; ++i) App->RunOnce(0);
  }
  ~TShippedGame() {
    Engine->FormDestroy();
    Engine.reset();
    std::filesystem::remove_all(User);
  }
  void Pass() {
    Engine->AppIdle();
    Platform.DisplayState.Presents.clear();
  }
};

// Goal: composing the title or the map frame under 1 ms at 32 bits.
void BM_TitlePass(benchmark::State& state) {
  TShippedGame game;
  if (game.Engine->GameState() != bf::StateTitle) state.SkipWithError("no title");
  for (auto _ : state) game.Pass();
}
BENCHMARK(BM_TitlePass)->Unit(benchmark::kMicrosecond);

void BM_MapPass(benchmark::State& state) {
  TShippedGame game;
  game.Engine->Interface()->HideModalList();
  game.Engine->Interface()->ShowModal("WBetweenLevel");
  game.Engine->Game().SetGameState(bf::StateMap);
  for (auto _ : state) game.Pass();
}
BENCHMARK(BM_MapPass)->Unit(benchmark::kMicrosecond);

// Goal: under 1.5 s from the archive.
void BM_LevelCatSheetsFromTheArchive(benchmark::State& state) {
  TShippedGame game;
  game.Engine->Game().Level.BonusWeights = {1, 1, 1, 1};
  bf::TEngineGameHost& host = game.Engine->GameServicesHost();
  for (auto _ : state) {
    host.ChangeCatScreen(bf::StatePlay, 0);
    state.PauseTiming();
    host.ChangeCatScreen(bf::StateMap, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelCatSheetsFromTheArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

// A second level with the same weights loads nothing.
void BM_LevelCatSheetsAlreadyLoaded(benchmark::State& state) {
  TShippedGame game;
  game.Engine->Game().Level.BonusWeights = {1, 1, 1, 1};
  bf::TEngineGameHost& host = game.Engine->GameServicesHost();
  host.ChangeCatScreen(bf::StatePlay, 0);
  for (auto _ : state) host.ChangeCatScreen(bf::StatePlay, 0);
}
BENCHMARK(BM_LevelCatSheetsAlreadyLoaded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
