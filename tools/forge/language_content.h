// language_content.h: the language overlays beside the game, in its "lng" folder: one a
// translation of content/lng/, and the English one that names each language in the language
// window in its own words; each checked before it is written.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/content_pack.h"
#include "tools/forge/font_sheet.h"
#include "tools/forge/level_model.h"

namespace forge {

struct TLanguageFile {
  std::string Name;  // "deu_1.lng"
  std::string Text;
};

// The folder beside the game that holds the overlays.
constexpr const char* LanguageFolder = "lng";

// Reads every "<code>.txt" of content/lng/ and makes its overlay over the pack's interface
// document (packed first), then "enu_0.lng". Throws std::runtime_error or TLanguageError naming
// the file, line, window or widget at fault.
std::vector<TLanguageFile> MakeLanguageFiles(const TContentPack& pack, const std::string& contentDir,
                                             const std::vector<TScene>& scenes, const std::vector<TFontSheet>& fonts);

// Writes the files into `binDir`/lng and removes the overlays there that are not among them.
void WriteLanguageFiles(const std::vector<TLanguageFile>& files, const std::string& binDir);

}  // namespace forge
