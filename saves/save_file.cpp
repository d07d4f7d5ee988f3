// save_file.cpp
#include "saves/save_file.h"

#include "base/log.h"
#include "platform/file_system.h"

namespace bf {

namespace {

// Opens a save file through a check supplied by the caller and falls back to its ".bak" copy when
// the file is damaged. Open reads the file, moves a damaged one aside, then puts the backup
// through the same check and writes it back as the file. Moving comes before restoring, so the
// damaged bytes are not overwritten. The class holds only the path and a label for the log; the
// contents go back to the caller in TOpenedSaveFile.
std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads and checks one file; State is Missing when there is no file.
TOpenedSaveFile ReadChecked(const std::string& path, const TSaveFile::TCheck& check) {
  TOpenedSaveFile file;
  if (!platform::FileExists(path)) return file;
  // From here the file counts as damaged until the check returns an empty reason.
  file.State = TSaveFileState::Damaged;
  const auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    file.Reason = "cannot be read";
  } else if (bytes->size() > MaxSaveFileBytes) {
    file.Reason = "too large";
  } else {
    file.Bytes.assign(bytes->begin(), bytes->end());
    file.Reason = check(file.Bytes);
    if (file.Reason.empty()) file.State = TSaveFileState::Ok;
  }
  // Emptied so that a caller cannot load bytes that failed the check.
  if (file.State != TSaveFileState::Ok) file.Bytes.clear();
  return file;
}

}  // namespace

TSaveFile::TSaveFile(std::string path, std::string what) : FilePath(std::move(path)), What(std::move(what)) {}

std::string TSaveFile::FileName() const { return BaseNameOf(FilePath); }

TOpenedSaveFile TSaveFile::Open(const TCheck& check) const {
  if (const int leftovers = platform::RemoveReplaceLeftovers(FilePath); leftovers > 0)
    WriteLog("Removed " + std::to_string(leftovers) + " unfinished writes of " + FileName());
  TOpenedSaveFile file = ReadChecked(FilePath, check);
  // A missing file returns here as well, without a look at the backup. THighScoreTable::Clear
  // depends on this: it only renames the file away.
  if (file.State != TSaveFileState::Damaged) return file;

  WriteLog(FileName() + " could not be read (" + file.Reason + ")");
  const bool keptAside = KeepAside(FilePath);
  const std::string backupPath = FilePath + ".bak";
  const TOpenedSaveFile backup = ReadChecked(backupPath, check);
  if (backup.State == TSaveFileState::Ok) {
    // The backup becomes the file again, so the next start finds it even if nothing is saved.
    // A damaged file that could not be moved stays; the first write makes it the backup.
    std::string error;
    // A failed restore is only logged, as the backup's bytes are still returned and this run can
    // use them.
    if (keptAside && !platform::ReplaceFile(FilePath, backup.Bytes, false, error))
      WriteLog(FileName() + " could not be restored (" + error + ")");
    WriteLog(What + " restored from " + FileName() + ".bak");
    file.Bytes = backup.Bytes;
    // State stays Damaged, describing the file as found; this flag is what makes Loaded() true.
    file.Restored = true;
    return file;
  }
  if (backup.State == TSaveFileState::Damaged) {
    WriteLog(FileName() + ".bak could not be read (" + backup.Reason + ")");
    KeepAside(backupPath);
  }
  WriteLog("No " + What + " could be restored; the game starts as on a first start");
  return file;
}

bool TSaveFile::KeepAside(const std::string& path) const {
  const std::string stem = path + ".damaged-" + platform::FileDateStamp();
  std::string aside = stem;
  // The plain name counts as the first, so a second damaged file with the same stamp gets "-2",
  // and the suffixes go up to "-99".
  for (int n = 2; platform::FileExists(aside) && n < 100; ++n) aside = stem + "-" + std::to_string(n);
  std::string error;
  if (platform::RenameFile(path, aside, error)) {
    WriteLog("The damaged file is kept as " + BaseNameOf(aside));
    return true;
  }
  WriteLog("The damaged file could not be kept aside (" + error + ")");
  return false;
}

// `error` is set only on failure, as a full sentence that the score table and the players store
// raise as a ZelException.
bool TSaveFile::Write(std::string_view bytes, std::string& error) const {
  std::string reason;
  if (platform::ReplaceFile(FilePath, bytes.data(), bytes.size(), true, reason)) return true;
  error = FileName() + " could not be written (" + reason + "); the previous file is kept";
  return false;
}

}  // namespace bf
