// level_effect_area.h: where a level's background effects draw on the screen, and the check that
// keeps them off the figure: the level's effects are drawn after the figure, so a particle that
// reaches a plate would hide the piece the player is about to lay there.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "tools/forge/board_geometry.h"
#include "tools/forge/level_model.h"

namespace forge {

// The pixels one particle system of an effect covers in a run, in the effect's own coordinates
// (before the level's place is added); Right and Bottom are exclusive. A system that shows nothing
// in the run has no reach.
struct TEffectReach {
  std::string System;
  bf::TRect Area;
};

// The size of a picture the pack holds, nothing for an unknown one.
using TPictureSize = std::function<std::optional<bf::TPoint>(const std::string& picture)>;

// Runs the effect file as the game does, every 16 ms for ten seconds (or until it ends), and
// gathers every place each system's particles take, widened by half the system's picture on each
// side. Raises std::runtime_error naming the file when the game's reader refuses it.
std::vector<TEffectReach> EffectReach(const std::string& name, const std::string& text, const TPictureSize& pictureSize);

// The effect reaches by file name, for the effects the levels name.
using TReachByFile = std::map<std::string, std::vector<TEffectReach>>;

// Throws TLevelError naming the level, the effect and its system when one of the level's effects,
// placed on the screen as the level places it, touches a plate of the figure: the rhombus from the
// piece laid on it down to the plate's edge, and up to the finished block one altitude step higher.
void CheckEffectsClearOfFigure(const TLevel& level, const TBoard& board, const TReachByFile& reaches);

}  // namespace forge
