// directories.h: where the game reads its data and where it writes its own files.
#pragma once

#include <string>

namespace platform {

struct TGameDirectories {
  std::string DataDir;  // what the game only reads ("game.zxc", "lng", "GameParams.xml" ...); trailing '/'
  std::string UserDir;  // what the game writes ("temp", the log, saves ...); trailing '/'
  std::string ConfigDir;  // the player's settings ("options.cfg"); trailing '/'
};

// The data directory is `dataDir`; else the executable's directory when "game.zxc" lies beside it
// (a build tree or a portable copy) or when no `installedDataDir` is given; else
// `installedDataDir`, relative to the executable's directory unless absolute (the share folder of
// an installed copy, e.g. "../share/brackenfold").
// The user directory is `userDir`; else the executable's directory when that is the data directory
// and writable (a portable copy keeps its files beside it); else $XDG_DATA_HOME/brackenfold
// (~/.local/share/brackenfold), created when missing. So an installed copy writes neither beside
// its executable nor into its data, even when run by root, who could write both.
// The settings folder is the user directory when that was given or is the portable copy's own, so
// such a copy keeps all its files together; else the XDG config folder of the per-user store
// ($XDG_CONFIG_HOME/Nimblewick/Brackenfold), created when missing.
TGameDirectories ResolveDirectories(const std::string& executableDir, const std::string& dataDir, const std::string& userDir,
                                    const std::string& installedDataDir = "");

// Where the settings file `name` is read: the settings folder's copy, else one an older copy of the
// game left in the user directory (it is written to the settings folder from then on).
std::string SettingsFileToRead(const TGameDirectories& dirs, const std::string& name);

// A file that can be in both: the user directory's copy when it exists, else the data directory's.
std::string FindReadableFile(const TGameDirectories& dirs, const std::string& name);

}  // namespace platform
