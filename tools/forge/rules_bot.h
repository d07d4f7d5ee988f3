// rules_bot.h: a small greedy player: it plays a level through the game's one input path, as a
// player would, its choices a pure function of the game's state and clock. The content builder
// plays the levels with it; the demo's tests and the benchmarks too (it needs only the rules).
#pragma once

#include <deque>
#include <optional>
#include <utility>

#include "game/game.h"

namespace forge {

// acts every 150 ms of play through the one input path; takes the first
// stack piece that fits somewhere (turned as needed) or a star, lays it on the first such frag,
// and throws the top piece of a long stack when the drop section has been open half a second.
class TRulesBot {
 public:
  explicit TRulesBot(bf::TGame& game) : Game(game) {}
  // After each pass of the rules: the next input of the plan when its time has come.
  void Pass();

 private:
  bf::TPoint FragPoint(int layer, int frag) const;
  std::optional<bf::TPoint> SlotPoint(int slot);
  std::optional<std::pair<int, int>> Target(int type, bool star);
  void MakePlan();
  void PlanHeld();
  // The lessons of scene 1's first levels: the piece and the frag each step points at.
  bool FollowLesson();

  bf::TGame& Game;
  std::deque<bf::TPlayInput> Plan;
  int64_t NextAction = 0;
  int64_t OpenSince = -1;
};

}  // namespace forge
