// cat_sheets.h: which of the cat's six animation sheets a screen keeps in memory. A sheet is
// large (up to 46 MB at 32 bits), so each screen holds only what its cat can play: the title its
// walk, a level its rest and the reactions to the bonuses that level can bring, the map none (its
// cat is a small picture of its own).
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "game/level_pictures.h"

namespace bf {

// The sheet of cat animation 1 to 6, "" for any other number.
std::string CatSheetPicture(int animation);

// The sheets game state `state` draws; `bonusWeights` are the level's weights of bonus kinds 2
// to 5, each kind's reaction needed only when its weight is positive.
std::vector<std::string> CatSheetsNeeded(int state, const TIntegers& bonusWeights);

// The sheets in memory, changed screen by screen: a sheet that stays is not loaded again.
class TCatSheets {
 public:
  // Frees what `wanted` no longer names, then loads what it names and is not loaded yet.
  void Change(IPictureStore& store, const std::vector<std::string>& wanted);
  // Loads one more sheet unless it is loaded (an animation the screen's plan did not foresee);
  // the next change frees it with the rest.
  void Add(IPictureStore& store, const std::string& sheet);
  const std::vector<std::string>& Loaded() const { return Held; }

 private:
  std::vector<std::string> Held;
};

}  // namespace bf
