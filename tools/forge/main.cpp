// main.cpp: the content builder.
//   forge <content dir> <bin dir> <work dir> --ui-font <face> --display-font <face> [--pictures <dir>] [--seeds <n>]
// writes <bin dir>/game.zxc, GameParams.xml, Nimblewick.url and Demo.dat, keeping the unpacked and
// the derived archive, the fonts' build note and the bot's note in <work dir>; the fonts are drawn from the two
// outline faces; --pictures also saves a sheet of every drawn picture, the font sheets and the
// play screen of every level, for looking at; --seeds sets how many fixed seeds the bot must win
// every level from (3 unless told; the long proof asks for 20).
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "tools/forge/forge_build.h"
#include "tools/forge/preview.h"

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  bool usable = argc >= 4 && (argc - 4) % 2 == 0;
  for (int k = 4; usable && k + 1 < argc; k += 2) {
    const std::string key = argv[k];
    usable = key == "--ui-font" || key == "--display-font" || key == "--pictures" || key == "--seeds";
    options[key] = argv[k + 1];
  }
  int seeds = 3;
  if (usable && options.count("--seeds")) {
    const std::string& n = options["--seeds"];
    usable = !n.empty() && n.size() <= 3 && n.find_first_not_of("0123456789") == std::string::npos;
    if (usable) seeds = std::stoi(n);
  }
  if (!usable || !options.count("--ui-font") || !options.count("--display-font")) {
    std::fprintf(stderr,
                 "usage: forge <content dir> <bin dir> <work dir> --ui-font <face> --display-font <face> [--pictures <dir>]"
                 " [--seeds <n>]\n");
    return 2;
  }
  try {
    const forge::TBoard board;
    const forge::TForgeOutput output = forge::BuildContent(argv[1], board, {options["--ui-font"], options["--display-font"]}, seeds);
    const std::string derived = forge::WriteContent(output, argv[2], argv[3]);
    if (options.count("--pictures")) forge::SavePreviews(output, board, derived, options["--pictures"]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "forge: %s\n", e.what());
    return 1;
  }
  return 0;
}
