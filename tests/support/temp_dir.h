// temp_dir.h: a fresh directory per test, removed afterwards.
#pragma once

#include <string>

namespace bftest {

class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::string& Path() const { return Dir; }
  // Path + "/" + name.
  std::string File(const std::string& name) const;

 private:
  std::string Dir;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

}  // namespace bftest
