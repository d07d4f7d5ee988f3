// directories.h: where the game reads its data and where it writes its own files.
#pragma once

#include <string>

namespace platform {

struct TGameDirectories {
  std::string DataDir;  // what the game only reads ("game.zxc", "lng", "GameParams.xml" ...); trailing '/'
  std::string UserDir;  // what the game writes ("temp", the log, "options.cfg", saves ...); trailing '/'
};

// The data directory is `dataDir`; else the executable's directory when "game.zxc" lies beside it
// (a build tree or a portable copy) or when no `installedDataDir` is given; else
// `installedDataDir`, relative to the executable's directory unless absolute (the share folder of
// an installed copy, e.g. "../share/brackenfold").
// The user directory is `userDir`; else the executable's directory when that is the data directory
// and writable (a portable copy keeps its files beside it); else $XDG_DATA_HOME/brackenfold
// (~/.local/share/brackenfold), created when missing. So an installed copy writes neither beside
// its executable nor into its data, even when run by root, who could write both.
TGameDirectories ResolveDirectories(const std::string& executableDir, const std::string& dataDir, const std::string& userDir,
                                    const std::string& installedDataDir = "");

// A file that can be in both: the user directory's copy when it exists, else the data directory's.
std::string FindReadableFile(const TGameDirectories& dirs, const std::string& name);

}  // namespace platform
