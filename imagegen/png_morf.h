// png_morf.h: TPNGMorf, the conversion between the shipped archive (pictures with transparency
// packed as a JPEG of their colours plus a greyscale PNG of their alpha, image scripts packed)
// and the working archive the game reads (whole PNG pictures, image scripts run into pictures).
// Every rule works in both directions, so the same conversion packs an unpacked archive.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_folder.h"
#include "storage/memory_stream.h"

namespace bf {

class TPNGMorf {
 public:
  using TProgress = std::function<void(const std::string& text, int percent)>;

  explicit TPNGMorf(int quality);

  int Quality;                           // JPEG quality 0..100 of split pictures
  std::vector<std::string> ScriptLines;  // job lines: Source="archive path" Dest="archive path"
  TProgress OnProgress;                  // may be empty

  // Runs every job line: the source must exist; a destination that exists already is left
  // alone, otherwise the missing directories of its path are made and ProcessArchive runs.
  void ProcessJobs();
  // Converts the archive `source` into a new archive written to `dest` in one piece (nothing is
  // written when anything fails). Nothing happens when `source` does not exist.
  void ProcessArchive(const std::string& source, const std::string& dest);
  // Converts every member of `source` into `dest` by its name's extension.
  void ConvertArchive(TFileFolder& source, TFileFolder& dest);
  // Runs every ".aim" member of the archive, in directory order, sharing one canvas.
  void RunImageScripts(TFileFolder& archive);
  // Runs one image script against the archive and adds its picture as AutoImage name + ".pNg".
  // `canvas` holds the canvas as a PNG (empty: none) and carries it to the next script.
  void RunImageScript(const TMemoryStream& script, TFileFolder& archive, TMemoryStream& canvas);

  // The text between the first name + "=" + double quote and the next double quote; "" if none.
  static std::string LineAttribute(std::string_view line, std::string_view name);
  // The k-th word (from 1) of a text whose words are separated by spaces or tabs.
  static std::string WordAt(std::string_view text, int k);

 private:
  void Progress(const std::string& text, int percent) const;
};

// The bytes of member `index`, read from the archive file first when they are not loaded yet.
TMemberBytes MemberBytes(TFileFolder& folder, int index);

}  // namespace bf
