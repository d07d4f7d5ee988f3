// level_model.cpp: the placed lists of a layer.
#include "game/level_model.h"

#include "base/helpers.h"

namespace bf {

// Keeps three parallel lists in step: entry i of PlacedFrags, PlacedTypes and PlacedFishkas
// describes one covered frag, so each writer changes all three. A piece of several parts has one
// entry per frag, all with its id.
int TLayer::PlacedIndex(int frag) const { return IndexOf(PlacedFrags, frag); }

void TLayer::Place(int frag, int simpleType, int fishka) {
  Append(PlacedFrags, frag);
  Append(PlacedTypes, simpleType);
  Append(PlacedFishkas, fishka);
}

void TLayer::TakeBackLast() {
  if (PlacedFrags.empty()) return;
  PlacedFrags.pop_back();
  PlacedTypes.pop_back();
  PlacedFishkas.pop_back();
}

void TLayer::RemovePiece(int fishka) {
  // Runs backwards, so a deletion shifts only entries already checked and no part is skipped.
  for (int i = static_cast<int>(PlacedFishkas.size()) - 1; i >= 0; --i) {
    if (PlacedFishkas[i] != fishka) continue;
    DeleteAt(PlacedFrags, i);
    DeleteAt(PlacedTypes, i);
    DeleteAt(PlacedFishkas, i);
  }
}

}  // namespace bf
