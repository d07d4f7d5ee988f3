// Piece ids: deleting a piece, however it goes, leaves every other holder of an id naming the
// same piece.
#include <gtest/gtest.h>

#include <map>

#include "tests/game/game_fixture.h"

namespace {

using bftest::TGameFixture;

// Every id held by the layers, the stack and the cursor, with the piece it names.
std::map<int, bf::TFishka> Referenced(const bf::TGame& game) {
  std::map<int, bf::TFishka> out;
  const bf::TLevelState& L = game.Level;
  for (const bf::TLayer& layer : L.Layers)
    for (int id : layer.PlacedFishkas) out.emplace(id, L.Fishkas[id]);
  for (int id : L.Steck.Slots)
    if (id >= 0) out.emplace(id, L.Fishkas[id]);
  if (L.HeldFishka >= 0) out.emplace(L.HeldFishka, L.Fishkas[L.HeldFishka]);
  return out;
}

TEST(Fishkas, DeletingAPieceLeavesEveryOtherReferenceOnItsPiece) {
  enum TWay { ByDelete, IntoTheDropSection };
  struct TCase {
    const char* Name;
    int Victim;  // place in creation order: 0 on the layer, 1 and 2 in the stack, 3 held
    TWay Way;
  };
  const TCase cases[] = {
      {"the oldest", 0, ByDelete},
      {"one in the middle", 1, ByDelete},
      {"the newest", 3, ByDelete},
      {"the held one thrown away", 3, IntoTheDropSection},
  };
  for (const TCase& c : cases) {
    TGameFixture f;
    const int layer = f.AddLayer({{1, 1}, {3, 1}});
    const int ids[] = {f.Place(layer, 1, 1, "0", 1), f.SteckPiece("12"), f.SteckPiece("34"), f.Hold("4", 2)};
    f.Game->Level.Steck.Slots = {ids[1], -1, ids[2]};
    std::map<int, bf::TFishka> before = Referenced(*f.Game);
    ASSERT_EQ(before.size(), 4u);

    if (c.Way == ByDelete) {
      f.Game->DeleteFishka(ids[c.Victim]);
      f.Game->Level.Layers[layer].RemovePiece(ids[c.Victim]);
      f.Game->Level.Steck.Clear(ids[c.Victim]);
      if (f.Game->Level.HeldFishka == ids[c.Victim]) f.Game->Level.HeldFishka = -1;
    } else {
      f.Game->PutfishkaInOtboynic();
    }
    before.erase(ids[c.Victim]);
    EXPECT_FALSE(f.Game->Level.Fishkas.Contains(ids[c.Victim])) << c.Name;
    EXPECT_EQ(Referenced(*f.Game), before) << c.Name;
    // The next piece gets a new id, never the deleted one.
    EXPECT_GT(f.SteckPiece("0"), ids[3]) << c.Name;
  }
}

}  // namespace
