// effects_content.h: the effect files of the pack. Every file under content/effects is read by
// the game's own effect reader and run for ten seconds before it joins the pack; a file the
// reader refuses, or whose particles leave their ranges, stops the build.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/forge/board_geometry.h"
#include "tools/forge/content_pack.h"
#include "tools/forge/level_model.h"

namespace forge {

// The effect files the game names in code; each must be among the sources.
const std::vector<std::string>& GameEffectFiles();

// Checks one effect file: read, started, initialised and advanced every 16 ms for ten seconds.
// Every system's picture must satisfy `hasPicture`; Alpha and ColorValue stay in 0..1, Color in
// 0..255, frames inside the sheet. Raises std::runtime_error naming the file and the fault.
void CheckEffectFile(const std::string& name, const std::string& text,
                     const std::function<bool(const std::string&)>& hasPicture);

// Adds every file of `contentDir`/effects, checked, to the pack; the pictures must be in it.
void AddEffects(TContentPack& pack, const std::string& contentDir);

// Every effect a level names must be among the effect files of the pack, and its particles must
// stay clear of the level's figure on the screen.
void CheckLevelEffects(const TContentPack& pack, const std::vector<TScene>& scenes, const TBoard& board);

}  // namespace forge
