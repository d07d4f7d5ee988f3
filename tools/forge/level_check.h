// level_check.h: the forge's checks of a level against the board and the rules of play. A level
// that fails stops the build with a message naming the level, the layer and the frag.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/forge/board_geometry.h"
#include "tools/forge/level_model.h"
#include "tools/forge/rules_bench.h"

namespace forge {

class TLevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a level asks of the player, one line of the builder's difficulty report. The play figures
// stay -1 until a player has proven the level.
struct TLevelDifficulty {
  std::string Name;
  int Plates = 0;        // frags of all layers
  int Layers = 0;
  int MaxAltitude = 0;
  int PiecesInPlace = 0;
  int PiecesNeeded = 0;  // plates the player must cover
  int NewFishkaPeriod = 0;
  int BigPieceShare = 0;  // per cent of the piece weights on four-part types
  int Moves = -1;         // the proving player's moves, its spare stack slots and time left (ms)
  int SpareSlots = -1;
  int TimeLeft = -1;
};
TLevelDifficulty MeasureLevel(const TLevel& level);
// One line a level, with a header; scenes in order.
std::string DifficultyReport(const std::vector<TLevelDifficulty>& levels);

// The proof by play: a player of the game's real rules wins the level from fixed seeds, fills in
// the play figures of the report, and throws TLevelError naming the level and the seed when it
// cannot win. CheckLevel runs it after the structural checks when one is given.
using TLevelProver = std::function<void(const TLevel& level, TRulesBench& bench, TLevelDifficulty& report)>;

// The level's member must already be in the bench's pack: the bench loads it with the game's own
// loader and plays it with the game's own fit test. `scene` is 1-based, `index` the level's
// 0-based place in the scene; the first three levels of scene 1 are the tutorial and get its
// extra checks. `backWidth` is the width of the scene's background picture.
TLevelDifficulty CheckLevel(const TLevel& level, const TBoard& board, TRulesBench& bench, int scene, int index, int backWidth,
                            const TLevelProver& prover = nullptr);
// Within a scene: one background for all levels, its window x never decreasing.
void CheckScene(const TScene& scene);

// The order in which the layers become active when the active layers are completed first come
// first served; throws when some order of completion leaves a layer that can never be active.
std::vector<int> ActivationOrder(const TLevel& level);

}  // namespace forge
