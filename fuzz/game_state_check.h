// game_state_check.h: what must hold of the rules' state after any input: every piece the layers,
// the stack and the hand name exists, and the layers' placed lists move together.
#pragma once

#include "fuzz/fuzz_check.h"
#include "game/game.h"

namespace bffuzz {

inline void CheckPieceReferences(const bf::TGame& game) {
  const bf::TFishkas& pieces = game.Level.Fishkas;
  for (const bf::TLayer& L : game.Level.Layers) {
    FUZZ_CHECK(L.PlacedFrags.size() == L.PlacedTypes.size() && L.PlacedFrags.size() == L.PlacedFishkas.size());
    for (int f : L.PlacedFishkas) FUZZ_CHECK(pieces.Contains(f));
  }
  for (int slot : game.Level.Steck.Slots) FUZZ_CHECK(slot == -1 || pieces.Contains(slot));
  FUZZ_CHECK(game.Level.HeldFishka == -1 || pieces.Contains(game.Level.HeldFishka));
}

}  // namespace bffuzz
