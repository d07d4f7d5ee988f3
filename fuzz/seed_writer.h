// seed_writer.h: the one helper of the seed programs: writes one seed file into the corpus folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace bffuzz {

// Writes `bytes` as dir/name; a failure ends the program with a message.
inline void WriteSeed(const std::string& dir, const std::string& name, std::string_view bytes) {
  const std::string path = dir + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write seed %s\n", path.c_str());
    std::exit(1);
  }
}

// The corpus folder from the command line, or an exit with the usage line.
inline std::string CorpusDir(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus directory>\n", argc > 0 ? argv[0] : "seeds");
    std::exit(2);
  }
  return argv[1];
}

}  // namespace bffuzz
