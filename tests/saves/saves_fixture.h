// saves_fixture.h: a user directory for the save-file tests, with the files written as the game
// writes them and read back decoded.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace bftest {

class TSavesDir {
 public:
  std::string UserDir() const { return Dir.Path() + "/"; }
  std::string Path(const std::string& name) const { return Dir.File(name); }
  void Write(const std::string& name, const std::string& bytes) const { WriteFile(Dir.File(name), bytes); }
  std::string Read(const std::string& name) const { return ReadFile(Dir.File(name)); }
  bool Has(const std::string& name) const;
  // The names in the directory that start with `prefix`.
  std::vector<std::string> Starting(const std::string& prefix) const;

 private:
  TTempDir Dir;
};

// The codec both ways with the players file's key.
std::string Coded(const std::string& text);

}  // namespace bftest
