// file_folder.cpp: reader and writer of the data archive.
#include "storage/file_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "base/helpers.h"
#include "base/log.h"
#include "platform/file_system.h"

namespace bf {

namespace {

// Assembling the value from single bytes gives the same result on any host byte order and at any
// alignment: 39 30 (hex) reads as 0x3039, which is 12345.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t Get32(const uint8_t* p) {
  // Each byte is widened to unsigned before its shift, as a byte of 0x80 or more moved up 24 bits
  // would not fit a signed int.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, int32_t v) {
  // The detour through unsigned keeps the bit pattern of a negative value, so Get32 reads the same
  // number back.
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

// Closes the archive file on every path out of an operation.
struct TFileCloser {
  std::FILE* File;
  ~TFileCloser() {
    if (File) std::fclose(File);
  }
};

std::FILE* OpenForReading(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("Cannot open file " + path + " (" + std::strerror(errno) + ")");
  return f;
}

}  // namespace

std::string TDirEntry::Name() const {
  // A name of 32 characters fills the array and leaves no terminating zero, so the length has to
  // be passed along.
  const size_t length = NameLength > FileFolderMaxName ? FileFolderMaxName : NameLength;
  return std::string(NameChars, length);
}

std::unique_ptr<TFileFolder> TFileFolder::OpenFolder(const std::string& path) {
  std::unique_ptr<TFileFolder> folder(new TFileFolder());
  folder->FileName = path;
  // This stands outside the try: a file that cannot be opened throws to the caller, while a
  // failure in ReadDirectory ends up in OpenError.
  TFileCloser closer{OpenForReading(path)};
  try {
    folder->ReadDirectory(closer.File);
  } catch (const std::exception& e) {
    // ReadDirectory may have sized these before it threw, so all three are emptied together and no
    // index or name points at a half-read entry.
    folder->Dir.clear();
    folder->Files.clear();
    folder->NameIndex.clear();
    folder->OpenError = e.what();
    WriteLog(std::string(e.what()) + ": " + path);
  }
  return folder;
}

void TFileFolder::ReadDirectory(std::FILE* file) {
  uint8_t header[FileFolderHeaderSize];
  if (std::fread(header, 1, sizeof header, file) != sizeof header)
    throw std::runtime_error("Cannot open FileFolder (wrong file size)");
  Label = Get16(header);
  Version = Get16(header + 2);
  HeaderCount = Get16(header + 4);
  CountCheck = Get16(header + 6);
  if (Label != FileFolderLabel) throw std::runtime_error("Cannot open FileFolder (broked label)");
  if (Version > 0) throw std::runtime_error("Cannot open FileFolder (wrong version)");
  // The complement is computed as an int, and the cast cuts it back to 16 bits. A count of 3 is
  // stored with 0xFFFC, whose complement is 3 again.
  if (HeaderCount != static_cast<uint16_t>(~CountCheck)) throw std::runtime_error("Cannot open FileFolder (wrong sizing)");

  Dir.assign(HeaderCount, TDirEntry{});
  // Files runs parallel to Dir, index for index; each member starts as fsNotLoaded and its bytes
  // are read on demand.
  Files.assign(HeaderCount, TMemFile{});
  std::vector<uint8_t> raw(FileFolderEntrySize * HeaderCount);
  if (std::fread(raw.data(), 1, raw.size(), file) != raw.size()) throw std::runtime_error("Cannot open Dir (wrong size)");
  for (size_t i = 0; i < HeaderCount; ++i) {
    const uint8_t* e = raw.data() + i * FileFolderEntrySize;
    TDirEntry& entry = Dir[i];
    // The length byte could claim up to 255. Limiting it to 32 also keeps the copy in SaveFolder,
    // which trusts NameLength, inside NameChars.
    entry.NameLength = e[0] > FileFolderMaxName ? static_cast<uint8_t>(FileFolderMaxName) : e[0];
    std::memcpy(entry.NameChars, e + 1, FileFolderMaxName);
    // Bytes 33 to 35 and 46 to 47 of an entry carry nothing: they are skipped here and written as
    // zero.
    entry.Offset = Get32(e + 36);
    entry.Size = Get32(e + 40);
    entry.Kind = static_cast<int16_t>(Get16(e + 44));
  }
  // With two entries the members' bytes begin at 2 * 48 + 8 = 104.
  DataStart = FileFolderEntrySize * HeaderCount + FileFolderHeaderSize;
  IndexNames();
}

void TFileFolder::IndexNames() {
  NameIndex.clear();
  NameIndex.reserve(Dir.size());
  // emplace leaves an existing key alone, so of names that differ only in case the first wins; the
  // later ones can be reached by index only.
  for (size_t i = 0; i < Dir.size(); ++i) NameIndex.emplace(LowerCase(Dir[i].Name()), static_cast<int>(i));
}

std::unique_ptr<TFileFolder> TFileFolder::NewFolder(const std::string& path) {
  std::unique_ptr<TFileFolder> folder(new TFileFolder());
  folder->FileName = path;
  return folder;
}

int TFileFolder::FileIndex(const std::string& name) const {
  // No stored name is longer than an entry holds, so a longer one is absent without folding it.
  if (name.size() > FileFolderMaxName) return -1;
  const auto it = NameIndex.find(LowerCase(name));
  return it == NameIndex.end() ? -1 : it->second;
}

void TFileFolder::LoadFile(const std::string& name) {
  const int index = FileIndex(name);
  if (index < 0) throw std::runtime_error("Cannot load file (wrong file name)");
  LoadFileAt(index);
}

void TFileFolder::LoadFileAt(int index) {
  if (index < 0 || index >= Count()) throw std::runtime_error("Cannot load file (wrong file name)");
  const TDirEntry& entry = Dir[index];
  TMemFile& member = Files[index];
  member.Bytes = TMemberBytes();
  // An empty member has nothing to read, so where its offset points does not matter (writers
  // that do not compact offsets leave them anywhere).
  if (entry.Size == 0) {
    member.State = fsLoaded;
    return;
  }
  TFileCloser closer{OpenForReading(FileName)};

  // A size or offset that points past the end of the file is known to fail before any memory is
  // set aside for it, so a damaged directory cannot ask for gigabytes.
  long fileSize = -1;
  // If either call fails, fileSize is -1, which the check below turns into an error.
  if (std::fseek(closer.File, 0, SEEK_END) == 0) fileSize = std::ftell(closer.File);
  // The sum is taken in 64 bits because offset and size together can exceed 32. With DataStart
  // 104, offset 10 and size 6 the member covers bytes 110 to 115, so a file of exactly 116 bytes
  // passes.
  const int64_t start = static_cast<int64_t>(DataStart) + entry.Offset;
  if (entry.Size < 0 || entry.Offset < 0 || fileSize < 0 || start + entry.Size > fileSize)
    throw std::runtime_error("Cannot load file (wrong file size)");

  if (std::fseek(closer.File, static_cast<long>(start), SEEK_SET) != 0) throw std::runtime_error("Cannot load file (wrong file size)");
  // Read straight into the buffer the shared bytes then own, without a second copy.
  std::vector<uint8_t> bytes(static_cast<size_t>(entry.Size));
  if (std::fread(bytes.data(), 1, bytes.size(), closer.File) != bytes.size())
    throw std::runtime_error("Cannot load file (wrong file size)");
  member.Bytes = TMemberBytes(std::move(bytes));
  // Set only after a complete read, so a member whose first load fails stays fsNotLoaded and the
  // next ReadMember tries again.
  member.State = fsLoaded;
}

TMemberBytes TFileFolder::ReadMember(int index) {
  // State checks the index and throws std::out_of_range for a bad one. Loaded and added members
  // skip the file altogether.
  if (State(index) == fsNotLoaded) LoadFileAt(index);
  return Files[static_cast<size_t>(index)].Bytes;
}

void TFileFolder::ReleaseMember(int index) {
  TMemFile& file = Files.at(static_cast<size_t>(index));
  // The bytes of an added member were never read from the file, so there might be nothing to fetch
  // them from again.
  if (file.State == fsAdded) return;
  file.Bytes = TMemberBytes();
  file.State = fsNotLoaded;
}

void TFileFolder::LoadAllFiles() {
  for (size_t i = 0; i < Dir.size(); ++i)
    if (Files[i].State == fsNotLoaded) LoadFileAt(static_cast<int>(i));
}

void TFileFolder::CalcOffsets() {
  DataStart = Dir.size() * FileFolderEntrySize + FileFolderHeaderSize;
  // Offsets are a running sum in directory order: sizes 10, 0 and 5 give offsets 0, 10 and 10.
  int32_t offset = 0;
  for (TDirEntry& entry : Dir) {
    entry.Offset = offset;
    offset += entry.Size;
  }
}

void TFileFolder::AddFile(const std::string& name, int16_t kind, const TMemoryStream& stream) {
  // The name is cut before the duplicate test, so two long names that share their first 32
  // characters collide.
  const std::string cut = name.substr(0, FileFolderMaxName);
  if (FileIndex(cut) >= 0) throw std::runtime_error("Cannot add file (dublicate)");
  // The header stores the count in 16 bits, so 65535 members is the limit.
  if (Dir.size() >= 0xFFFF) throw std::runtime_error("Cannot add file (too many files)");
  TDirEntry entry;
  entry.NameLength = static_cast<uint8_t>(cut.size());
  std::memcpy(entry.NameChars, cut.data(), cut.size());
  entry.Size = static_cast<int32_t>(stream.Size());
  entry.Kind = kind;
  Dir.push_back(entry);
  Files.push_back(TMemFile{TMemberBytes(stream.Bytes()), fsAdded});
  // Dir, Files and NameIndex must grow together, since one index serves all three.
  NameIndex.emplace(LowerCase(cut), static_cast<int>(Dir.size() - 1));
  HeaderCount = static_cast<uint16_t>(Dir.size());
  CountCheck = static_cast<uint16_t>(~HeaderCount);
}

void TFileFolder::SaveFolder() {
  // Loading has to come before CalcOffsets, which overwrites the DataStart and offsets that locate
  // members in the old file, and before that file is replaced.
  LoadAllFiles();
  CalcOffsets();
  HeaderCount = static_cast<uint16_t>(Dir.size());
  CountCheck = static_cast<uint16_t>(~HeaderCount);
  std::vector<uint8_t> out(DataStart, 0);
  Put16(out.data(), Label);
  Put16(out.data() + 2, Version);
  Put16(out.data() + 4, HeaderCount);
  Put16(out.data() + 6, CountCheck);
  for (size_t i = 0; i < Dir.size(); ++i) {
    // Entry 1, the second, starts at byte 8 + 48 = 56.
    uint8_t* e = out.data() + FileFolderHeaderSize + i * FileFolderEntrySize;
    const TDirEntry& entry = Dir[i];
    e[0] = entry.NameLength;
    std::memcpy(e + 1, entry.NameChars, entry.NameLength);
    Put32(e + 36, entry.Offset);
    Put32(e + 40, entry.Size);
    Put16(e + 44, static_cast<uint16_t>(entry.Kind));
  }
  // Files has the order of Dir, so the bytes land where CalcOffsets placed them.
  for (const TMemFile& file : Files) out.insert(out.end(), file.Bytes.Data(), file.Bytes.Data() + file.Bytes.Size());
  std::string error;
  if (!platform::ReplaceFile(FileName, out.data(), out.size(), false, error)) throw std::runtime_error(error);
}

}  // namespace bf
