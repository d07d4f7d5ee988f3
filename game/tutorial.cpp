// tutorial.cpp: the lessons of scene 1's first three levels: the hint or window of each step, the
// lock that holds the game still meanwhile, and which stack piece a lesson lets the player take.
#include "base/zel_exception.h"
#include "game/game.h"

namespace bf {

namespace {

bool OnePart(const TGame& game, int fishka) {
  return fishka >= 0 && game.Tables.Types[game.Level.Fishkas[fishka].Type].PartCount == 1;
}

}  // namespace

void TGame::ShowPositionHint(const std::string& hint, int slot) {
  TPoint at = SlotPosition(slot);
  if (slot < Level.Steck.Size() && Level.Steck.Slots[slot] >= 0) {
    const TFishka& F = Level.Fishkas[Level.Steck.Slots[slot]];
    at = {F.X, F.Y};
  }
  Level.TutorialSlot = slot;
  Interface.ShowGameHint(hint, {at.X + 27, at.Y + 10}, -1);
  Level.TutorialLock = true;
}

// The lesson's star or bomb: the one-part piece in position 0 becomes it; where position 0 holds
// none (an empty stack, a four-part piece) a new one is made first, while the lock is still off,
// and the lesson points at wherever it lies.
void TGame::MakeLessonJoker(int kind, const std::string& hint) {
  int slot = 0;
  if (Level.Steck.Size() > 0 && OnePart(*this, Level.Steck.Slots[0])) {
    TFishka& F = Level.Fishkas[Level.Steck.Slots[0]];
    F.Type = 0;
    F.Kind = kind;
    if (kind == KindBomb) F.Colour = 0;
  } else {
    Level.TutorialLock = false;
    NewFishkaInSteck(0, 0, kind);
    slot = Level.Steck.SlotOf(Level.Fishkas.LastId());
    if (slot < 0) return;  // a full stack takes no piece: the lesson waits for the next landing
  }
  FullRedraw();
  ShowPositionHint(hint, slot);
}

void TGame::DoNexttutorialStep() {
  GuardOperation("Exception error in TZelGameEngine.DoNexttutorialStep!", [&] {
    if (Progress.CurrentScene != 1 || DemoFeed) return;
    const int step = Level.TutorialStep;
    switch (Progress.CurrentLevel) {
      case 0:
        if (step == 1 || step == 3) {
          ShowPositionHint("WGame_Hint1", step == 1 ? 0 : 1);
        } else if (step == 2 || step == 4) {
          Interface.ShowGameHint("WGame_Hint2", {382, step == 2 ? 250 : 295}, -1);
          Level.TutorialLock = true;
        } else if (step == 5) {
          Interface.HideGameHints();
        } else if (step == 6) {
          SetGameState(StateWindow);
          Interface.ShowWindow("WHint4");
          Level.TutorialLock = false;
        } else if (step == 7) {
          if (Level.Layers.size() < 3 || Level.Layers[2].Frags.size() < 2) return;
          const TIntegers& frags = Level.Layers[2].Frags;
          Level.Bonuses = {{2, frags[frags.size() - 2], FirstBonusKind + ChooseWeighted(Level.BonusWeights, "BonusWeights"), Now()}};
          RequestBackground();
          FullRedraw();
          Interface.ShowGameHint("WGame_Hint5", {409, 228}, -1);
        } else {
          Interface.HideGameHints();
          Level.TutorialLock = false;
        }
        break;
      case 1:
        if (step == 1) {
          MakeLessonJoker(KindStar, "WGame_Hint8");
        } else if (step == 2) {
          MakeLessonJoker(KindBomb, "WGame_Hint9");
        } else {
          Level.TutorialLock = false;
          Interface.HideGameHints();
        }
        break;
      case 2:
        if (step == 1 || step == 2) {
          SetGameState(StateWindow);
          Interface.ShowWindow(step == 1 ? "WHint10" : "WHint7");
        } else {
          Interface.HideGameHints();
        }
        break;
      default:
        break;
    }
  });
}

bool TGame::TutorialAllowsPick(int slot) {
  if (Progress.CurrentScene != 1) return true;
  const int step = Level.TutorialStep;
  if (Progress.CurrentLevel == 0) {
    if (step == 1 || step == 3) {
      if (slot != (step == 1 ? 0 : 1)) return false;
      Level.TutorialStep = step + 1;
    } else if (step == 7) {
      Interface.HideGameHints();
      Level.TutorialStep = 8;
    }
  } else if (Progress.CurrentLevel == 1 && (step == 1 || step == 2)) {
    if (slot != Level.TutorialSlot) return false;
    Interface.HideGameHints();
    Level.TutorialStep = 100;
    Level.TutorialLock = false;
  }
  return true;
}

void TGame::TutorialWindowConfirmed(const std::string& window) {
  if (window != "WHint4" && window != "WHint6" && window != "WHint7" && window != "WHint10") return;
  if (window == "WHint4") Level.TutorialStep = 100;
  SetGameState(StatePlay);
  RequestBackground();
  FullRedraw();
}

}  // namespace bf
