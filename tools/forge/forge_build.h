// forge_build.h: builds the whole content pack from the sources under content/ and writes the
// archive and the loose files.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/board_geometry.h"
#include "tools/forge/content_pack.h"
#include "tools/forge/font_content.h"
#include "tools/forge/language_content.h"
#include "tools/forge/level_model.h"

namespace forge {

struct TForgeOutput {
  TContentPack Pack;         // the unpacked archive's members, in order
  std::vector<TScene> Scenes;
  std::vector<TFontSheet> Fonts;
  std::vector<bf::TPoint> MapPoints;  // every map point, as the map picture's path runs
  std::string GameParams;    // loose "GameParams.xml"
  std::string ShortcutText;  // loose "Nimblewick.url"
  std::string BotReport;     // every level played by the bot, written as bot.txt in the work folder
  std::string Demo;          // loose "Demo.dat", recorded by the bot
  std::vector<TLanguageFile> Languages;  // the overlays of the "lng" folder
  std::string DifficultyReport;  // per level: plates, layers, pieces needed, the proof's figures
};

// The board tables, the piece types and their files, as the first members of the pack.
void AddTablesAndPieces(TContentPack& pack, const TBoard& board);

// Reads content/, checks every level, proves each by the bot's play from `proofSeeds` fixed seeds,
// draws every picture and the fonts from `faces`. Throws std::runtime_error (or TLevelError) with
// a message naming the file, level, frag or seed at fault.
TForgeOutput BuildContent(const std::string& contentDir, const TBoard& board, const TFontFaces& faces, int proofSeeds = 3);

// Writes the unpacked archive into `workDir`, packs it into `binDir`/"game.zxc" as the game ships
// it and writes the loose files beside it. Then unpacks the shipped archive again as the first
// start does (into `workDir`/"game-derived.zxc") and checks that every picture and font the game
// asks for is there. Draws the program's icons into `workDir`/"icons"; the note of the fonts'
// sources goes to `workDir`/"fonts.txt", the difficulty report to "levels.txt". Returns the derived
// archive's path.
std::string WriteContent(const TForgeOutput& output, const std::string& binDir, const std::string& workDir);

// Turns every lone LF into CR LF and checks the plain-text rule: no control bytes but TAB, CR, LF.
std::string WithCrLf(const std::string& text, const std::string& fileName);

}  // namespace forge
