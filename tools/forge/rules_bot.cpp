// rules_bot.cpp: the bot's plans.
#include "tools/forge/rules_bot.h"

#include <algorithm>
#include <map>

#include "base/helpers.h"
#include "game/play_layout.h"

namespace forge {

namespace {

int ViewAt(const std::vector<int>& view, int frag) {
  return frag >= 0 && static_cast<size_t>(frag) < view.size() ? view[static_cast<size_t>(frag)] : -2;
}

// The window a lesson of scene 1 shows at its step, "" when none.
const char* LessonWindow(const bf::TGame& g) {
  if (g.Progress.CurrentScene != 1 || g.Level.LevelFinished) return "";
  switch (g.Progress.CurrentLevel) {
    case 0:
      return "WHint4";
    case 1:
      return "WHint6";
    case 2:
      return g.Level.TutorialStep == 1 ? "WHint10" : "WHint7";
    default:
      return "";
  }
}

}  // namespace

void TRulesBot::Pass() {
  bf::TGame& g = Game;
  if (g.GameState() == bf::StateWindow && g.NowTick >= NextAction && *LessonWindow(g)) {
    g.TutorialWindowConfirmed(LessonWindow(g));  // read, and OK
    NextAction = g.NowTick + 150;
  }
  if (g.GameState() != bf::StatePlay) {
    OpenSince = -1;
    return;
  }
  if (!g.Level.DropClosed && OpenSince < 0) OpenSince = g.NowTick;
  if (g.Level.DropClosed) OpenSince = -1;
  if (g.NowTick < NextAction) return;
  NextAction = g.NowTick + 150;
  if (Plan.empty() && !FollowLesson()) {
    if (g.Level.HeldFishka < 0)
      MakePlan();
    else
      PlanHeld();
  }
  if (Plan.empty()) return;
  const bf::TPlayInput next = Plan.front();
  Plan.pop_front();
  if (next.Action == bf::TPlayAction::Lay || (next.Action == bf::TPlayAction::Take && Plan.empty())) ++MoveCount;
  g.HandlePlayInput(next);
}

bf::TPoint TRulesBot::FragPoint(int layer, int frag) const {
  const bf::TPoint a = Game.FragAnchor(frag);
  return {a.X + 27, a.Y + 23 - Game.Level.Layers[layer].Altitude * bf::AltitudeStep};
}

std::optional<bf::TPoint> TRulesBot::SlotPoint(int slot) {
  const bf::TPoint s = bf::SteckSlotPosition(slot);
  const int piece = Game.Level.Steck.Slots[slot];
  for (int dy = 25; dy < 50; ++dy)
    for (int dx = 23; dx < 46; ++dx)
      if (bf::InSteckArea({s.X + dx, s.Y + dy}) && Game.SteckFishkaAtPoint(s.X + dx, s.Y + dy) == piece)
        return bf::TPoint{s.X + dx, s.Y + dy};
  return std::nullopt;
}

// How many of the frag's borders still lead to an empty frag of its layer: 0 when its
// neighbours have settled every line it must have.
int TRulesBot::Openness(int layer, int frag) const {
  const std::vector<int>& view = Views[static_cast<size_t>(layer)];
  int open = 0;
  for (const bf::TNeighbour& n : Game.Tables.Board.Neighbours[frag])
    if (ViewAt(view, n.Frag) == Empty) ++open;
  return open;
}

// Per layer and frag: the simple type laid there, Empty, or OffLayer; the searches read this
// instead of looking frags up in the layer's lists.
void TRulesBot::RefreshViews() {
  const bf::TGame& g = Game;
  Views.assign(g.Level.Layers.size(), std::vector<int>(g.Tables.Board.Neighbours.size(), OffLayer));
  for (size_t l = 0; l < g.Level.Layers.size(); ++l) {
    const bf::TLayer& L = g.Level.Layers[l];
    for (int frag : L.Frags) {
      if (frag < 0 || static_cast<size_t>(frag) >= Views[l].size()) continue;
      const int placed = L.PlacedIndex(frag);
      Views[l][static_cast<size_t>(frag)] = placed >= 0 ? L.PlacedTypes[static_cast<size_t>(placed)] : Empty;
    }
  }
}

// The share (per cent) of new pieces that come as the simple type `name` up to a turn.
int TRulesBot::NeedShare(const std::string& name) {
  const bf::TGame& g = Game;
  const int simple = bf::SimpleTypeByName(g.Tables.Board.FishkasTypes, name);
  if (simple < 0) return 0;
  const int cls = TurnClass(simple);
  if (const auto known = Shares.find(cls); known != Shares.end()) return known->second;  // a level's weights stay
  long all = 0, alike = 0;
  for (size_t t = 0; t < g.Level.Weights.size() && t < g.Tables.Types.size(); ++t) {
    all += std::max(0, g.Level.Weights[t]);
    if (g.Tables.Types[t].PartCount == 1 && TurnClass(static_cast<int>(t)) == cls) alike += std::max(0, g.Level.Weights[t]);
  }
  return Shares[cls] = all > 0 ? static_cast<int>(100 * alike / all) : 0;
}

// What laying `simple` on `frag` does to its neighbours: each it leaves with every line settled
// then needs one kind of piece, and a rare kind (a plate with no lines, a crossing) may keep the
// layer open for long. The sum of those kinds' shares, less a little for each.
int TRulesBot::SettledShares(int layer, int frag, int simple) {
  const bf::TGame& g = Game;
  const std::vector<int>& view = Views[static_cast<size_t>(layer)];
  const std::string& laid = g.Tables.Board.FishkasTypes[static_cast<size_t>(simple)].Name;
  int sum = 0;
  for (const bf::TNeighbour& n : g.Tables.Board.Neighbours[frag]) {
    if (ViewAt(view, n.Frag) != Empty) continue;
    bool settled = true;
    bool need[7] = {};
    for (const bf::TNeighbour& m : g.Tables.Board.Neighbours[n.Frag]) {
      if (m.Border < 1 || m.Border > 6) continue;
      const int there = ViewAt(view, m.Frag);
      if (m.Frag == frag)
        need[m.Border] = bf::NameHasBorder(laid, m.FragBorder);
      else if (there >= 0)
        need[m.Border] = bf::NameHasBorder(g.Tables.Board.FishkasTypes[static_cast<size_t>(there)].Name, m.FragBorder);
      else if (there == Empty)
        settled = false;
    }
    if (!settled) continue;
    std::string name;
    for (int b = 1; b <= 6; ++b)
      if (need[b]) name += static_cast<char>('0' + b);
    sum += 2 * (NeedShare(name.empty() ? "0" : name) - 12);
  }
  return sum;
}

// Settled plates first: an open one takes many types and can wait, a settled one only one; and
// of the ways to lay a piece, the one that leaves its neighbours needing common kinds.
std::optional<TRulesBot::TChoice> TRulesBot::BestOnePart(int type, bool star) {
  bf::TGame& g = Game;
  std::optional<TChoice> best;
  const int simple = g.Tables.Types[type].Parts[0].TypeIndex;
  for (int layer = 0; layer < static_cast<int>(g.Level.Layers.size()); ++layer) {
    const bf::TLayer& L = g.Level.Layers[layer];
    if (!L.Active) continue;
    for (int frag : L.Frags) {
      if (ViewAt(Views[static_cast<size_t>(layer)], frag) != Empty) continue;
      if (!star && !g.InspectConnects(frag, simple, false, layer)) continue;
      const int open = Openness(layer, frag);
      const int score = (star ? 0 : 200) + 100 - 20 * open + (star ? 0 : SettledShares(layer, frag, simple));
      if (!best || score > best->Score) best = TChoice{score, -1, 0, FragPoint(layer, frag)};
    }
  }
  return best;
}

// A four-part piece's parts lie around the cursor: above, left, right and below it.
std::optional<TRulesBot::TChoice> TRulesBot::BestFourPart(int type) {
  static constexpr bf::TPoint Probes[4] = {{0, -22}, {-27, 0}, {27, 0}, {0, 23}};
  bf::TGame& g = Game;
  const bf::TComplexFishkaType& T = g.Tables.Types[type];
  if (T.PartCount != 4) return std::nullopt;
  for (int layer = 0; layer < static_cast<int>(g.Level.Layers.size()); ++layer) {
    const bf::TLayer& L = g.Level.Layers[layer];
    if (!L.Active) continue;
    const int lift = L.Altitude * bf::AltitudeStep;
    for (int top : L.Frags) {
      if (L.IsPlaced(top)) continue;
      const bf::TPoint at{FragPoint(layer, top).X, FragPoint(layer, top).Y + 22};
      bool fits = true;
      int frags[4];
      for (int i = 0; i < 4 && fits; ++i) {
        frags[i] = g.FragAtPoint(at.X + Probes[i].X, at.Y + Probes[i].Y + lift, layer);
        fits = frags[i] >= 0 && !L.IsPlaced(frags[i]) && (i == 0 || frags[i] != frags[i - 1]) &&
               g.InspectConnects(frags[i], T.Parts[static_cast<size_t>(i)].TypeIndex, false, layer);
      }
      if (fits) return TChoice{1000, -1, 0, at};
    }
  }
  return std::nullopt;
}

bool TRulesBot::FollowLesson() {
  bf::TGame& g = Game;
  if (g.Progress.CurrentScene != 1 || g.Progress.CurrentLevel > 1 || !g.Level.TutorialLock || !Plan.empty()) return false;
  if (g.Level.HeldFishka < 0) {
    if (g.Level.TutorialSlot >= g.Level.Steck.Size()) return false;
    const auto take = SlotPoint(g.Level.TutorialSlot);
    if (take) Plan.push_back({bf::TPlayAction::Take, *take});
    return true;
  }
  // The first lesson's pieces go where its second hint points.
  if (g.Progress.CurrentLevel == 0 && (g.Level.TutorialStep == 2 || g.Level.TutorialStep == 4)) {
    const bf::TPoint at{382, g.Level.TutorialStep == 2 ? 250 : 295};
    Plan.push_back({bf::TPlayAction::Move, at});
    Plan.push_back({bf::TPlayAction::Lay, at});
    return true;
  }
  return false;
}

// A piece in hand that no plan placed (a lesson's star, a piece the lesson gave): laid where it
// fits, else thrown, else returned to the stack.
void TRulesBot::PlanHeld() {
  bf::TGame& g = Game;
  RefreshViews();
  const bf::TFishka& F = g.Level.Fishkas[g.Level.HeldFishka];
  int type = F.Type;
  for (int turns = 0; turns < 4; ++turns, type = bf::NextRotation(g.Tables.Types, type)) {
    const auto choice = g.Tables.Types[type].PartCount == 1 ? BestOnePart(type, F.Kind == bf::KindStar) : BestFourPart(type);
    if (!choice) continue;
    for (int k = 0; k < turns; ++k) Plan.push_back({bf::TPlayAction::Turn, choice->At});
    Plan.push_back({bf::TPlayAction::Move, choice->At});
    Plan.push_back({bf::TPlayAction::Lay, choice->At});
    return;
  }
  const bf::TPoint away = !g.Level.DropClosed ? bf::DropFishkaAt : bf::TPoint{560, 560};
  Plan.push_back({bf::TPlayAction::Move, away});
  Plan.push_back({bf::TPlayAction::Lay, away});
}

// What the search for a fit reads: the stack and, per layer, whether it is active and how full.
std::vector<int> TRulesBot::SearchState() const {
  std::vector<int> state = Game.Level.Steck.Slots;
  for (const bf::TLayer& L : Game.Level.Layers) {
    state.push_back(L.Active ? 1 : 0);
    state.push_back(static_cast<int>(L.PlacedTypes.size()));
  }
  return state;
}

void TRulesBot::MakePlan() {
  bf::TGame& g = Game;
  // Nothing fitted, and nothing has changed since: only room can be made.
  std::vector<int> state = SearchState();
  if (state == NothingFits) {
    PlanRelief();
    return;
  }
  RefreshViews();
  const bool crowded = g.Level.Steck.Size() >= 11;
  std::optional<TChoice> best;
  std::map<int, std::optional<TChoice>> known;  // by type, twice for stars: pieces alike fit alike
  int lastPiece = -1;
  for (int slot = 0; slot < g.Level.Steck.Size(); ++slot) {
    const int piece = g.Level.Steck.Slots[slot];
    if (piece < 0 || piece == lastPiece) continue;  // a four-part piece holds several slots
    lastPiece = piece;
    const bf::TFishka& F = g.Level.Fishkas[piece];
    if (F.Kind == bf::KindBomb) continue;
    const bool star = F.Kind == bf::KindStar;
    int type = F.Type;
    for (int turns = 0; turns < 4; ++turns, type = bf::NextRotation(g.Tables.Types, type)) {
      const int key = 2 * type + (star ? 1 : 0);
      if (!known.count(key)) known[key] = g.Tables.Types[type].PartCount == 1 ? BestOnePart(type, star) : BestFourPart(type);
      auto choice = known[key];
      if (!choice) continue;
      // A star settles any plate: keep it for a settled one the stack has nothing for, or a crowd.
      if (star && choice->Score < 100 && !crowded) continue;
      choice->Slot = slot;
      choice->Turns = turns;
      if (!best || choice->Score > best->Score) best = choice;
      if (star) break;  // a star needs no turn
    }
  }
  if (best) {
    const auto take = SlotPoint(best->Slot);
    if (take) {
      Plan.push_back({bf::TPlayAction::Move, *take});
      Plan.push_back({bf::TPlayAction::Take, *take});
      for (int k = 0; k < best->Turns; ++k) Plan.push_back({bf::TPlayAction::Turn, *take});
      Plan.push_back({bf::TPlayAction::Move, best->At});
      Plan.push_back({bf::TPlayAction::Lay, best->At});
      return;
    }
  } else {
    NothingFits = std::move(state);
  }
  PlanRelief();
}

// The smallest type of the turns of a type: pieces alike up to a turn share it.
int TRulesBot::TurnClass(int type) const {
  int least = type;
  for (int next = bf::NextRotation(Game.Tables.Types, type); next != type && next != least;
       next = bf::NextRotation(Game.Tables.Types, next))
    least = std::min(least, next);
  return least;
}

// Nothing fits. Arrivals keep their pace whatever the stack holds, so a long stack costs nothing
// but room, and the more kinds it keeps the sooner one fits: it is thinned only when it runs long,
// by the drop section, or by a bomb when the drop section is closed.
bool TRulesBot::PlanRelief() {
  bf::TGame& g = Game;
  const int size = g.Level.Steck.Size();
  if (size < 11) return false;
  int bombs = 0, bomb = -1;
  for (int slot = 0; slot < size; ++slot) {
    const int piece = g.Level.Steck.Slots[slot];
    if (piece < 0 || g.Level.Fishkas[piece].Kind != bf::KindBomb) continue;
    ++bombs;
    if (SlotPoint(slot)) bomb = slot;
  }
  // Bombs that wait only hold room: two of them, or a stack with no way out, set one off.
  const bool dropReady = !g.Level.DropClosed && OpenSince >= 0 && g.NowTick - OpenSince >= 300;
  if (bomb >= 0 && (bombs >= 2 || (!dropReady && size >= 13))) {
    Plan.push_back({bf::TPlayAction::Take, *SlotPoint(bomb)});
    return true;
  }
  if (!dropReady) return false;
  // A four-part piece goes first (it holds four slots), then one of the kind the stack holds most of.
  std::map<int, int> kinds;
  for (int piece : g.Level.Steck.Slots)
    if (piece >= 0 && g.Level.Fishkas[piece].Kind == bf::KindNormal) ++kinds[TurnClass(g.Level.Fishkas[piece].Type)];
  int pick = -1, pickScore = -1;
  for (int slot = size - 1; slot >= 0; --slot) {
    const int piece = g.Level.Steck.Slots[slot];
    if (piece < 0 || g.Level.Fishkas[piece].Kind != bf::KindNormal) continue;
    const int type = g.Level.Fishkas[piece].Type;
    const int score = g.Tables.Types[type].PartCount > 1 ? 100 : kinds[TurnClass(type)];
    if (score > pickScore) {
      pick = slot;
      pickScore = score;
    }
  }
  if (pick < 0) return false;
  const auto take = SlotPoint(pick);
  if (!take) return false;
  Plan.push_back({bf::TPlayAction::Move, *take});
  Plan.push_back({bf::TPlayAction::Take, *take});
  Plan.push_back({bf::TPlayAction::Move, bf::DropFishkaAt});
  Plan.push_back({bf::TPlayAction::Lay, bf::DropFishkaAt});
  return true;
}

}  // namespace forge
