// command_line.cpp
#include "app/command_line.h"

namespace bf {

TCommandLine ParseCommandLine(int argc, const char* const* argv) {
  TCommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& target) {
      if (i + 1 >= argc) {
        line.Error = arg + " needs a directory";
        return;
      }
      target = argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      line.Help = true;
    } else if (arg == "--version") {
      line.Version = true;
    } else if (arg == "--no-pacing") {
      line.NoPacing = true;
    } else if (arg == "--data-dir") {
      value(line.DataDir);
    } else if (arg == "--user-dir") {
      value(line.UserDir);
    } else if (arg.rfind("--", 0) == 0) {
      line.Error = "unknown option " + arg;
    } else {
      line.Arguments.push_back(arg);
    }
  }
  return line;
}

std::string UsageText() {
  return "Usage: brackenfold [options]\n"
         "  --data-dir DIR   read the game's data (game.zxc, lng, GameParams.xml) from DIR\n"
         "  --user-dir DIR   keep options, players, scores and the log in DIR\n"
         "  --no-pacing      do not wait for the display between frames (for measurements)\n"
         "  --version        print the version and exit\n"
         "  --help           print this text and exit\n";
}

}  // namespace bf
