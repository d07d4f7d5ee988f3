// file_folder_seeds.cpp: seed archives for the archive fuzz target: sound ones written by the
// archive writer, and damaged copies of them.
#include <string>

#include "fuzz/seed_writer.h"
#include "platform/file_system.h"
#include "storage/file_folder.h"

namespace {

std::string MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
  auto folder = bf::TFileFolder::NewFolder(path);
  int16_t kind = 0;
  for (const auto& [name, bytes] : members) folder->AddFile(name, kind++, bf::TMemoryStream(bytes));
  folder->SaveFolder();
  const auto bytes = platform::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = bffuzz::CorpusDir(argc, argv);
  MakeArchive(dir + "/empty.zxc", {});
  MakeArchive(dir + "/one.zxc", {{"Brackenfold.li", "<ZelInterface/>"}});
  const std::string three = MakeArchive(
      dir + "/three.zxc", {{"CubicPlate0.png", "\x89PNG\r\n\x1a\n"}, {"empty.xml", ""}, {"A name of 32 characters exactly!", "xyz"}});

  std::string truncated = three.substr(0, three.size() - 2);
  bffuzz::WriteSeed(dir, "truncated.zxc", truncated);
  std::string label = three;
  label[0] = 'X';
  bffuzz::WriteSeed(dir, "label.zxc", label);
  std::string count = three;
  count[6] = 0;
  bffuzz::WriteSeed(dir, "count.zxc", count);
  std::string offset = three;
  offset[8 + 48 + 36 + 3] = '\x7F';  // the second member starts far past the end
  bffuzz::WriteSeed(dir, "offset.zxc", offset);
  std::string name = three;
  name[8] = '\xFF';  // a name longer than the entry holds
  bffuzz::WriteSeed(dir, "name.zxc", name);
  return 0;
}
