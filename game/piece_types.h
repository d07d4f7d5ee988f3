// piece_types.h: the piece types of play: every simple type first (type i < simple count is
// simple type i), then the complex types of "ComplexFishkaTypes.xml".
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "game/board_tables.h"

namespace bf {

constexpr int MaxFishParts = 16;

struct TFishPart {
  int TypeIndex = 0;           // the simple type this part behaves as on its frag
  int Frag = 0;                // stored, never read by a rule
  TIntegers ConnectedBorders;  // borders where the part touches its sibling parts
};

struct TComplexFishkaType {
  std::string Name;
  std::string NextRotateName;
  int Width = 1;
  int Height = 1;
  int PartCount = 1;  // 1, or 4 for a four-part piece
  std::string Image;  // picture base name, at most 32 characters
  std::vector<TFishPart> Parts;
};
using TCompFishkaTypes = std::vector<TComplexFishkaType>;

// "FishCombinations.dat": combinations of stamps of pieces; read and kept, no rule reads them.
struct TStampEntry {
  int X = 0;
  int Y = 0;
  int Type = 0;
  bool operator==(const TStampEntry&) const = default;
};
using TOneStamp = std::vector<TStampEntry>;
using TFishCombination = std::vector<TOneStamp>;

// One type per simple type, in order.
TCompFishkaTypes SimplePieceTypes(const std::vector<TFishkasType>& simple);

// Whether a simple type's name holds the decimal text of a border number.
bool NameHasBorder(const std::string& name, int border);

// Index of the first piece type / simple type with that name, -1 when none.
int ComplexTypeByName(const TCompFishkaTypes& types, const std::string& name);
int SimpleTypeByName(const std::vector<TFishkasType>& simple, const std::string& name);

// Type reached by one rotation step back: the type whose NextRotateName is the current Name,
// found by walking the NextRotateName cycle. A broken cycle leaves the type as it is.
int PrevRotation(const TCompFishkaTypes& types, int type);
// One step on; a name that matches no type leaves the type as it is.
int NextRotation(const TCompFishkaTypes& types, int type);

// Points of a placed piece: (sum of its parts' line counts) x part count.
int FishkaTypeScore(const TCompFishkaTypes& types, const std::vector<TFishkasType>& simple, int type);

}  // namespace bf
