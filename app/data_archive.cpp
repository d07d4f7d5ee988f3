// data_archive.cpp: opening the data archive and lending its members.
#include "app/data_archive.h"

#include "base/zel_exception.h"

namespace bf {

void TDataArchive::Open(const std::string& path) {
  Path = path;
  Folder = TFileFolder::OpenFolder(path);
}

TMemoryStream& TDataArchive::MemberStream(TFileFolder& folder, const std::string& name) {
  const int index = folder.FileIndex(name);
  if (index < 0) throw ZelException("Can not find " + name + "in file folder");
  if (folder.Files[index].State != fsAdded) folder.LoadFile(name);
  TMemoryStream& stream = folder.Files[index].Stream;
  stream.SetPosition(0);
  return stream;
}

const TMemoryStream* TDataArchive::FindMember(const std::string& name) {
  if (!Folder || Folder->FileIndex(name) < 0) return nullptr;
  return &MemberStream(*Folder, name);
}

}  // namespace bf
