// command_line.h: the game's command-line options.
#pragma once

#include <string>
#include <vector>

namespace bf {

struct TCommandLine {
  std::string DataDir;   // --data-dir DIR: where "game.zxc" and the other read-only files are
  std::string UserDir;   // --user-dir DIR: where the game writes its own files
  bool Help = false;     // --help
  bool Version = false;  // --version
  bool NoPacing = false; // --no-pacing: present as fast as possible (for measurements)
  int PlayScene = 0;     // --play SCENE[:LEVEL]: start that level at once (0: the title as usual)
  int PlayLevel = 0;     // 0-based index into the scene's level list
  std::string Window;    // --window NAME: open that window of the interface at start, over the
                         // title or over the level of --play
  std::vector<std::string> Arguments;  // the rest; in debug mode the first is a scene number
  std::string Error;     // a malformed command line
};

TCommandLine ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();

}  // namespace bf
