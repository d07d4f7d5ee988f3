// main.cpp: the content builder. forge <content dir> <bin dir> [--pictures <dir>]
// writes <bin dir>/game.zxc, GameParams.xml and Nimblewick.url; --pictures also saves a sheet of
// every drawn picture and the play screen of every level, for looking at.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/forge/forge_build.h"
#include "tools/forge/preview.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--pictures")) {
    std::fprintf(stderr, "usage: forge <content dir> <bin dir> [--pictures <dir>]\n");
    return 2;
  }
  try {
    const forge::TBoard board;
    const forge::TForgeOutput output = forge::BuildContent(argv[1], board);
    forge::WriteContent(output, std::string(argv[2]) + "/game.zxc", argv[2]);
    if (argc == 5) forge::SavePreviews(output, board, argv[4]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "forge: %s\n", e.what());
    return 1;
  }
  return 0;
}
