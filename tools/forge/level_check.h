// level_check.h: the forge's checks of a level against the board and the rules of play. A level
// that fails stops the build with a message naming the level, the layer and the frag.
#pragma once

#include <stdexcept>
#include <string>

#include "tools/forge/board_geometry.h"
#include "tools/forge/level_model.h"
#include "tools/forge/rules_bench.h"

namespace forge {

class TLevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The level's member must already be in the bench's pack: the bench loads it with the game's own
// loader and plays it with the game's own fit test. `scene` is 1-based, `index` the level's
// 0-based place in the scene; the first three levels of scene 1 are the tutorial and get its
// extra checks. `backWidth` is the width of the scene's background picture.
void CheckLevel(const TLevel& level, const TBoard& board, TRulesBench& bench, int scene, int index, int backWidth);
// Within a scene: one background for all levels, its window x never decreasing.
void CheckScene(const TScene& scene);

// The order in which the layers become active when the active layers are completed first come
// first served; throws when some order of completion leaves a layer that can never be active.
std::vector<int> ActivationOrder(const TLevel& level);

}  // namespace forge
