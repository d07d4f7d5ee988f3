// bot_run.h: every shipped level played by the bot (tools/forge/rules_bot.h) through the game's
// own rules over the pack's members and drawn pictures, with a fixed seed and pass step; the
// builder writes what it found in its work folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/forge/content_pack.h"
#include "tools/forge/level_model.h"

namespace forge {

struct TBotResult {
  std::string Level;
  uint64_t Seed = 0;
  bool Won = false;
  bool Overflowed = false;  // the stack ran over and the game was over
  int64_t PlayMs = 0;       // of game time until the level was complete (or given up)
  int Moves = 0;            // pieces laid, thrown or set off
  int SpareSlots = 0;       // the fewest stack slots that were still free at any moment
  int64_t TimeLeft = 0;     // the least ms the stack had before running over, had no piece been used from then on
};

// Plays level `index` of `scene` (1-based) in Normal mode, where an overflow loses, for at most
// 30 minutes of game time; `gameParams` is the loose "GameParams.xml".
TBotResult PlayLevelWithBot(const TContentPack& pack, const std::vector<TScene>& scenes, const std::string& gameParams,
                            int scene, int index, uint64_t seed, int stepMs);
// The shipped demo: the bot plays level `index` of `scene` with the recorder on; the record is
// then replayed at pass steps of 10, 16, 33 and 50 ms, and unless every replay plays all lines
// and ends the level on the recorded board, this raises std::runtime_error.
std::string RecordShippedDemo(const TContentPack& pack, const std::vector<TScene>& scenes, const std::string& gameParams,
                              int scene, int index, uint64_t seed, int stepMs);
// One line a level and seed, then the count won and the levels played a second of the builder's time.
std::string BotReport(const std::vector<TBotResult>& results, double seconds);

}  // namespace forge
