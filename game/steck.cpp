// steck.cpp: the stack of new pieces (choice, placement in slots, gravity and compaction, the
// hit test, explosions), the drop section and the per-frame rules of play.
#include "base/helpers.h"
#include "base/zel_exception.h"
#include "game/demo.h"
#include "game/game.h"
#include "game/play_layout.h"

namespace bf {

namespace {

// w x 0.7 rounded to the nearest integer, halves to even, computed exactly.
int32_t SeventyPercent(int32_t w) {
  // The 64-bit product cannot overflow. For w = 5, 35 gives q = 3 and r = 5, and the odd q goes up
  // to 4; for w = 15, 105 gives 10 with r = 5, and the even q stays. A weight of 1 stays 1, so a
  // positive weight never drops to zero.
  const int64_t tenths = int64_t{w} * 7;
  int64_t q = tenths / 10;
  const int64_t r = tenths % 10;
  if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
  return static_cast<int32_t>(q);
}

}  // namespace

TPoint TGame::SlotPosition(int k) { return SteckSlotPosition(k); }

// The level's weights with those of the types now in the stack cut to 70 percent, which makes
// repeats less likely. The list has two entries past the types, which NewFishkaInSteck reads as
// the star and the bomb.
TIntegers TGame::WorkingWeights() const {
  TIntegers working = Level.Weights;
  working.resize(Tables.Types.size() + 2, 0);
  std::vector<bool> met(working.size(), false);
  for (int slot : Level.Steck.Slots) {
    if (slot < 0) continue;
    const size_t t = static_cast<size_t>(Level.Fishkas[slot].Type);
    // `met` allows one cut per type, however many slots or pieces show it: a weight of 10 becomes
    // 7 with one such piece or with three.
    if (t >= working.size() || met[t] || working[t] <= 0) continue;
    working[t] = SeventyPercent(working[t]);
    met[t] = true;
  }
  return working;
}

void TGame::PauseGameClock(int64_t now) {
  // A second pause keeps the first moment; overwriting it would lose the time already spent
  // paused.
  if (ClockPaused) return;
  ClockPaused = true;
  PausedAt = now;
}

void TGame::ResumeGameClock(int64_t now) {
  if (!ClockPaused) return;
  // Deadlines move on by the length of the pause, so the time left is unchanged: paused at 10000
  // and resumed at 14000, a piece due at 12000 comes at 16000, still 2000 away.
  const int64_t d = int64_t{now} - PausedAt;
  if (Level.DropClosed) Level.DropOpenTime += d;
  Level.NextFishkaTime += d;
  Level.LastActionTime += d;
  ClockPaused = false;
}

// Adds one piece; -1 for type or colour leaves that choice to the rules. False means only that the
// stack is full in the normal mode, which the tick answers with the rescue bomb or the end of the
// game. True does not prove that a piece came: the lesson's lock and a full stack in other modes
// return it too.
bool TGame::NewFishkaInSteck(int type, int colour, int kind) {
  return GuardOperation("Exception error in TZelGameEngine.NewFishkaInSteck!", [&] {
    if (Level.TutorialLock) return true;
    if (Level.Steck.IsFull()) return Progress.GameMode != ModeNormal;
    // Help for a nearly finished level goes before chance; the weights decide only if it also
    // answers -1.
    if (type == -1) type = CheckCloseToFinishHelp();
    TFishka F;
    F.State = FishkaInSteck;
    F.Colour = colour == -1 ? ChoosePieceWeighted(Level.ColorWeights, "ColorWeights") : colour;

    if (type == -1) {
      F.Type = ChoosePieceWeighted(WorkingWeights(), "FishkaWeights");
    } else {
      F.Type = type;
      F.Kind = kind;
    }
    // The two indices past the table are special pieces: with 20 types, 20 is a star and 21 a
    // bomb. Both take type 0, so later lookups in Tables.Types stay in range.
    const int typeCount = static_cast<int>(Tables.Types.size());
    if (F.Type == typeCount) {
      F.Type = 0;
      F.Kind = KindStar;
    } else if (F.Type == typeCount + 1) {
      F.Type = 0;
      F.Kind = KindBomb;
      F.Colour = 0;
    }

    const int index = Level.Fishkas.Add(F);
    TFishka& added = Level.Fishkas[index];
    if (Tables.Types[added.Type].PartCount == 1) {
      Level.Steck.AddOnePart(index);
      ResortSteck(false);
      // The slot is asked for after the resort, which may have moved the new piece from where it
      // was added.
      const TPoint at = SlotPosition(Level.Steck.SlotOf(index));
      Level.Fishkas[index].X = at.X;
      Level.Fishkas[index].Y = at.Y;
    } else {
      // A four-part piece starts on an even slot, so an odd size is rounded up, and this must be
      // worked out before AddFourPart changes the size. With size 7 it starts at slot 8, at (644,
      // 440), and its corner is (619, 394).
      const TPoint at = SlotPosition(Level.Steck.Size() + Level.Steck.Size() % 2);
      Level.Steck.AddFourPart(index);
      added.X = at.X - SteckFourPartShift.X;
      added.Y = at.Y - SteckFourPartShift.Y;
    }
    TFishka& placed = Level.Fishkas[index];
    FullRedraw();
    // The 300 here, the sound's delay and the 0.3 in the path script describe the same flight and
    // must change together. Until it ends, CreateMoveSteckEffect leaves the piece alone.
    placed.MovingUntil = Now() + 300;
    Audio.AddSoundEffect("FishkaContact.ogg", Now() + 300, 0, 0, 0, false);
    const TPoint target{placed.X, placed.Y};
    StartMoveEffect(index, {target.X + 200, target.Y - 184}, target, "Set Timing 0.3;");
    return true;
  });
}

// A piece's picture flies from `from` to `to` (top-left corners of the picture).
void TGame::StartMoveEffect(int fishka, TPoint from, TPoint to, const std::string& timing) {
  const bool bomb = Level.Fishkas[fishka].Kind == KindBomb;
  TScreenEffectRequest effect;
  effect.Picture = bomb ? "FishBomb.png" : FishkaPictureName(fishka);
  effect.PictureSize = bomb ? TPoint{50, 40} : PictureFacts.Size(effect.Picture).value_or(TPoint{0, 0});
  // The path runs through the picture's centre, so half its size is added to both corners: a 50 x
  // 40 bomb going from (100, 200) starts at (125, 220). A picture of unknown size counts as 0 x 0
  // and its corners are used as they are.
  const int hw = effect.PictureSize.X / 2;
  const int hh = effect.PictureSize.Y / 2;
  effect.Template = bomb ? "efBombMove.xml" : "efMove.xml";
  effect.MorphFunction = "FContour";
  effect.PathScript = "Set Linear; " + timing + " Path (" + std::to_string(from.X + hw) + "," +
                      std::to_string(from.Y + hh) + ") (" + std::to_string(to.X + hw) + "," +
                      std::to_string(to.Y + hh) + "); Ending Stop;";
  effect.Start = Now();
  Effects.StartScreenEffect(effect);
}

void TGame::ResortSteck(bool animate) {
  GuardOperation("Exception error in TZelGameEngine.ResortSteck!", [&] {
    Level.Steck.Resort([this](int fishka) { return Tables.Types[Level.Fishkas[fishka].Type].PartCount == 1; });
    if (animate) CreateMoveSteckEffect();
  });
}

// Finds the moved pieces by comparing each one's stored X and Y with the place its slot now gives,
// so it has to run after the slots have been resorted.
void TGame::CreateMoveSteckEffect() {
  GuardOperation("Exception error in TZelGameEngine.CreateMoveSteckEffect", [&] {
    bool moved = false;
    for (size_t p = 0; p < Level.Steck.Slots.size();) {
      const int fishka = Level.Steck.Slots[p];
      if (fishka < 0) {
        ++p;
        continue;
      }
      TFishka& F = Level.Fishkas[fishka];
      const int parts = Tables.Types[F.Type].PartCount;
      // A piece still in flight is passed over; a later call that finds it at rest sends it to its
      // new slot.
      if (F.MovingUntil < Now()) {
        TPoint to = SlotPosition(static_cast<int>(p));
        if (parts > 1) to = {to.X - SteckFourPartShift.X, to.Y - SteckFourPartShift.Y};
        if (to.X != F.X || to.Y != F.Y) {
          F.MovingUntil = Now() + 300;
          StartMoveEffect(fishka, {F.X, F.Y}, to, "Set Timing 0.3 ;");
          // The stored position jumps to the target at once while only the picture flies, so the
          // next call sees no difference and starts no second flight.
          Level.Fishkas[fishka].X = to.X;
          Level.Fishkas[fishka].Y = to.Y;
          moved = true;
        }
      }
      // Steps over all the slots of the piece, so a four-part piece is measured once, from its
      // first slot.
      p += static_cast<size_t>(parts);
    }
    // One sound serves the whole shift, however many pieces moved.
    if (moved) {
      Audio.AddSoundEffect("FishkaContact.ogg", -1, 0, 0, 0, false);
      Effects.DeleteScreenEffects("HelpHint", false);
    }
  });
}

// Returns the piece's id, not its slot. Neighbouring hit boxes overlap, being 46 wide with slots
// 31 apart, so the mask decides and the lowest slot that matches wins. An empty slot that matches
// ends the search with its negative value.
int TGame::SteckFishkaAtPoint(int x, int y) {
  if (PictureFacts.SlotMask.empty()) return -1;
  for (size_t i = 0; i < Level.Steck.Slots.size(); ++i) {
    const TPoint slot = SlotPosition(static_cast<int>(i));
    const int lx = x - slot.X;
    const int ly = y - slot.Y;
    if (lx >= 0 && lx < SteckSlotHitSize.X && ly >= 0 && ly < SteckSlotHitSize.Y && PictureFacts.SlotAlpha(lx, ly) > 0) return Level.Steck.Slots[i];
  }
  return -1;
}

void TGame::RemoveSteckFishka(int slot, bool blast) {
  // Slots outside the stack and empty ones are ignored, which lets BombFishkaInSteck name
  // neighbours without checking them.
  if (slot < 0 || slot >= Level.Steck.Size() || Level.Steck.Slots[slot] < 0) return;
  const int fishka = Level.Steck.Slots[slot];
  Level.Steck.Clear(fishka);
  // The effect takes its place from the piece, so it is built before DeleteFishka.
  if (blast) {
    const TFishka& F = Level.Fishkas[fishka];
    const TPoint size = PictureFacts.Size(Tables.Types[F.Type].Image + "_1.png").value_or(TPoint{0, 0});
    TScreenEffectRequest effect;
    effect.Name = "BombFishka";
    effect.Template = "efBreakFishka.xml";
    effect.Position = {F.X + size.X / 2, F.Y + size.Y / 2};
    effect.Start = Now();
    Effects.StartScreenEffect(effect);
  }
  DeleteFishka(fishka);
}

// Clears the pair of slots that holds k and the pairs on both sides of it. For k = 12 these are
// 12, 14, 10, 15 and 11 with a blast and 13 without; k = 13 reaches the same six, with 12 as the
// quiet one.
void TGame::BombFishkaInSteck(int k) {
  GuardOperation("Exception error in TZelGameEngine.BombFishkaInSteck!", [&] {
    if (k < 0 || k >= Level.Steck.Size()) return;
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
    // Resorting waits until every removal is done, because it renumbers the slots the offsets
    // count from.
    ResortSteck(true);
    FullRedraw();
  });
}

// Throws away the held piece, so one must be held. If the section is closed, the player is warned
// and keeps the piece.
void TGame::PutfishkaInOtboynic() {
  GuardOperation("Exception error in TZelGameEngine.PutfishkaInOtboynic!", [&] {
    if (Level.DropClosed) {
      ShowWarning("WGame_HWarning3");
      return;
    }
    // The name is taken while the piece still exists; the falling picture needs it after the
    // deletion.
    const std::string picture = FishkaPictureName(Level.HeldFishka);
    const int held = Level.HeldFishka;
    Level.HeldFishka = -1;
    DeleteFishka(held);
    Audio.PlaySound("ThrowFishka.ogg");
    FullRedraw();
    // While the drop magic lasts, the section stays open after a throw. Otherwise it closes for
    // the regeneration time, and TickGamePlayTimer opens it again.
    if (Level.DropMagicUntil < Now()) {
      Effects.SetDropSectionLifetime(Level.DropSectionRegeneration);
      Level.DropClosed = true;
      Level.DropOpenTime = Now() + Level.DropSectionRegeneration;
    }
    TScreenEffectRequest effect;
    effect.Name = "DropFishka";
    effect.Template = "efDropFishka.xml";
    effect.Picture = picture;
    effect.Position = DropFishkaAt;
    effect.Start = Now();
    Effects.StartScreenEffect(effect);
  });
}

// Returns the type of piece that would fill a gap when the level is nearly done, or -1 to leave
// the choice to the weights.
int TGame::CheckCloseToFinishHelp() {
  return GuardOperation("Exception error in TZelGameEngine.CheckCloseToFinishHelp!", [&] {
    int empty = 0;
    int lastActive = -1;
    for (int layer = 0; layer < static_cast<int>(Level.Layers.size()); ++layer) {
      if (!Level.Layers[layer].Active) continue;
      lastActive = layer;
      for (int f : Level.Layers[layer].Frags) {
        if (FragPlaced(layer, f)) continue;
        // The third gap over all active layers ends the help, unless HintHelp asks for it
        // regardless of the count.
        if (++empty > 2 && !Level.HintHelp) return -1;
      }
    }
    if (lastActive < 0) return 0;
    int h = -1;
    // Only the last active layer is searched for the gap to fill; if it is complete, there is no
    // help even when another layer has gaps.
    for (int f : Level.Layers[lastActive].Frags) {
      if (!FragPlaced(lastActive, f)) {
        h = f;
        break;
      }
    }
    if (h < 0) return -1;
    const int t = NeededFishInLayerFrag(lastActive, h);
    if (t < 0) return -1;
    TIntegers cycle{t};
    // Collects every type the player can turn into the needed one. The Contains test ends the loop
    // even if the turns never lead back to t.
    for (int next = NextRotation(Tables.Types, t); next != t && !Contains(cycle, next); next = NextRotation(Tables.Types, next))
      Append(cycle, next);
    // The request is used up here, even when the stack turns out to hold a fitting piece already.
    Level.HintHelp = false;
    // If the types turn 4, 5, 6, 7 and 5 is needed, a 7 in the stack will do and no new piece is
    // forced. Stars and bombs are left out because their type 0 says nothing about their shape.
    for (int slot : Level.Steck.Slots)
      if (slot >= 0 && Level.Fishkas[slot].Kind == KindNormal && Contains(cycle, Level.Fishkas[slot].Type)) return -1;
    return t;
  });
}

void TGame::GenerateFishButton() {
  const int last = Level.Fishkas.LastId();
  // A refused piece leaves the countdown as it was and, unlike in the tick, does not end the game.
  if (NewFishkaInSteck(-1, -1, 0)) Level.NextFishkaTime = Now() + Level.NewFishkaPeriod;
  RecordArrival(last);
}

void TGame::GameOver() {
  Interface.ShowWindow("WGameOver");
  Audio.StopMusic();
  Audio.PlaySound("GameOver.ogg");
  // Leaving StatePlay also makes TakePlayInput refuse further input.
  SetGameState(StateWindow);
  RequestBackground();
  FullRedraw();
}

void TGame::TickGamePlayTimer(int64_t now) {
  // Set before anything else, as HandlePlayInput stamps recorded input with this time.
  NowTick = now;
  GuardOperation("Exception error in TZelGameEngine.TickGamePlayTimer!", [&] {
    if (Level.DropClosed && Level.DropOpenTime < Now()) {
      Level.DropClosed = false;
      Effects.SetDropSectionLifetime(800);
    }
    const int highest = Level.Steck.Size() - 1;
    // A low stack is filled without waiting for the countdown, one piece per tick. With no empty
    // top slots that holds up to size 6 (5 < 6) and stops at 7; two empty top slots raise the
    // limit to 8.
    const bool due = Now() >= Level.NextFishkaTime || highest < Level.Steck.EmptyTopSlots() + 6;
    // A demo brings its own pieces, here where they first arrived.
    if (DemoFeed) PlayDemoArrivals();
    const int last = Level.Fishkas.LastId();
    if (!DemoFeed && due && !Level.LevelFinished && Level.MagicBlockingTime < Now()) {
      const bool made = NewFishkaInSteck(-1, -1, 0);
      RecordArrival(last);
      if (!made) {
        // The first scene forgives one full stack: the bomb clears slots 10 to 15. NextFishkaTime
        // is not moved, so a countdown that ran out is still due at the next tick, which tries
        // again with the room gained.
        if (Progress.CurrentScene == 1 && !RescueBombUsed) {
          RescueBombUsed = true;
          Interface.ShowGameHint("WGame_HWarning4", {700, 300}, -1);
          BombFishkaInSteck(12);
          Audio.PlaySound("Bomb.ogg");
        } else {
          GameOver();
        }
        return;
      }
      Level.NextFishkaTime = Now() + Level.NewFishkaPeriod;
      // The lesson's step 1 ends when the stack reaches seven slots.
      if (Progress.CurrentScene == 1 && Progress.CurrentLevel == 0 && Level.TutorialStep == 1 && Level.Steck.Size() - 1 > 5)
        DoNexttutorialStep();
    }
    // Values of 0 and below mean nothing is planned; a planned moment fires once and is then set
    // to -1.
    if (Level.BackgroundRebuildAt > 0 && Level.BackgroundRebuildAt < Now()) {
      RequestBackground();
      FullRedraw();
      Level.BackgroundRebuildAt = -1;
    }
    if (Level.FullRedrawAt > 0 && Level.FullRedrawAt < Now()) {
      FullRedraw();
      Level.FullRedrawAt = -1;
    }
    BonusTimerSteps();
    // Not under the lesson's lock: the hint could point at a piece the lesson refuses.
    if (!Level.TutorialLock && Level.LastActionTime + 7000 < Now()) MakeGameHint();
    if (Level.StackAlarm && Level.NextAlertTime <= Now()) {
      Audio.PlaySound("Alert.ogg");
      // Repeats the alert about once a second while the alarm stands.
      Level.NextAlertTime = Now() + 1000;
    }
    if (Level.RecolourTime > 0 && Level.RecolourTime < Now()) {
      for (size_t k = 0; k < Level.Steck.Slots.size(); ++k) {
        if (Level.Steck.Slots[k] < 0) continue;
        TFishka& F = Level.Fishkas[Level.Steck.Slots[k]];
        // One-part pieces get colour 2 on the even line and 1 on the odd. A larger piece draws 1
        // or 2 again for each slot it fills, and the last draw stays.
        F.Colour = Tables.Types[F.Type].PartCount > 1 ? 1 + static_cast<int>(Rng().Below(2)) : (k % 2 == 0 ? 2 : 1);
      }
      Level.RecolourTime = -1;
    }
  });
}

}  // namespace bf
