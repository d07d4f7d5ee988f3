// data_archive.cpp: opening the data archive and lending its members.
#include "app/data_archive.h"

#include "base/zel_exception.h"

namespace bf {

// Keeps one archive open under a remembered path, which Reopen uses again, and lends members by
// name; both lookups end in MemberBytes, which throws for a missing name.
void TDataArchive::Open(const std::string& path) {
  Path = path;
  Folder = TFileFolder::OpenFolder(path);
}

TMemberBytes TDataArchive::MemberBytes(TFileFolder& folder, const std::string& name) {
  const int index = folder.FileIndex(name);
  if (index < 0) throw ZelException("Can not find " + name + "in file folder");
  if (folder.State(index) != fsAdded) folder.LoadFileAt(index);
  return folder.Bytes(index);
}

std::optional<TMemberBytes> TDataArchive::FindMember(const std::string& name) {
  // Testing the index first turns a missing name into an empty result instead of MemberBytes'
  // exception.
  if (!Folder || Folder->FileIndex(name) < 0) return std::nullopt;
  return MemberBytes(*Folder, name);
}

}  // namespace bf
