// level_model.h: the records of one level: pieces, layers and the level's settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace bf {

enum TFishkaState : int { FishkaOnBoard = 1, FishkaInSteck = 2, FishkaHeld = 3 };
enum TFishkaKind : int { KindNormal = 0, KindBomb = 1, KindStar = 2 };

// One piece, wherever it is; the stack, the layers and the cursor refer to it by its id.
struct TFishka {
  int Type = 0;
  int X = 0;
  int Y = 0;
  int State = FishkaOnBoard;
  int Kind = KindNormal;
  int Bonus = 0;
  double Angle = 0;
  int64_t MovingUntil = 0;  // not drawn in the stack before this tick
  int Colour = 0;           // 0 normal, 1 yellow, 2 green; for a star its picture number
  int Points = 0;           // what placing it brought, so taking it back costs exactly that
  bool operator==(const TFishka&) const = default;
};

struct TPicMapEntry {
  int Frag = 0;
  int Picture = 0;  // index into the level's picture list
  bool operator==(const TPicMapEntry&) const = default;
};

// A guide line: a line of a placed neighbour arrives at border Border of the empty frag Frag.
struct TLight {
  int Frag = 0;
  int Border = 0;
  bool operator==(const TLight&) const = default;
};

struct TLayer {
  std::string BlockPicture = "CubicColor2.png";
  int Altitude = 0;
  bool Active = false;
  bool Complete = false;
  TIntegers Frags;
  TIntegers PlacedFrags;    // in order of placement
  TIntegers PlacedTypes;    // simple type on each placed frag
  TIntegers PlacedFishkas;  // piece id on each placed frag (a four-part piece four times)
  std::vector<TPicMapEntry> PicMap;
  TIntegers FallOffsets;
  TIntegers FallSpeeds;
  TIntegers PlateVariants;  // per entry of Frags: 0, 1 or 2
  std::vector<TLight> Lights;

  // The placed lists move together: these are the only writers.
  int PlacedIndex(int frag) const;  // -1 when the frag is empty
  bool IsPlaced(int frag) const { return PlacedIndex(frag) >= 0; }
  void Place(int frag, int simpleType, int fishka);
  void TakeBackLast();
  // Removes every frag the piece covers.
  void RemovePiece(int fishka);
  bool operator==(const TLayer&) const = default;
};
using TLayers = std::vector<TLayer>;

struct TLevelPicture {
  std::string Name;
  int Dx = 0;
  int Dy = 0;
  bool operator==(const TLevelPicture&) const = default;
};

// Pixels a layer is drawn higher per altitude step.
constexpr int AltitudeStep = 25;

}  // namespace bf
