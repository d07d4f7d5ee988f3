// directories.cpp
#include "platform/directories.h"

#include <cstdlib>
#include <filesystem>

#include "platform/file_system.h"
#include "platform/user_store.h"

namespace platform {

namespace {

// The data of a build tree or a portable copy lies beside the executable; an installed copy's does not.
std::string DefaultDataDir(const std::string& executableDir, const std::string& installedDataDir) {
  const std::string own = WithTrailingSlash(executableDir);
  if (installedDataDir.empty() || FileExists(own + "game.zxc")) return own;
  const std::filesystem::path installed(installedDataDir);
  // A relative path counts from the executable's directory, not from the working directory. The
  // dots are then folded as text: /opt/bin/ with ../share/x gives /opt/share/x/.
  const std::filesystem::path full = installed.is_absolute() ? installed : std::filesystem::path(own) / installed;
  return WithTrailingSlash(full.lexically_normal().string());
}

std::string XdgUserDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Without a usable HOME the base becomes ./.local/share, below the working directory.
  const char* home = std::getenv("HOME");
  // A relative XDG_DATA_HOME is invalid and ignored.
  const std::string base = xdg && *xdg == '/' ? std::string(xdg) : std::string(home && *home ? home : ".") + "/.local/share";
  return WithTrailingSlash(JoinPath(base, "brackenfold"));
}

}  // namespace

TGameDirectories ResolveDirectories(const std::string& executableDir, const std::string& dataDir, const std::string& userDir,
                                    const std::string& installedDataDir) {
  TGameDirectories dirs;
  // Settled first, because the portable test below compares it with the executable's directory.
  dirs.DataDir = dataDir.empty() ? DefaultDataDir(executableDir, installedDataDir) : WithTrailingSlash(dataDir);
  if (!userDir.empty()) {
    dirs.UserDir = WithTrailingSlash(userDir);
    dirs.ConfigDir = dirs.UserDir;
  } else if (dirs.DataDir == WithTrailingSlash(executableDir) && DirectoryIsWritable(dirs.DataDir)) {
    // The comparison is on text with a trailing slash on both sides, so a `dataDir` argument that
    // names the executable's directory counts as portable too.
    dirs.UserDir = dirs.DataDir;
    dirs.ConfigDir = dirs.UserDir;
  } else {
    dirs.UserDir = XdgUserDir();
    dirs.ConfigDir = WithTrailingSlash(TUserStore::DefaultDirectory());
  }
  // Done for all three cases, so a `userDir` given by the caller need not exist yet.
  CreateDirectories(dirs.UserDir);
  CreateDirectories(dirs.ConfigDir);
  return dirs;
}

std::string SettingsFileToRead(const TGameDirectories& dirs, const std::string& name) {
  const std::string own = dirs.ConfigDir + name;
  // When both folders are the same there is no older place to look, so the path returned may name
  // a file that does not exist yet.
  if (FileExists(own) || dirs.ConfigDir == dirs.UserDir) return own;
  const std::string older = dirs.UserDir + name;
  return FileExists(older) ? older : own;
}

std::string FindReadableFile(const TGameDirectories& dirs, const std::string& name) {
  const std::string own = dirs.UserDir + name;
  if (FileExists(own)) return own;
  // The data directory's copy is not checked, so the caller must still expect opening it to fail.
  return dirs.DataDir + name;
}

}  // namespace platform
