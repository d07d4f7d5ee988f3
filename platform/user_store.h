// user_store.h: the small per-user store of settings that outlive the game's folder (the chosen
// language, links of added logos): keys such as "Software\Nimblewick\Brackenfold" holding named
// string values, kept in one file under the XDG config directory.
#pragma once

#include <optional>
#include <string>

namespace platform {

class TUserStore {
 public:
  // `directory` holds the store's file; DefaultDirectory() is the one the game uses.
  explicit TUserStore(std::string directory);
  // $XDG_CONFIG_HOME (or ~/.config) + "/Nimblewick/Brackenfold".
  static std::string DefaultDirectory();

  bool KeyExists(const std::string& key) const;
  // Nothing when the key or the value is missing.
  std::optional<std::string> ReadValue(const std::string& key, const std::string& name) const;
  // Creates the key when needed; the store's file is replaced safely. False with `error`.
  bool WriteValue(const std::string& key, const std::string& name, const std::string& value, std::string& error);

  std::string FilePath() const;

 private:
  std::string Directory;
};

}  // namespace platform
