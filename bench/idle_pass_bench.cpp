// idle_pass_bench.cpp: one pass of the main loop with an unchanged screen and with a full redraw,
// at 32 and 16 bits, on the headless display.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_engine.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"

namespace {

struct TRunningGame {
  std::string Root;
  platform::THeadlessPlatform Platform;
  std::unique_ptr<platform::TApplication> App;
  std::unique_ptr<bf::TZelGameEngine> Engine;

  explicit TRunningGame(int bits) {
    Root = (std::filesystem::temp_directory_path() / ("bf-bench-" + std::to_string(bits))).string();
    std::filesystem::remove_all(Root);
    platform::CreateDirectories(Root + "/data");
    platform::CreateDirectories(Root + "/user");
    bf::TFileFolder::NewFolder(Root + "/data/game.zxc")->SaveFolder();
    std::string error;
    platform::ReplaceFile(Root + "/user/options.cfg", "[Options]\r\nBitsPerPixel=" + std::to_string(bits) + "\r\n", false, error);
    App = std::make_unique<platform::TApplication>(Platform);
    Engine = std::make_unique<bf::TZelGameEngine>(Platform, *App, platform::ResolveDirectories("", Root + "/data", Root + "/user"));
    Engine->FormCreate();
    Platform.InjectActivation(true);
    for (int i = 0; i < 3; ++i) App->RunOnce(0);
  }
  ~TRunningGame() {
    Engine->FormDestroy();
    Engine.reset();
    std::filesystem::remove_all(Root);
  }
};

void IdlePass(benchmark::State& state, int bits, bool fullRedraw) {
  TRunningGame game(bits);
  for (auto _ : state) {
    if (fullRedraw) game.Engine->RedrawRects = {bf::TRect{0, 0, 799, 599}};
    game.Engine->AppIdle();
    // The headless display keeps every presented list; forget them so memory stays flat.
    game.Platform.DisplayState.Presents.clear();
  }
}

void BM_IdlePassUnchanged32(benchmark::State& s) { IdlePass(s, 32, false); }
void BM_IdlePassFullRedraw32(benchmark::State& s) { IdlePass(s, 32, true); }
void BM_IdlePassUnchanged16(benchmark::State& s) { IdlePass(s, 16, false); }
void BM_IdlePassFullRedraw16(benchmark::State& s) { IdlePass(s, 16, true); }

BENCHMARK(BM_IdlePassUnchanged32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassFullRedraw32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassUnchanged16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassFullRedraw16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
