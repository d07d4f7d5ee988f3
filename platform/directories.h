// directories.h: where the game reads its data and where it writes its own files.
#pragma once

#include <string>

namespace platform {

struct TGameDirectories {
  std::string DataDir;  // what the game only reads ("game.zxc", "lng", "GameParams.xml" ...); trailing '/'
  std::string UserDir;  // what the game writes ("temp", the log, "options.cfg", saves ...); trailing '/'
};

// The data directory is `dataDir` or the executable's directory. The user directory is `userDir`,
// else the data directory when it is writable (a build tree or a portable copy), else
// $XDG_DATA_HOME/brackenfold (~/.local/share/brackenfold), created when missing.
TGameDirectories ResolveDirectories(const std::string& executableDir, const std::string& dataDir, const std::string& userDir);

// A file that can be in both: the user directory's copy when it exists, else the data directory's.
std::string FindReadableFile(const TGameDirectories& dirs, const std::string& name);

}  // namespace platform
