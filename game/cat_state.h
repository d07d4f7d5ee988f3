// cat_state.h: bonus signs on the board, and the cat beside the figure: its animation (which
// lives for the whole run) and the magics it can think of.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"

namespace bf {

// Bonus kinds 2 to 5 (flake, sun, water, boom); the kind is also the cat animation that reacts.
constexpr int FirstBonusKind = 2;
constexpr int BonusKindCount = 4;

// The sign picture of a bonus kind.
inline std::string BonusSignPicture(int kind) {
  static const char* const Names[BonusKindCount] = {"BonusSignFlake.png", "BonusSignSun.png", "BonusSignWater.png",
                                                    "BonusSignBoom.png"};
  const int i = kind - FirstBonusKind;
  return i >= 0 && i < BonusKindCount ? Names[i] : "";
}

// A sign on an empty frag of a layer, collected by the piece laid on it.
struct TBonus {
  int Layer = 0;
  int Frag = 0;
  int Kind = FirstBonusKind;
  int64_t Birth = 0;
  bool operator==(const TBonus&) const = default;
};

// Cat animations: 1 rest, 2 to 5 the reactions to bonus kinds 2 to 5, 6 walking.
enum TCatAnimation : int { CatRest = 1, CatWalk = 6 };

// The magic of a thought, performed on a click on the resting cat; -1 when the cat thinks of none.
enum TCatMagic : int { MagicBomb = 0, MagicColors, MagicDropSection, MagicScore, MagicStar, MagicRain, MagicCount };

// A thought lasts this long.
constexpr int64_t CatMindLifetime = 30000;

struct TCatState {
  int Animation = CatRest;
  int Previous = CatRest;
  int Scheduled = CatRest;
  int64_t SwitchTime = -1;  // when Scheduled starts; -1 for none
  int64_t AnimationStart = 0;
  int Lifetime = 0;  // of the current animation's effect, 0 when it loops
  TPoint Position{500, 450};
  bool AtRest() const { return Animation == CatRest; }
  bool operator==(const TCatState&) const = default;
};

}  // namespace bf
