// steck.cpp: the stack of new pieces (choice, placement in slots, gravity and compaction, the
// hit test, explosions), the drop section and the per-frame rules of play.
#include "base/helpers.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/play_layout.h"

namespace bf {

namespace {

// w x 0.7 rounded to the nearest integer, halves to even, computed exactly.
int32_t SeventyPercent(int32_t w) {
  const int64_t tenths = int64_t{w} * 7;
  int64_t q = tenths / 10;
  const int64_t r = tenths % 10;
  if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
  return static_cast<int32_t>(q);
}

}  // namespace

TPoint TGame::SlotPosition(int k) { return SteckSlotPosition(k); }

bool TGame::SteckIsFull() const { return Steck.size() >= 16 && Steck[14] != -1; }

TIntegers TGame::WorkingWeights() const {
  TIntegers working = Weights;
  std::vector<bool> met(working.size(), false);
  for (int slot : Steck) {
    if (slot < 0) continue;
    const size_t t = static_cast<size_t>(Fishkas[slot].Type);
    if (t >= working.size() || met[t] || working[t] <= 0) continue;
    working[t] = SeventyPercent(working[t]);
    met[t] = true;
  }
  return working;
}

void TGame::PauseGameClock(int64_t now) {
  if (ClockPaused) return;
  ClockPaused = true;
  PausedAt = now;
}

void TGame::ResumeGameClock(int64_t now) {
  if (!ClockPaused) return;
  const int64_t d = int64_t{now} - PausedAt;
  if (DropClosed) DropOpenTime += d;
  NextFishkaTime += d;
  LastActionTime += d;
  ClockPaused = false;
}

bool TGame::NewFishkaInSteck(int type, int colour, int kind) {
  return GuardOperation("Exception error in TZelGameEngine.NewFishkaInSteck!", [&] {
    if (TutorialLock) return true;
    if (SteckIsFull()) return GameMode != ModeNormal;
    if (type == -1) type = CheckCloseToFinishHelp();
    TFishka F;
    F.State = FishkaInSteck;
    F.Colour = colour == -1 ? ChooseWeighted(ColorWeights, "ColorWeights") : colour;

    if (type == -1) {
      F.Type = ChooseWeighted(WorkingWeights(), "FishkaWeights");
    } else {
      F.Type = type;
      F.Kind = kind;
    }
    const int typeCount = static_cast<int>(Types.size());
    if (F.Type == typeCount) {
      F.Type = 0;
      F.Kind = KindStar;
    } else if (F.Type == typeCount + 1) {
      F.Type = 0;
      F.Kind = KindBomb;
      F.Colour = 0;
    }

    const int index = static_cast<int>(Fishkas.size());
    Fishkas.push_back(F);
    TFishka& added = Fishkas.back();
    if (Types[added.Type].PartCount == 1) {
      int candidate = -1;
      for (int k = static_cast<int>(Steck.size()) - 1; k >= 0; --k) {
        if (k % 2 == 0) continue;
        if (Steck[k] != -1) break;
        candidate = k;
      }
      if (candidate >= 0)
        Steck[candidate] = index;
      else
        Steck.push_back(index);
      ResortSteck(false);
      const TPoint at = SlotPosition(IndexOf(Steck, index));
      Fishkas[index].X = at.X;
      Fishkas[index].Y = at.Y;
    } else {
      if (Steck.size() % 2 != 0) Steck.push_back(-1);
      const TPoint at = SlotPosition(static_cast<int>(Steck.size()));
      for (int i = 0; i < 4; ++i) Steck.push_back(index);
      added.X = at.X - SteckFourPartShift.X;
      added.Y = at.Y - SteckFourPartShift.Y;
    }
    TFishka& placed = Fishkas[index];
    FullRedraw();
    placed.MovingUntil = Now() + 300;
    Host.AddSoundEffect("FishkaContact.ogg", Now() + 300, 0, 0, 0, false);
    const TPoint target{placed.X, placed.Y};
    StartMoveEffect(index, {target.X + 200, target.Y - 184}, target, "Set Timing 0.3;");
    return true;
  });
}

// A piece's picture flies from `from` to `to` (top-left corners of the picture).
void TGame::StartMoveEffect(int fishka, TPoint from, TPoint to, const std::string& timing) {
  const bool bomb = Fishkas[fishka].Kind == KindBomb;
  TScreenEffectRequest effect;
  effect.Picture = bomb ? "FishBomb.png" : FishkaPictureName(fishka);
  effect.PictureSize = bomb ? TPoint{50, 40} : Host.PictureSize(effect.Picture).value_or(TPoint{0, 0});
  const int hw = effect.PictureSize.X / 2;
  const int hh = effect.PictureSize.Y / 2;
  effect.Template = bomb ? "efBombMove.xml" : "efMove.xml";
  effect.MorphFunction = "FContour";
  effect.PathScript = "Set Linear; " + timing + " Path (" + std::to_string(from.X + hw) + "," +
                      std::to_string(from.Y + hh) + ") (" + std::to_string(to.X + hw) + "," +
                      std::to_string(to.Y + hh) + "); Ending Stop;";
  effect.Start = Now();
  Host.StartScreenEffect(effect);
}

void TGame::ResortSteck(bool animate) {
  GuardOperation("Exception error in TZelGameEngine.ResortSteck!", [&] {
    const auto onePart = [this](int slot) {
      return Steck[slot] >= 0 && Types[Fishkas[Steck[slot]].Type].PartCount == 1;
    };
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t i = 0; i + 2 < Steck.size(); ++i) {
        if (Steck[i] == -1 && onePart(static_cast<int>(i + 2))) {
          Steck[i] = Steck[i + 2];
          Steck[i + 2] = -1;
          changed = true;
        }
      }
    }
    for (int i = static_cast<int>(Steck.size()) - 1; i >= 0;) {
      const int last = static_cast<int>(Steck.size()) - 1;
      if (Steck[i] != -1) {
        --i;
      } else if (i + 2 > last || onePart(i + 2)) {
        if (i != last - 1) DeleteAt(Steck, i);
        --i;
      } else if (i % 2 == 0 && i + 1 < last && Steck[i + 1] == -1) {
        for (int p = i + 2; p <= last; p += 2) Steck[p - 2] = Steck[p];
        for (int p = i + 3; p <= last; p += 2) Steck[p - 2] = Steck[p];
        Steck.resize(Steck.size() - 2);
      } else {
        --i;
      }
    }
    if (animate) CreateMoveSteckEffect();
  });
}

