// game.cpp: the game object's start-up tables, geometry lookups and small shared steps.
#include "game/game.h"

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/play_layout.h"

namespace bf {

TGame::TGame(IGameHost& host, TRandomSource& random) : Host(host), Random(random) {}

void TGame::LoadRombTables(const std::string& prefix) {
  Tables = bf::LoadRombTables(Host, prefix);
  Types = SimplePieceTypes(Tables.FishkasTypes);
  LoadComplexFishkaTypes();
  for (const TComplexFishkaType& type : Types)
    for (const char* suffix : {".png", "_1.png", "_2.png"}) Host.EnsurePictureLoaded(type.Image + suffix);
  LoadFishcombinations();
}

TPoint TGame::FragAnchor(int frag) const { return bf::FragAnchor(Tables, frag); }

int TGame::FragAtPoint(int x, int y, int layer) const {
  for (int f : Layers[layer].Frags) {
    const int ay = FragAnchor(f).Y;
    if (!(ay < y && y < ay + 60)) continue;
    if (PointInPolygon(FragPolygon(Tables, f), x, y)) return f;
  }
  return -1;
}

int TGame::PlacedIndex(int layer, int frag) const { return IndexOf(Layers[layer].PlacedFrags, frag); }

bool TGame::FragPlaced(int layer, int frag) const { return PlacedIndex(layer, frag) >= 0; }

int TGame::ChooseWeighted(const TIntegers& weights, const char* listName) {
  bool anyPositive = false;
  for (int32_t w : weights) anyPositive = anyPositive || w > 0;
  if (!weights.empty() && !anyPositive && !ZeroWeightsWarned) {
    ZeroWeightsWarned = true;
    WriteLog(std::string("Warning: every weight of ") + listName + " is 0; index 0 is used");
  }
  return WeightedRandomIndex(weights, [this](int64_t n) { return Random.Below(n); });
}

void TGame::ShowScore() { Host.SetWidgetProperty("WGame_LScoreCount", "Caption", std::to_string(CurrentScore)); }

void TGame::FullRedraw() { Host.MarkRedraw(WholeScreen); }

void TGame::ShowWarning(const std::string& hint) {
  if (CurrentScene == 1) Host.ShowGameHint(hint, {Cursor.X, Cursor.Y - 23}, -1);
}

}  // namespace bf
