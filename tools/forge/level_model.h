// level_model.h: a level as the forge builds it: settings, layers with their frags, pieces
// already in place and the block pictures that each frag falls into.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"

namespace forge {

struct TPlacedPiece {
  int Frag = 0;
  int Type = 0;  // simple type index
};

struct TPictureOnFrag {
  int Frag = 0;
  int Picture = 0;  // index into TLevel::Pictures
};

struct TLevelLayer {
  int Altitude = 0;
  std::vector<int> Frags;  // ascending
  std::vector<TPlacedPiece> Pieces;
  std::vector<TPictureOnFrag> Pics;
};

struct TFishWeight {
  std::string Name;  // a piece type name, "Star" or "Bomb"
  int Weight = 0;
};

// A background effect of the level: its record's name, the effect file, the place (scene
// coordinates when it scrolls), the pause between runs (0: one run), shown at start, scrolling.
struct TLevelEffect {
  std::string Name;
  std::string File;
  bf::TPoint At;
  int Period = 0;
  bool Visible = true;
  bool Scrollable = true;
};

struct TLevel {
  std::string Name;        // archive member, e.g. "L01_01.xml"
  std::string SourceFile;  // for messages
  int NewFishkaPeriod = 0;
  int DropSectionRegeneration = 3000;
  std::string PlayMusic;
  std::string BackPicture;
  int BackX = 0;
  bf::TPoint CatPoint;
  std::vector<std::string> Pictures;  // the picture map list; every layer's Pics index it
  std::vector<TFishWeight> Weights;
  double FishkaWithBonus = 0;
  int ColorWeights[3] = {1, 0, 0};  // Normal, Yellow, Green
  int BonusWeights[4] = {0, 0, 0, 0};  // Flake, Sun, Water, Boom
  std::vector<TLevelLayer> Layers;
  std::vector<TLevelEffect> Effects;
};

struct TScene {
  int Number = 0;
  std::vector<TLevel> Levels;
};

}  // namespace forge