void TGame::CreateMoveSteckEffect() {
  GuardOperation("Exception error in TZelGameEngine.CreateMoveSteckEffect", [&] {
    bool moved = false;
    for (size_t p = 0; p < Steck.size();) {
      const int fishka = Steck[p];
      if (fishka < 0) {
        ++p;
        continue;
      }
      TFishka& F = Fishkas[fishka];
      const int parts = Types[F.Type].PartCount;
      if (F.MovingUntil < Now()) {
        TPoint to = SlotPosition(static_cast<int>(p));
        if (parts > 1) to = {to.X - SteckFourPartShift.X, to.Y - SteckFourPartShift.Y};
        if (to.X != F.X || to.Y != F.Y) {
          F.MovingUntil = Now() + 300;
          StartMoveEffect(fishka, {F.X, F.Y}, to, "Set Timing 0.3 ;");
          Fishkas[fishka].X = to.X;
          Fishkas[fishka].Y = to.Y;
          moved = true;
        }
      }
      p += static_cast<size_t>(parts);
    }
    if (moved) {
      Host.AddSoundEffect("FishkaContact.ogg", -1, 0, 0, 0, false);
      Host.DeleteScreenEffects("HelpHint", false);
    }
  });
}

int TGame::SteckFishkaAtPoint(int x, int y) {
  if (!Host.PictureSize("3.png")) return -1;
  for (size_t i = 0; i < Steck.size(); ++i) {
    const TPoint slot = SlotPosition(static_cast<int>(i));
    const int lx = x - slot.X;
    const int ly = y - slot.Y;
    if (lx >= 0 && lx < SteckSlotHitSize.X && ly >= 0 && ly < SteckSlotHitSize.Y && Host.PictureAlpha("3.png", lx, ly) > 0) return Steck[i];
  }
  return -1;
}

int TGame::EmptyTopSlots() const {
  int count = 0;
  for (int parity = 0; parity < 2; ++parity) {
    for (int k = static_cast<int>(Steck.size()) - 1; k >= 0; --k) {
      if (k % 2 != parity) continue;
      if (Steck[k] != -1) break;
      ++count;
    }
  }
  return count;
}

void TGame::RemoveSteckFishka(int slot, bool blast) {
  if (slot < 0 || slot >= static_cast<int>(Steck.size()) || Steck[slot] < 0) return;
  const int fishka = Steck[slot];
  for (int32_t& s : Steck)
    if (s == fishka) s = -1;
  if (blast) {
    const TFishka& F = Fishkas[fishka];
    const TPoint size = Host.PictureSize(Types[F.Type].Image + "_1.png").value_or(TPoint{0, 0});
    TScreenEffectRequest effect;
    effect.Name = "BombFishka";
    effect.Template = "efBreakFishka.xml";
    effect.Position = {F.X + size.X / 2, F.Y + size.Y / 2};
    effect.Start = Now();
    Host.StartScreenEffect(effect);
  }
  DeleteFishka(fishka);
}

void TGame::BombFishkaInSteck(int k) {
  GuardOperation("Exception error in TZelGameEngine.BombFishkaInSteck!", [&] {
    if (k < 0 || k >= static_cast<int>(Steck.size())) return;
    RemoveSteckFishka(k, true);
    RemoveSteckFishka(k + 2, true);
    RemoveSteckFishka(k - 2, true);
    int j;
    if (k % 2 != 0) {
      RemoveSteckFishka(k - 3, true);
      RemoveSteckFishka(k + 1, true);
      j = k - 1;
    } else {
      RemoveSteckFishka(k + 3, true);
      RemoveSteckFishka(k - 1, true);
      j = k + 1;
    }
    RemoveSteckFishka(j, false);
    ResortSteck(true);
    FullRedraw();
  });
}

