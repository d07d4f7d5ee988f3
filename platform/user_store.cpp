// user_store.cpp: the store is an INI file whose sections are the keys.
#include "platform/user_store.h"

#include <cstdlib>

#include "platform/file_system.h"
#include "platform/ini_file.h"

namespace platform {

namespace {
// A value that can never be stored, to tell a missing value from an empty one.
const char* const Missing = "\x01missing";
}  // namespace

TUserStore::TUserStore(std::string directory) : Directory(std::move(directory)) {}

std::string TUserStore::DefaultDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config && *config == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.config";
  }
  return JoinPath(base, "Nimblewick/Brackenfold");
}

std::string TUserStore::FilePath() const { return JoinPath(Directory, "settings.ini"); }

bool TUserStore::KeyExists(const std::string& key) const {
  return TIniFile(FilePath()).SectionExists(key);
}

std::optional<std::string> TUserStore::ReadValue(const std::string& key, const std::string& name) const {
  const TIniFile ini(FilePath());
  const std::string value = ini.ReadString(key, name, Missing);
  if (value == Missing) return std::nullopt;
  return value;
}

bool TUserStore::WriteValue(const std::string& key, const std::string& name, const std::string& value, std::string& error) {
  if (!CreateDirectories(Directory)) {
    error = "cannot create " + Directory;
    return false;
  }
  TIniFile ini(FilePath());
  ini.WriteString(key, name, value);
  return ini.Save(error);
}

}  // namespace platform
