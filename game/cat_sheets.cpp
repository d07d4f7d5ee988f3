// cat_sheets.cpp: the cat sheets each screen needs, and their loading and freeing.
#include "game/cat_sheets.h"

#include <algorithm>

#include "game/cat_state.h"
#include "game/game.h"

namespace bf {

// Maps animation numbers to sheet files, picks the sheets a screen needs, and keeps a picture
// store in step with that choice. CatSheetsNeeded's list is what Change expects as `wanted`. Held
// records what was loaded through the store, so loads and frees of these sheets must go through
// Change and Add to keep it true.
std::string CatSheetPicture(int animation) {
  static const char* const Sheets[] = {"cat_idle1.png",  "cat_flake1.png",  "cat_play1.png",
                                       "cat_otrah1.png", "cat_scared1.png", "cat_walking1.png"};
  return animation >= CatRest && animation <= CatWalk ? Sheets[animation - CatRest] : "";
}

std::vector<std::string> CatSheetsNeeded(int state, const TIntegers& bonusWeights) {
  if (state == StateTitle) return {CatSheetPicture(CatWalk)};
  if (state == StateMap) return {};
  std::vector<std::string> sheets{CatSheetPicture(CatRest)};
  // Index k stands for bonus kind k + 2: weights {0, 5, 0, 0} give the rest sheet and
  // cat_play1.png. A shorter list counts as zeros.
  for (int k = 0; k < BonusKindCount && k < static_cast<int>(bonusWeights.size()); ++k)
    if (bonusWeights[static_cast<size_t>(k)] > 0) sheets.push_back(CatSheetPicture(FirstBonusKind + k));
  return sheets;
}

// Freed first, so the old screen's sheets and the new one's are never in memory together.
void TCatSheets::Change(IPictureStore& store, const std::vector<std::string>& wanted) {
  std::erase_if(Held, [&](const std::string& name) {
    if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) return false;
    store.FreeLevelPicture(name);
    return true;
  });
  for (const std::string& name : wanted) {
    if (std::find(Held.begin(), Held.end(), name) != Held.end()) continue;
    store.LoadPicture(name);
    // Noted only after the load returns, so a load that throws leaves no false entry.
    Held.push_back(name);
  }
}

void TCatSheets::Add(IPictureStore& store, const std::string& sheet) {
  if (sheet.empty() || std::find(Held.begin(), Held.end(), sheet) != Held.end()) return;
  store.LoadPicture(sheet);
  Held.push_back(sheet);
}

}  // namespace bf
