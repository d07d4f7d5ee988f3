// save_file.h: one of the game's own save files in the user directory: read with a size cap,
// sorted into missing, good and damaged, recovered from its backup, and replaced safely.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bf {

// Larger save files are damaged without being decoded.
inline constexpr size_t MaxSaveFileBytes = 1 << 20;

enum class TSaveFileState { Missing, Ok, Damaged };

struct TOpenedSaveFile {
  TSaveFileState State = TSaveFileState::Missing;  // of the file as it was found
  std::string Reason;                              // why it was damaged
  // The bytes to load: the file's when it was good, the backup's when that replaced a damaged
  // file; empty otherwise (a first start).
  std::string Bytes;
  bool Restored = false;
  bool Loaded() const { return State == TSaveFileState::Ok || Restored; }
};

class TSaveFile {
 public:
  // `what` names the contents in log lines ("players").
  TSaveFile(std::string path, std::string what);

  // The reason the bytes are damaged, or "" when they are good.
  using TCheck = std::function<std::string(std::string_view bytes)>;

  // Reads the file. A damaged file is logged and kept aside under a name of its own
  // (path + ".damaged-" + date); then the backup (path + ".bak") is loaded and written back as
  // the file when it is good, and is also kept aside when it is damaged. So a damaged file never
  // stops the game, and neither its bytes nor a good backup are lost. Also removes what a write
  // cut short by a killed process left behind.
  TOpenedSaveFile Open(const TCheck& check) const;

  // Replaces the file, the previous version becoming the backup. On failure the previous file
  // is whole and `error` says so, ready for the log.
  bool Write(std::string_view bytes, std::string& error) const;

  const std::string& Path() const { return FilePath; }
  std::string FileName() const;

 private:
  // Renames a damaged file to a free ".damaged-" name and logs where it went; false when it
  // could not be moved.
  bool KeepAside(const std::string& path) const;

  std::string FilePath;
  std::string What;
};

}  // namespace bf
