// data_archive.h: the one open data archive, "temp/game.zxc", and its members. Reopening it (after
// each level load) reads members anew; bytes handed out before stay with their holders.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "storage/file_folder.h"

namespace bf {

class TDataArchive {
 public:
  // Opens the archive at `path`; OpenFolder's own errors pass through.
  void Open(const std::string& path);
  void Reopen() { Open(Path); }
  void Close() { Folder.reset(); }
  // Nothing before Open.
  TFileFolder* Files() const { return Folder.get(); }

  // The member's bytes, read from the archive again unless it was added in memory; raises
  // "Can not find " + name + "in file folder" when there is no such member.
  static TMemberBytes MemberBytes(TFileFolder& folder, const std::string& name);
  // The member's bytes, nothing when the archive is closed or has no such member.
  std::optional<TMemberBytes> FindMember(const std::string& name);

 private:
  std::string Path;
  std::unique_ptr<TFileFolder> Folder;
};

}  // namespace bf
