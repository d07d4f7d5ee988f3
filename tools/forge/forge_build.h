// forge_build.h: builds the whole content pack from the sources under content/ and writes the
// archive and the loose files.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/board_geometry.h"
#include "tools/forge/content_pack.h"
#include "tools/forge/level_model.h"

namespace forge {

struct TForgeOutput {
  TContentPack Pack;         // the unpacked archive's members, in order
  std::vector<TScene> Scenes;
  std::string GameParams;    // loose "GameParams.xml"
  std::string ShortcutText;  // loose "Nimblewick.url"
};

// Reads content/, checks every level and draws every picture. Throws std::runtime_error (or
// TLevelError) with a message naming the file, level or frag at fault.
TForgeOutput BuildContent(const std::string& contentDir, const TBoard& board);

// Writes `archivePath` (the shipped archive) and the loose files into `binDir`.
void WriteContent(const TForgeOutput& output, const std::string& archivePath, const std::string& binDir);

// Turns every lone LF into CR LF and checks the plain-text rule: no control bytes but TAB, CR, LF.
std::string WithCrLf(const std::string& text, const std::string& fileName);

}  // namespace forge
