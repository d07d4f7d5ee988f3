// saves_fixture.cpp
#include "tests/saves/saves_fixture.h"

#include "platform/file_system.h"
#include "storage/stream_codec.h"

namespace bftest {

// Tells a test which files its directory holds, and runs text through the save-file codec.
bool TSavesDir::Has(const std::string& name) const { return platform::FileExists(Dir.File(name)); }

std::vector<std::string> TSavesDir::Starting(const std::string& prefix) const {
  std::vector<std::string> names;
  // Names keep the order in which ListFiles gives them; when nothing matches, the list is empty.
  for (const std::string& name : platform::ListFiles(Dir.Path()))
    if (name.starts_with(prefix)) names.push_back(name);
  return names;
}

std::string Coded(const std::string& text) {
  bf::TMemoryStream source(text), target;
  bf::CodeStream(source, target, bf::SaveFileKey);
  return target.Text();
}

}  // namespace bftest
