// rules_bot.h: a small player: it plays a level through the game's one input path, as a player
// would, its choices a pure function of the game's state and clock. The content builder proves
// the levels with it; the demo's tests and the benchmarks play it too (it needs only the rules).
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"

namespace forge {

// Acts every 150 ms of play through the one input path. Of every way a stack piece fits (turned
// as needed), it lays the one that leaves the board least open: four-part pieces first (they
// hold four slots), then the plate whose lines are most settled by its neighbours; a star only
// on such a plate or when the stack runs long. When nothing fits and the stack runs long it throws
// a four-part piece or one of the kind it holds most of, or sets off a bomb.
class TRulesBot {
 public:
  explicit TRulesBot(bf::TGame& game) : Game(game) {}
  // After each pass of the rules: the next input of the plan when its time has come.
  void Pass();
  // Pieces laid, thrown or set off so far.
  int Moves() const { return MoveCount; }

 private:
  struct TChoice {
    int Score = -1;
    int Slot = -1;
    int Turns = 0;
    bf::TPoint At;
  };
  bf::TPoint FragPoint(int layer, int frag) const;
  std::optional<bf::TPoint> SlotPoint(int slot);
  // Where a type fits best, the cursor for it and its score; nullopt when it fits nowhere.
  std::optional<TChoice> BestOnePart(int type, bool star);
  std::optional<TChoice> BestFourPart(int type);
  int Openness(int layer, int frag) const;
  void RefreshViews();
  int TurnClass(int type) const;
  int NeedShare(const std::string& name);
  int SettledShares(int layer, int frag, int simple);
  std::vector<int> SearchState() const;
  void MakePlan();
  bool PlanRelief();
  void PlanHeld();
  // The lessons of scene 1's first levels: the piece and the frag each step points at.
  bool FollowLesson();

  bf::TGame& Game;
  std::deque<bf::TPlayInput> Plan;
  int64_t NextAction = 0;
  int64_t OpenSince = -1;
  int MoveCount = 0;
  static constexpr int Empty = -1, OffLayer = -2;
  std::vector<std::vector<int>> Views;  // see RefreshViews
  std::vector<int> NothingFits;  // the search state in which no piece fitted anywhere
  std::map<int, int> Shares;  // per cent of new pieces by kind (the smallest type of its turns)
};

}  // namespace forge
