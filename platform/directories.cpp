// directories.cpp
#include "platform/directories.h"

#include <cstdlib>

#include "platform/file_system.h"

namespace platform {

TGameDirectories ResolveDirectories(const std::string& executableDir, const std::string& dataDir, const std::string& userDir) {
  TGameDirectories dirs;
  dirs.DataDir = WithTrailingSlash(dataDir.empty() ? executableDir : dataDir);
  if (!userDir.empty()) {
    CreateDirectories(userDir);
    dirs.UserDir = WithTrailingSlash(userDir);
  } else if (DirectoryIsWritable(dirs.DataDir)) {
    dirs.UserDir = dirs.DataDir;
  } else {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg == '/' ? std::string(xdg) : std::string(home && *home ? home : ".") + "/.local/share";
    dirs.UserDir = WithTrailingSlash(JoinPath(base, "brackenfold"));
    CreateDirectories(dirs.UserDir);
  }
  return dirs;
}

std::string FindReadableFile(const TGameDirectories& dirs, const std::string& name) {
  const std::string own = dirs.UserDir + name;
  if (FileExists(own)) return own;
  return dirs.DataDir + name;
}

}  // namespace platform
