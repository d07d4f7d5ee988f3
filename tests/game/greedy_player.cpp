// greedy_player.cpp: the greedy player's plans.
#include "tests/game/greedy_player.h"

#include "game/play_layout.h"

namespace bftest {

// Hands the rules at most one input per call and at most one per 150 ms of NowTick. MakePlan
// queues a complete move and later calls send it step by step, so the game sees each step on its
// own tick. OpenSince holds the tick at which the drop was first seen open, and -1 while it is
// closed or the game is not in play.
void TGreedyPlayer::Pass() {
  bf::TGame& g = Game;
  if (g.GameState() != bf::StatePlay) {
    OpenSince = -1;
    return;
  }
  if (!g.Level.DropClosed && OpenSince < 0) OpenSince = g.NowTick;
  if (g.Level.DropClosed) OpenSince = -1;
  if (g.NowTick < NextAction) return;
  // The wait is set before planning, so a search that finds nothing also rests 150 ms before it is
  // repeated.
  NextAction = g.NowTick + 150;
  if (Plan.empty() && g.Level.HeldFishka < 0) MakePlan();
  if (Plan.empty()) return;
  g.HandlePlayInput(Plan.front());
  Plan.pop_front();
}

bf::TPoint TGreedyPlayer::FragPoint(int layer, int frag) const {
  const bf::TPoint a = Game.FragAnchor(frag);
  // (27, 23) is the middle of a 54 x 46 frag. Subtracting the altitude shift moves the point up to
  // where a higher layer lies.
  return {a.X + 27, a.Y + 23 - Game.Level.Layers[layer].Altitude * bf::AltitudeStep};
}

std::optional<bf::TPoint> TGreedyPlayer::SlotPoint(int slot) {
  const bf::TPoint s = bf::SteckSlotPosition(slot);
  const int piece = Game.Level.Steck.Slots[slot];
  // Another piece may answer at a point of this slot, so the scan goes on until the game itself
  // reports the wanted piece there.
  for (int dy = 25; dy < 50; ++dy)
    for (int dx = 23; dx < 46; ++dx)
      if (bf::InSteckArea({s.X + dx, s.Y + dy}) && Game.SteckFishkaAtPoint(s.X + dx, s.Y + dy) == piece)
        return bf::TPoint{s.X + dx, s.Y + dy};
  return std::nullopt;
}

// The first empty frag of an active layer where the type fits, with its layer.
std::optional<std::pair<int, int>> TGreedyPlayer::Target(int type, bool star) {
  bf::TGame& g = Game;
  for (int layer = 0; layer < static_cast<int>(g.Level.Layers.size()); ++layer) {
    const bf::TLayer& L = g.Level.Layers[layer];
    if (!L.Active) continue;
    for (int frag : L.Frags) {
      if (L.IsPlaced(frag)) continue;
      // Testing the first part is enough because MakePlan passes one-part types only. A star skips
      // the line test and takes the first empty frag.
      if (star || g.InspectConnects(frag, g.Tables.Types[type].Parts[0].TypeIndex, false, layer))
        return std::pair{layer, frag};
    }
  }
  return std::nullopt;
}

void TGreedyPlayer::MakePlan() {
  bf::TGame& g = Game;
  for (int slot = 0; slot < g.Level.Steck.Size(); ++slot) {
    const int piece = g.Level.Steck.Slots[slot];
    if (piece < 0) continue;
    const bf::TFishka& F = g.Level.Fishkas[piece];
    if (F.Kind == bf::KindBomb || g.Tables.Types[F.Type].PartCount != 1) continue;
    int type = F.Type;
    // Zero to three turns are tried. With the chain "2", "3", "4", "1", a piece "2" that fits only
    // as "1" gets three Turn steps between Take and the second Move.
    for (int turns = 0; turns < 4; ++turns, type = bf::NextRotation(g.Tables.Types, type)) {
      const auto target = Target(type, F.Kind == bf::KindStar);
      const auto take = SlotPoint(slot);
      if (!target || !take) continue;
      const bf::TPoint at = FragPoint(target->first, target->second);
      Plan.push_back({bf::TPlayAction::Move, *take});
      Plan.push_back({bf::TPlayAction::Take, *take});
      for (int k = 0; k < turns; ++k) Plan.push_back({bf::TPlayAction::Turn, *take});
      Plan.push_back({bf::TPlayAction::Move, at});
      Plan.push_back({bf::TPlayAction::Lay, at});
      return;
    }
  }
  const int top = g.Level.Steck.Size() - 1;
  // Reached only when no piece fits. A piece is thrown away once ten slots are filled and the drop
  // has stayed open for 500 ms, beginning with the last slot.
  if (g.Level.Steck.Size() >= 10 && OpenSince >= 0 && g.NowTick - OpenSince >= 500) {
    for (int slot = top; slot >= 0; --slot) {
      const int piece = g.Level.Steck.Slots[slot];
      if (piece < 0 || g.Level.Fishkas[piece].Kind == bf::KindBomb) continue;
      const auto take = SlotPoint(slot);
      if (!take) continue;
      Plan.push_back({bf::TPlayAction::Take, *take});
      Plan.push_back({bf::TPlayAction::Move, bf::DropFishkaAt});
      Plan.push_back({bf::TPlayAction::Lay, bf::DropFishkaAt});
      return;
    }
  }
}

}  // namespace bftest
