// game.cpp: the game object's start-up tables, geometry lookups and small shared steps.
#include "game/game.h"

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/play_layout.h"

namespace bf {

// Both draw pointers start on the caller's source, which must outlive its use here; until
// SeedRandom, piece draws and the other draws advance one shared sequence.
TGame::TGame(const TGameServices& services, TRandomSource& random)
    : Audio(services.Audio),
      Interface(services.Interface),
      Effects(services.Effects),
      Screen(services.Screen),
      Assets(services.Assets),
      Random(&random),
      PieceRandom(&random) {}

void TGame::SeedRandom(uint64_t seed) {
  OwnRandom.Seed(seed);
  // The constant makes the two seeds differ, so the sources do not run through the same sequence.
  OwnPieceRandom.Seed(seed ^ 0x9E3779B97F4A7C15ull);
  Random = &OwnRandom;
  PieceRandom = &OwnPieceRandom;
}

void TGame::LoadRombTables(const std::string& prefix) {
  Tables.Board = bf::LoadRombTables(Assets, prefix);
  // The simple types come from the board just read, so this step cannot move above it.
  Tables.Types = SimplePieceTypes(Tables.Board.FishkasTypes);
  LoadComplexFishkaTypes();
  LoadFishcombinations();
}

std::vector<std::string> TGame::TypePictures() const {
  std::vector<std::string> names;
  for (const TComplexFishkaType& type : Tables.Types)
    for (const char* suffix : {".png", "_1.png", "_2.png"}) names.push_back(type.Image + suffix);
  return names;
}

std::vector<std::string> TGame::MeasuredPictures() const {
  std::vector<std::string> names = TypePictures();
  names.insert(names.end(), {"FishStar.png", "FishStar_1.png", "FishStar_2.png", "CubicPlate0.png", "FishBomb.png"});
  for (int kind = FirstBonusKind; kind < FirstBonusKind + BonusKindCount; ++kind) names.push_back(BonusSignPicture(kind));
  // Present only once a level with a back picture is loaded; a list taken before that lacks it.
  if (!Level.BackPicture.empty()) names.push_back(Level.BackPicture);
  return names;
}

void TGame::SetPictureFacts(TPictureFacts facts) { PictureFacts = std::move(facts); }

void TGame::RequestBackground() { Screen.Request(TScreenRequest::Background(State)); }

TPoint TGame::FragAnchor(int frag) const { return bf::FragAnchor(Tables.Board, frag); }

int TGame::FragAtPoint(int x, int y, int layer) const {
  for (int f : Level.Layers[layer].Frags) {
    const int ay = FragAnchor(f).Y;
    // A cheap band test before the polygon test: with the anchor at Y 100 only y from 101 to 159
    // goes on, both ends being excluded.
    if (!(ay < y && y < ay + 60)) continue;
    if (PointInPolygon(FragPolygon(Tables.Board, f), x, y)) return f;
  }
  return -1;
}

int TGame::PlacedIndex(int layer, int frag) const { return Level.Layers[layer].PlacedIndex(frag); }

bool TGame::FragPlaced(int layer, int frag) const { return PlacedIndex(layer, frag) >= 0; }

void TGame::WarnZeroWeights(const TIntegers& weights, const char* listName) {
  bool anyPositive = false;
  for (int32_t w : weights) anyPositive = anyPositive || w > 0;
  // An empty list gives no warning. The flag is shared by all lists: after one warning, another
  // all-zero list stays silent until the flag is cleared.
  if (!weights.empty() && !anyPositive && !Level.ZeroWeightsWarned) {
    Level.ZeroWeightsWarned = true;
    WriteLog(std::string("Warning: every weight of ") + listName + " is 0; index 0 is used");
  }
}

int TGame::ChooseWeighted(const TIntegers& weights, const char* listName) {
  WarnZeroWeights(weights, listName);
  return WeightedRandomIndex(weights, [this](int64_t n) { return Random->Below(n); });
}

// The same choice as ChooseWeighted, but from the piece source, so after SeedRandom leaving these
// draws out does not shift the others.
int TGame::ChoosePieceWeighted(const TIntegers& weights, const char* listName) {
  WarnZeroWeights(weights, listName);
  return WeightedRandomIndex(weights, [this](int64_t n) { return PieceRandom->Below(n); });
}

void TGame::SetGameState(int state) {
  const int from = State;
  // Stored before the observers run, so one that calls GameState() already sees the new state.
  State = state;
  if (from == state) return;
  // An observer must not register another one during this loop, since growing the vector can
  // invalidate the iteration.
  for (const auto& observer : StateObservers) observer(from, state);
}

void TGame::ObserveGameState(std::function<void(int from, int to)> observer) {
  StateObservers.push_back(std::move(observer));
}

void TGame::ShowScore() { Interface.SetWidgetProperty("WGame_LScoreCount", "Caption", std::to_string(Progress.CurrentScore)); }

void TGame::FullRedraw() { Screen.Request(TScreenRequest::Redraw(WholeScreen)); }

void TGame::ShowWarning(const std::string& hint) {
  if (Progress.CurrentScene == 1 && !TurnOffHint) Interface.ShowGameHint(hint, {Cursor.X, Cursor.Y - 23}, -1);
}

}  // namespace bf
