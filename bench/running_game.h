// running_game.h: the engine started on the headless platform for benchmarks, in a folder of its
// own under the system's temporary folder: on the title of an empty archive, in the first level
// of the test board, or on the title window of a small interface.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_engine.h"
#include "platform/file_system.h"
#include "platform/headless/headless_platform.h"
#include "tests/app/title_interface.h"
#include "tests/game_screen/play_archive.h"

namespace bftest {

struct TRunningGame {
  std::string Root;
  platform::THeadlessPlatform Platform;
  std::unique_ptr<platform::TApplication> App;
  std::unique_ptr<bf::TZelGameEngine> Engine;

  // Without a scene the game stays on the title; with one it starts the scene's first level.
  // `windows`: the archive holds the small interface, whose title window the start shows.
  explicit TRunningGame(int bits, bool play = false, bool windows = false) {
    Root = (std::filesystem::temp_directory_path() /
            ("bf-bench-" + std::to_string(bits) + (play ? "-play" : "") + (windows ? "-windows" : "")))
               .string();
    std::filesystem::remove_all(Root);
    platform::CreateDirectories(Root + "/data");
    platform::CreateDirectories(Root + "/user");
    auto folder = bf::TFileFolder::NewFolder(Root + "/data/game.zxc");
    if (play) bftest::AddPlayLevel(*folder, bftest::TLattice{});
    if (windows)
      for (const auto& [name, text] : bftest::title_interface::Members(bftest::title_interface::Document()))
        folder->AddFile(name, 1, bf::TMemoryStream(text));
    folder->SaveFolder();
    std::string error;
    platform::ReplaceFile(Root + "/user/options.cfg", "[Options]\r\nBitsPerPixel=" + std::to_string(bits) + "\r\n", false, error);
    App = std::make_unique<platform::TApplication>(Platform);
    Engine = std::make_unique<bf::TZelGameEngine>(Platform, *App, platform::ResolveDirectories("", Root + "/data", Root + "/user"));
    bf::TCommandLine line;
    if (play) line.PlayScene = 1;
    Engine->SetCommandLine(line);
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

}  // namespace bftest
