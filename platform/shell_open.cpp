// shell_open.cpp: the scheme check and xdg-open started without a shell.
#include "platform/shell_open.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/file_system.h"
#include "base/text_lines.h"

// Hands web and mail addresses to the desktop by starting xdg-open, which inherits this process's
// environment through environ. OpenUrlFile takes the address from a link file and passes it to
// OpenUrl, which checks it again because it can also be called directly.
extern char** environ;

namespace platform {

std::string ReadUrlFile(const std::string& path) {
  const auto text = ReadFileText(path);
  if (!text) return {};
  for (const std::string& line : bf::SplitLines(*text))
    if (line.size() > 4 && strncasecmp(line.c_str(), "URL=", 4) == 0) return line.substr(4);
  return {};
}

// The scheme matches in any letter case, but something must follow it: "mailto:" alone is refused.
bool IsOpenableUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (strncasecmp(url.c_str(), scheme, std::strlen(scheme)) == 0 && url.size() > std::strlen(scheme)) {
      // The cast below keeps UTF-8 bytes above 0x7f from counting as negative and so as control
      // characters.
      for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
      return true;
    }
  return false;
}

bool OpenUrlFile(const std::string& path, std::string& error) {
  const std::string url = ReadUrlFile(path);
  if (!IsOpenableUrl(url)) {
    error = "no http, https or mailto address in " + path;
    return false;
  }
  return OpenUrl(url, error);
}

bool OpenUrl(const std::string& url, std::string& error) {
  if (!IsOpenableUrl(url)) {
    error = "not an http, https or mailto address: " + url;
    return false;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so rc is used rather than errno.
    error = std::string("cannot start xdg-open: ") + std::strerror(rc);
    return false;
  }
  // xdg-open hands the address over and ends quickly; reap it so no zombie is left.
  int status = 0;
  // Blocks the caller until xdg-open exits; its exit status does not affect the result.
  waitpid(pid, &status, 0);
  return true;
}

}  // namespace platform