void TGame::PutfishkaInOtboynic() {
  GuardOperation("Exception error in TZelGameEngine.PutfishkaInOtboynic!", [&] {
    if (DropClosed) {
      ShowWarning("WGame_HWarning3");
      return;
    }
    const std::string picture = FishkaPictureName(HeldFishka);
    const int held = HeldFishka;
    HeldFishka = -1;
    DeleteFishka(held);
    Host.PlaySound("ThrowFishka.ogg");
    FullRedraw();
    if (DropMagicUntil < Now()) {
      Host.SetDropSectionLifetime(DropSectionRegeneration);
      DropClosed = true;
      DropOpenTime = Now() + DropSectionRegeneration;
    }
    TScreenEffectRequest effect;
    effect.Name = "DropFishka";
    effect.Template = "efDropFishka.xml";
    effect.Picture = picture;
    effect.Position = DropFishkaAt;
    effect.Start = Now();
    Host.StartScreenEffect(effect);
  });
}

int TGame::CheckCloseToFinishHelp() {
  return GuardOperation("Exception error in TZelGameEngine.CheckCloseToFinishHelp!", [&] {
    int empty = 0;
    int lastActive = -1;
    for (int layer = 0; layer < static_cast<int>(Layers.size()); ++layer) {
      if (!Layers[layer].Active) continue;
      lastActive = layer;
      for (int f : Layers[layer].Frags) {
        if (FragPlaced(layer, f)) continue;
        if (++empty > 2 && !HintHelp) return -1;
      }
    }
    if (lastActive < 0) return 0;
    int h = -1;
    for (int f : Layers[lastActive].Frags) {
      if (!FragPlaced(lastActive, f)) {
        h = f;
        break;
      }
    }
    if (h < 0) return -1;
    const int t = NeededFishInLayerFrag(lastActive, h);
    if (t < 0) return -1;
    TIntegers cycle{t};
    for (int next = NextRotation(Types, t); next != t && !Contains(cycle, next); next = NextRotation(Types, next))
      Append(cycle, next);
    HintHelp = false;
    for (int slot : Steck)
      if (slot >= 0 && Fishkas[slot].Kind == KindNormal && Contains(cycle, Fishkas[slot].Type)) return -1;
    return t;
  });
}

void TGame::GenerateFishButton() {
  if (NewFishkaInSteck(-1, -1, 0)) NextFishkaTime = Now() + NewFishkaPeriod;
}

void TGame::GameOver() {
  Host.ShowWindow("WGameOver");
  Host.StopMusic();
  Host.PlaySound("GameOver.ogg");
  GameState = StateWindow;
  Host.DrawGameStateBackground();
  FullRedraw();
}

void TGame::TickGamePlayTimer(int64_t now) {
  NowTick = now;
  GuardOperation("Exception error in TZelGameEngine.TickGamePlayTimer!", [&] {
    if (DropClosed && DropOpenTime < Now()) {
      DropClosed = false;
      Host.SetDropSectionLifetime(800);
    }
    const int highest = static_cast<int>(Steck.size()) - 1;
    const bool due = Now() >= NextFishkaTime || highest < EmptyTopSlots() + 6;
    if (due && !LevelFinished && MagicBlockingTime < Now()) {
      if (!NewFishkaInSteck(-1, -1, 0)) {
        if (CurrentScene == 1 && !RescueBombUsed) {
          RescueBombUsed = true;
          Host.ShowGameHint("WGame_HWarning4", {700, 300}, -1);
          BombFishkaInSteck(12);
          Host.PlaySound("Bomb.ogg");
        } else {
          GameOver();
        }
        return;
      }
      NextFishkaTime = Now() + NewFishkaPeriod;
    }
    if (BackgroundRebuildAt > 0 && BackgroundRebuildAt < Now()) {
      Host.DrawGameStateBackground();
      FullRedraw();
      BackgroundRebuildAt = -1;
    }
    if (FullRedrawAt > 0 && FullRedrawAt < Now()) {
      FullRedraw();
      FullRedrawAt = -1;
    }
    if (StackAlarm && NextAlertTime <= Now()) {
      Host.PlaySound("Alert.ogg");
      NextAlertTime = Now() + 1000;
    }
    if (RecolourTime > 0 && RecolourTime < Now()) {
      for (size_t k = 0; k < Steck.size(); ++k) {
        if (Steck[k] < 0) continue;
        TFishka& F = Fishkas[Steck[k]];
        F.Colour = Types[F.Type].PartCount > 1 ? 1 + static_cast<int>(Random.Below(2)) : (k % 2 == 0 ? 2 : 1);
      }
      RecolourTime = -1;
    }
  });
}

}  // namespace bf
