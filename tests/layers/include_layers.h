// include_layers.h: the layer order of the source folders, and the check that every folder
// includes only folders below it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bftest {

// The layer of a top folder: a folder may include its own headers and those of folders on lower
// layers; folders on one layer stand side by side and include none of each other. Free folders
// (tests, benchmarks, fuzz targets) may include anything.
struct TFolderLayer {
  const char* Folder;
  int Layer;
};

// Bottom-up, as the libraries link (CMake's link graph).
inline constexpr TFolderLayer FolderLayers[] = {
    {"base", 0},
    {"platform", 1},
    {"storage", 2},
    {"graphics", 3}, {"game", 3},  // the rules draw nothing; drawing knows no rules
    {"audio", 3},                  // music and sounds over the platform's audio output
    {"saves", 3},                  // players and high scores: the game's own files
    {"screen", 4}, {"ui", 4}, {"fx", 4}, {"imagegen", 4},  // imagegen: storage and the picture codec
    {"app", 5},
    {"tools", 6},
};
inline constexpr const char* FreeFolders[] = {"tests", "bench", "fuzz"};

// Reads the #include lines of every source file of the layered folders under `root` and returns
// one line per include that reaches sideways or upwards ("game/steck.cpp:4: includes
// screen/game_screen.h, not below game"), and one per top folder with a CMakeLists.txt that has
// no layer. Empty: the tree keeps its layers.
std::vector<std::string> FindLayerBreaches(const std::filesystem::path& root);

}  // namespace bftest
