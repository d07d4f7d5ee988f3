// level_state.h: everything one level holds while it is played, as one value. Clearing a level
// assigns a fresh TLevelState, so a field added here starts every level from its initialiser
// without any reset code to remember.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "game/cat_state.h"
#include "game/fishkas.h"
#include "game/level_model.h"
#include "game/steck_slots.h"

namespace bf {

// The intro scrolls the scene from the last level's place to this one's, then the play elements
// slide in until EndTime.
struct TIntroTimer {
  int ScrollX = 0;
  int64_t EndTime = 0;
  bool operator==(const TIntroTimer&) const = default;
};

// A completed layer's pictures fall; then the level waits until LandingTime.
struct TFallTimer {
  int Layer = -1;           // the layer whose pictures fall
  int NewActiveLayer = -1;  // the layer its completion activated
  int64_t LandingTime = -1;
  bool operator==(const TFallTimer&) const = default;
};

// The level-complete reveal shows layer after layer.
struct TRevealTimer {
  int Index = -1;
  int64_t NextTime = 0;
  bool operator==(const TRevealTimer&) const = default;
};

// After the scene's last level the scene pans to and fro.
struct TPanTimer {
  int Direction = 1;
  bool operator==(const TPanTimer&) const = default;
};

struct TLevelState {
  // What the level file gives.
  TLayers Layers;
  int NewFishkaPeriod = 0;
  int DropSectionRegeneration = 3000;
  std::string BackPicture;
  int BackPictureX = 0;
  TPoint CatPoint;
  TRect CatRectA, CatRectB;
  std::vector<TLevelPicture> Pictures;
  std::string PlayMusic;
  TIntegers Weights;  // per piece type, then Star, then Bomb; file weight x 10; empty: all 0
  double FishkaWithBonus = 0;
  double QuestFishkaProb = 0;
  TIntegers ColorWeights;
  TIntegers BonusWeights;
  std::vector<std::string> LevelPictures;  // every picture the level needs
  std::vector<std::string> LevelEffectNames;  // of the level effects running, so a scene's end adds each once

  // The pieces and where they are.
  TFishkas Fishkas;
  TSteck Steck;
  int HeldFishka = -1;
  int64_t NextFishkaTime = 0;
  int64_t LastActionTime = 0;

  // The drop section, magics and the play's own timers.
  bool DropClosed = false;
  int64_t DropOpenTime = 0;
  int64_t DropMagicUntil = -1;  // the cat's drop-section magic keeps it open until then
  int64_t MagicBlockingTime = -1;
  int64_t RecolourTime = -1;
  bool LevelFinished = false;
  bool StackAlarm = false;  // set by the drawing of the stack gauge
  int64_t NextAlertTime = 0;
  bool TutorialLock = false;
  int TutorialStep = 0;
  int TutorialSlot = 0;  // the stack position the lesson points at
  bool HintHelp = false;
  // Bonus signs, and the cat's thought: its magic and when it was chosen (-1 for none).
  std::vector<TBonus> Bonuses;
  int64_t BonusCheckTime = 0;
  int CatMind = -1;
  int64_t CatMindTime = -1;
  bool CatHighlight = false;  // the cursor is over the resting cat while it thinks
  int64_t BackgroundRebuildAt = -1;
  int64_t FullRedrawAt = -1;
  bool ZeroWeightsWarned = false;

  // The timers of the states around play; the intro, the fall and the pan step every 30 ms.
  int64_t StepClock = 0;
  TIntroTimer Intro;
  TFallTimer Fall;
  TRevealTimer Reveal;
  TPanTimer Pan;

  bool operator==(const TLevelState&) const = default;
};

}  // namespace bf
