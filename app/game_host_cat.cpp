// game_host_cat.cpp: the cat of the rules on the screen: its animations started in the effect
// manager when the rules switch them, and the sheets each screen keeps in memory.
#include "app/game_host.h"
#include "fx/effect_manager.h"
#include "game/game.h"

namespace bf {

// A reaction the level's bonuses do not bring (a lesson's bonus, a debug key) loads its sheet
// when it starts, rather than showing no cat; the map, which draws no such cat, loads none.
int TEngineGameHost::StartCatAnimation(int animation, int64_t start) {
  if (!Effects) return 0;
  if (Game && Game->GameState() != StateMap && Game->GameState() != StateTitle)
    CatSheets.Add(*this, CatSheetPicture(animation));
  return Effects->StartCatAnimation(animation, static_cast<uint32_t>(start));
}

void TEngineGameHost::ChangeCatScreen(int state, TTick now) {
  if (!Game) return;
  CatSheets.Change(*this, CatSheetsNeeded(state, Game->Level.BonusWeights));
  if (!Effects) return;
  // The effects of the sheets just freed go with them; the rules' cat keeps its state and is
  // shown again as it is when a level's sheets come back.
  Effects->ClearCatAnimations();
  if (state == StateTitle) {
    Effects->StartCatAnimation(CatWalk, static_cast<uint32_t>(now));
  } else if (state != StateMap) {
    const TCatState& cat = Game->Cat;
    Effects->StartCatAnimation(cat.Animation, static_cast<uint32_t>(cat.AnimationStart));
  }
}

}  // namespace bf
