// temp_dir.cpp
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bftest {

// Gives a test a uniquely named directory of its own and moves whole files in and out of it as raw
// bytes. The constructor makes the directory, below BF_TEST_TMP if that is set and not empty, and
// keeps its path in Dir, which File and the destructor then use.
TTempDir::TTempDir() {
  const char* root = std::getenv("BF_TEST_TMP");
  std::string base = root && *root ? root : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(base);
  std::string pattern = base + "/bf-XXXXXX";
  // mkdtemp writes the final name over the six X in place, so it needs a writable string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  Dir = pattern;
}

TTempDir::~TTempDir() {
  // With an error code, remove_all reports failure without throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(Dir, ec);
}

std::string TTempDir::File(const std::string& name) const { return Dir + "/" + name; }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace bftest
