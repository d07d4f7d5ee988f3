// file_folder_fuzz.cpp: any bytes as an archive file: open it, then load every member it lists.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "storage/file_folder.h"

namespace {

// One file per fuzzing process, in memory where the machine has a tmpfs.
const std::string& ArchivePath() {
  static const std::string path = [] {
    const std::filesystem::path dir = std::filesystem::is_directory("/dev/shm")
                                          ? std::filesystem::path("/dev/shm")
                                          : std::filesystem::temp_directory_path();
    return (dir / ("bf_fuzz_archive_" + std::to_string(getpid()) + ".zxc")).string();
  }();
  return path;
}

void RemoveArchive() { std::remove(ArchivePath().c_str()); }

void WriteArchive(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(ArchivePath().c_str(), "wb");
  FUZZ_CHECK(f != nullptr);
  FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
  FUZZ_CHECK(std::fclose(f) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(RemoveArchive);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteArchive(data, size);
  auto folder = bf::TFileFolder::OpenFolder(ArchivePath());
  if (folder->OpenError.empty()) FUZZ_CHECK(folder->Count() == folder->HeaderCount);
  // Bytes handed out stay readable after the archive that lent them is gone.
  std::vector<std::pair<bf::TMemberBytes, size_t>> kept;  // with where the bytes lie in the file
  for (int i = 0; i < folder->Count(); ++i) {
    const bf::TDirEntry& entry = folder->Entry(i);
    const std::string name = entry.Name();
    FUZZ_CHECK(name.size() <= bf::FileFolderMaxName);
    const int index = folder->FileIndex(name);
    FUZZ_CHECK(index >= 0 && index <= i);
    try {
      folder->LoadFile(name);
    } catch (const std::runtime_error&) {
      FUZZ_CHECK(folder->Bytes(index).Size() == 0);
      continue;
    }
    // A loaded member holds exactly the bytes its entry names, all inside the file (an empty one
    // reads nothing, wherever its offset points).
    const bf::TDirEntry& loaded = folder->Entry(index);
    FUZZ_CHECK(folder->Bytes(index).Size() == static_cast<size_t>(loaded.Size));
    if (loaded.Size > 0) {
      FUZZ_CHECK(folder->DataStart + static_cast<size_t>(loaded.Offset) + static_cast<size_t>(loaded.Size) <= size);
      kept.emplace_back(folder->Bytes(index), folder->DataStart + static_cast<size_t>(loaded.Offset));
    }
  }
  folder.reset();
  for (const auto& [bytes, start] : kept) FUZZ_CHECK(std::memcmp(bytes.Data(), data + start, bytes.Size()) == 0);
  return 0;
}
