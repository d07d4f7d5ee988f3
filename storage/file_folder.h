// file_folder.h: the game's data archive, a flat list of named members with an uncompressed
// directory. The same class reads an archive member by member and writes a new one.
//
// Layout (little-endian): label 12345, version 0, count, NOT count (2 bytes each); count
// directory entries of 48 bytes; then the members' bytes back to back in directory order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/member_bytes.h"
#include "storage/memory_stream.h"

namespace bf {

constexpr uint16_t FileFolderLabel = 12345;
constexpr size_t FileFolderHeaderSize = 8;
constexpr size_t FileFolderEntrySize = 48;
constexpr size_t FileFolderMaxName = 32;

enum TFileState : uint8_t { fsLoaded = 0, fsNotLoaded = 1, fsAdded = 2 };

struct TDirEntry {
  uint8_t NameLength = 0;
  char NameChars[FileFolderMaxName] = {};
  int32_t Offset = 0;  // from DataStart, not from the start of the file
  int32_t Size = 0;
  int16_t Kind = 0;    // carried over when members are copied, never interpreted
  std::string Name() const;
};
using TDir = std::vector<TDirEntry>;

// A member's bytes as last read or added. Reading it again gives new bytes; whoever holds the
// old ones keeps them.
struct TMemFile {
  TMemberBytes Bytes;
  TFileState State = fsNotLoaded;
};
using TMemFiles = std::vector<TMemFile>;

class TFileFolder {
 public:
  // Opens an existing archive and reads its directory (no member bytes). A damaged header or
  // directory is absorbed: the folder comes back with an empty directory and OpenError says why.
  // A file that cannot be opened at all raises std::runtime_error.
  static std::unique_ptr<TFileFolder> OpenFolder(const std::string& path);
  // An empty archive that SaveFolder will write to `path`.
  static std::unique_ptr<TFileFolder> NewFolder(const std::string& path);

  // Index of the first member whose name equals `name` ignoring ASCII case; -1 when none.
  int FileIndex(const std::string& name) const;
  // Reads a member from the file (again, even when it was read before).
  void LoadFile(const std::string& name);
  // The same by directory index, so members whose names differ only in letter case each load.
  void LoadFileAt(int index);
  void LoadAllFiles();
  void CalcOffsets();
  // Adds a copy of the whole `stream` as a new member (the name cut to 32 characters).
  void AddFile(const std::string& name, int16_t kind, const TMemoryStream& stream);
  // Loads every member, then replaces the file at FileName with the whole archive.
  void SaveFolder();

  int Count() const { return static_cast<int>(Dir.size()); }
  // The directory; an index must lie within 0 .. Count() - 1.
  const TDir& Directory() const { return Dir; }
  const TDirEntry& Entry(int index) const { return Dir.at(static_cast<size_t>(index)); }
  TFileState State(int index) const { return Files.at(static_cast<size_t>(index)).State; }
  // The member's bytes as last read or added; empty while it is not loaded.
  TMemberBytes Bytes(int index) const { return Files.at(static_cast<size_t>(index)).Bytes; }
  // The member's bytes, read from the file first unless they were read or added before.
  TMemberBytes ReadMember(int index);
  // Lets go of the bytes read from the file, for a reader that keeps its own decoded form; the
  // next read takes them from the file again. Members added in memory keep theirs.
  void ReleaseMember(int index);

  std::string FileName;
  size_t DataStart = FileFolderHeaderSize;
  uint16_t Label = FileFolderLabel;
  uint16_t Version = 0;
  uint16_t HeaderCount = 0;
  uint16_t CountCheck = 0xFFFF;
  std::string OpenError;  // the absorbed reason when OpenFolder gave an empty directory

 private:
  TFileFolder() = default;
  void ReadDirectory(std::FILE* file);
  // Lower-cased name -> index of the first member of that name, so a lookup folds only the name
  // asked for.
  void IndexNames();

  TDir Dir;
  TMemFiles Files;
  std::unordered_map<std::string, int> NameIndex;
};

}  // namespace bf
