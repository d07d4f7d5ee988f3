// rules_bot.cpp: the bot's plans.
#include "tools/forge/rules_bot.h"

#include "game/play_layout.h"

namespace forge {

namespace {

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
  g.HandlePlayInput(Plan.front());
  Plan.pop_front();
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

// The first empty frag of an active layer where the type fits, with its layer.
std::optional<std::pair<int, int>> TRulesBot::Target(int type, bool star) {
  bf::TGame& g = Game;
  for (int layer = 0; layer < static_cast<int>(g.Level.Layers.size()); ++layer) {
    const bf::TLayer& L = g.Level.Layers[layer];
    if (!L.Active) continue;
    for (int frag : L.Frags) {
      if (L.IsPlaced(frag)) continue;
      if (star || g.InspectConnects(frag, g.Tables.Types[type].Parts[0].TypeIndex, false, layer))
        return std::pair{layer, frag};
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
  const bf::TFishka& F = g.Level.Fishkas[g.Level.HeldFishka];
  if (g.Tables.Types[F.Type].PartCount == 1) {
    int type = F.Type;
    for (int turns = 0; turns < 4; ++turns, type = bf::NextRotation(g.Tables.Types, type)) {
      const auto target = Target(type, F.Kind == bf::KindStar);
      if (!target) continue;
      const bf::TPoint at = FragPoint(target->first, target->second);
      for (int k = 0; k < turns; ++k) Plan.push_back({bf::TPlayAction::Turn, at});
      Plan.push_back({bf::TPlayAction::Move, at});
      Plan.push_back({bf::TPlayAction::Lay, at});
      return;
    }
  }
  const bf::TPoint away = !g.Level.DropClosed ? bf::DropFishkaAt : bf::TPoint{560, 560};
  Plan.push_back({bf::TPlayAction::Move, away});
  Plan.push_back({bf::TPlayAction::Lay, away});
}

void TRulesBot::MakePlan() {
  bf::TGame& g = Game;
  for (int slot = 0; slot < g.Level.Steck.Size(); ++slot) {
    const int piece = g.Level.Steck.Slots[slot];
    if (piece < 0) continue;
    const bf::TFishka& F = g.Level.Fishkas[piece];
    if (F.Kind == bf::KindBomb || g.Tables.Types[F.Type].PartCount != 1) continue;
    int type = F.Type;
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

}  // namespace forge
