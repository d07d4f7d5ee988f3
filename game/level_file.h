// level_file.h: the one reader of level files (root tag Tidewalk_Level). The rules start levels
// from what it reads, the scene background draws the finished levels from it, and the content
// builder checks its levels through the rules' loader that uses it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "game/board_tables.h"
#include "game/game_services.h"
#include "game/level_model.h"
#include "game/piece_types.h"

namespace bf {

class TZelXMLTag;

struct TLevelFilePiece {
  int Frag = 0;
  int Type = 0;  // a simple type
};

struct TLevelFileLayer {
  std::string BlockPicture = "CubicColor2.png";
  int Altitude = 0;
  TIntegers Frags;                      // in file order, each on the board and listed once
  std::vector<TLevelFilePiece> Pieces;  // in place from the start; one a frag, the first wins
  std::vector<TPicMapEntry> PicMap;
};

// One entry of the LevelEffects section, in file order: a level effect, or a periodic sound.
struct TLevelFileEffect {
  bool IsSound = false;
  TLevelEffectRequest Effect;  // Start is the rules' to set
  std::string SoundName;
  int PausePeriod = 0;
  int WorkPeriod = 0;
  int Period = 0;
};

struct TLevelFile {
  std::optional<int> NewFishkaPeriod;
  int DropSectionRegeneration = 3000;
  std::optional<std::string> BackPicture;
  int BackPictureX = 0;
  TPoint CatPoint;
  std::vector<TLevelPicture> Pictures;
  std::string PlayMusic;
  TIntegers Weights;  // per piece type, then Star, then Bomb; file weight x 10
  double FishkaWithBonus = 0;
  double QuestFishkaProb = 0;
  TIntegers ColorWeights{1, 0, 0};  // a level without Probabilities draws the normal colour only
  TIntegers BonusWeights{0, 0, 0, 0};
  std::vector<TLevelFileEffect> Effects;
  std::vector<TLevelFileLayer> Layers;
};

// Reads a level's root tag against the board and the piece types. Returns the first fault that
// keeps the level from starting (a frag off the board or listed twice, an altitude out of range,
// a placed piece of no simple type, a picture outside the picture map), "" when none. A malformed
// section raises ZelException naming it ("PictureMap tag error!"); a broken effect is logged and
// costs only itself.
std::string ReadLevelFile(const TZelXMLTag& root, const std::string& fileName, const TRombTables& board,
                          const TCompFishkaTypes& types, TLevelFile& level);

}  // namespace bf
