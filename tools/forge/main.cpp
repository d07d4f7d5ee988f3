// main.cpp: the content builder. forge <content dir> <bin dir> <work dir> [--pictures <dir>]
// writes <bin dir>/game.zxc, GameParams.xml and Nimblewick.url, keeping the unpacked and the
// derived archive in <work dir>; --pictures also saves a sheet of every drawn picture and the
// play screen of every level, for looking at.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/forge/forge_build.h"
#include "tools/forge/preview.h"

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--pictures")) {
    std::fprintf(stderr, "usage: forge <content dir> <bin dir> <work dir> [--pictures <dir>]\n");
    return 2;
  }
  try {
    const forge::TBoard board;
    const forge::TForgeOutput output = forge::BuildContent(argv[1], board);
    const std::string derived = forge::WriteContent(output, argv[2], argv[3]);
    if (argc == 6) forge::SavePreviews(output, board, derived, argv[5]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "forge: %s\n", e.what());
    return 1;
  }
  return 0;
}
