// idle_pass_bench.cpp: one pass of the main loop with an unchanged screen and with a full redraw,
// at 32 and 16 bits, on the headless display; and one frame of play in a small level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game_engine.h"
#include "base/clock.h"
#include "graphics/picture_codec.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/game_fixture.h"

namespace {

struct TRunningGame {
  std::string Root;
  platform::THeadlessPlatform Platform;
  std::unique_ptr<platform::TApplication> App;
  std::unique_ptr<bf::TZelGameEngine> Engine;

  // Without a scene the game stays on the title; with one it starts the scene's first level.
  explicit TRunningGame(int bits, bool play = false) {
    Root = (std::filesystem::temp_directory_path() / ("bf-bench-" + std::to_string(bits) + (play ? "-play" : ""))).string();
    std::filesystem::remove_all(Root);
    platform::CreateDirectories(Root + "/data");
    platform::CreateDirectories(Root + "/user");
    auto folder = bf::TFileFolder::NewFolder(Root + "/data/game.zxc");
    if (play) AddLevel(*folder);
    folder->SaveFolder();
    std::string error;
    platform::ReplaceFile(Root + "/user/options.cfg", "[Options]\r\nBitsPerPixel=" + std::to_string(bits) + "\r\n", false, error);
    App = std::make_unique<platform::TApplication>(Platform);
    Engine = std::make_unique<bf::TZelGameEngine>(Platform, *App, platform::ResolveDirectories("", Root + "/data", Root + "/user"));
    if (play) Engine->CommandLine.PlayScene = 1;
    Engine->FormCreate();
    Platform.InjectActivation(true);
    for (int i = 0; i < 3; ++i) App->RunOnce(0);
  }

  static std::string GreyPng(int width, int height, uint8_t grey) {
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, grey);
    const std::vector<uint8_t> png = bf::EncodeGreyPng(width, height, pixels.data());
    return std::string(png.begin(), png.end());
  }

  // The test board with one level of two frags in scene 1, its pictures grey.
  static void AddLevel(bf::TFileFolder& folder) {
    const bftest::TLattice lattice;
    const auto add = [&](const std::string& name, const std::string& bytes) { folder.AddFile(name, 0, bf::TMemoryStream(bytes)); };
    for (const auto& [name, bytes] : bftest::BoardMembers(lattice)) add(name, bytes);
    add("ComplexFishkaTypes.xml", bftest::ComplexTypesXml());
    add("FishCombinations.dat", bftest::FishCombinationsText());
    add("Scene1.xml", "<Tidewalk_Scene><Levels><Level Name=\"T1.xml\"/></Levels></Tidewalk_Scene>");
    const std::string first = std::to_string(lattice.Frag(2, 2)), second = std::to_string(lattice.Frag(3, 3));
    add("T1.xml", "<Tidewalk_Level NewFishkaPeriod=\"5000\"><BackPicture x=\"0\">Back.png</BackPicture>"
                  "<PictureMap><Picture dx=\"0\" dy=\"0\">Block.png</Picture></PictureMap>"
                  "<FishkaWeights><Fish Name=\"1\" Weight=\"1\"/></FishkaWeights><Layers><Layer Altitude=\"0\"><Frags>" +
                      first + " " + second + "</Frags><PictureMap><Pic frag=\"" + first +
                      "\" type=\"0\"/></PictureMap></Layer></Layers></Tidewalk_Level>");
    add("Back.png", GreyPng(1000, 600, 0x40));
    add("Block.png", GreyPng(54, 46, 0x60));
    add("3.png", GreyPng(54, 46, 0x80));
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

// Once play has begun the clock stands still, so the level stays in play and every pass draws the
// same frame.
void PlayFrame(benchmark::State& state, bool fullRedraw) {
  bf::TManualClock clock(100000);
  TRunningGame game(32, true);
  for (int i = 0; i < 100 && game.Engine->GameState != bf::StatePlay; ++i) {
    clock.Advance(100);
    game.App->RunOnce(0);
  }
  for (auto _ : state) {
    if (fullRedraw) game.Engine->RedrawRects = {bf::TRect{0, 0, 800, 600}};
    game.Engine->AppIdle();
    game.Platform.DisplayState.Presents.clear();
  }
  if (game.Engine->GameState != bf::StatePlay) state.SkipWithError("the level did not start");
}

void BM_IdlePassUnchanged32(benchmark::State& s) { IdlePass(s, 32, false); }
void BM_IdlePassFullRedraw32(benchmark::State& s) { IdlePass(s, 32, true); }
void BM_IdlePassUnchanged16(benchmark::State& s) { IdlePass(s, 16, false); }
void BM_IdlePassFullRedraw16(benchmark::State& s) { IdlePass(s, 16, true); }

void BM_PlayFrame(benchmark::State& s) { PlayFrame(s, false); }
void BM_PlayFrameFullRedraw(benchmark::State& s) { PlayFrame(s, true); }

BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassUnchanged32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassFullRedraw32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassUnchanged16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePassFullRedraw16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
