// command_line.cpp
#include "app/command_line.h"

#include <charconv>

namespace bf {

namespace {

// A whole decimal number at least `least`, nothing else.
bool ReadNumber(const std::string& text, int least, int& value) {
  // The end of the text is kept because from_chars stops without an error at the first character
  // that is no digit: "12x" stores 12 and leaves ptr at the x, so only ptr == end rejects it.
  // Empty text fails through ec, and a minus sign is read but then falls below `least`.
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= least;
}

// "SCENE" or "SCENE:LEVEL"; scenes count from 1, levels from 0.
bool ReadPlayStart(const std::string& text, TCommandLine& line) {
  const size_t colon = text.find(':');
  line.PlayLevel = 0;
  // Without a colon, substr(0, npos) is the whole text, so "3" gives scene 3 and keeps level 0.
  // "3:" fails, as the level's text is then empty.
  if (!ReadNumber(text.substr(0, colon), 1, line.PlayScene)) return false;
  return colon == std::string::npos || ReadNumber(text.substr(colon + 1), 0, line.PlayLevel);
}

}  // namespace

TCommandLine ParseCommandLine(int argc, const char* const* argv) {
  TCommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The lambda holds `i` by reference, so taking the directory also moves the loop past it;
    // otherwise it would be read again as an argument of its own.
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
    } else if (arg == "--play") {
      if (i + 1 >= argc || !ReadPlayStart(argv[++i], line)) {
        line.Error = "--play needs SCENE[:LEVEL], a scene from 1 and a level from 0";
        // A failed read can leave a half-filled result: "2:x" has already stored scene 2. Both are
        // cleared so that no start level stays beside the error.
        line.PlayScene = line.PlayLevel = 0;
      }
    } else if (arg == "--window") {
      // A window's name is a word of the interface document: never empty, never an option.
      if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::string(argv[i + 1]).rfind("--", 0) == 0)
        line.Error = "--window needs the name of a window of the interface, such as WTitle";
      else
        line.Window = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      // An error does not end the loop, so a later one replaces its text. This test must follow
      // the known options, which begin with "--" too.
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
         "  --play S[:L]     start level L (from 0) of scene S at once, without the title\n"
         "  --window NAME    open the interface window NAME at start (with --play: over play)\n"
         "  --version        print the version and exit\n"
         "  --help           print this text and exit\n";
}

}  // namespace bf
