// steck_drawing.cpp: the pieces in the stack and the new-piece countdown bar beside it.
#include <algorithm>

#include "base/zel_exception.h"
#include "game/play_layout.h"
#include "screen/game_screen.h"
#include "graphics/surf_engine.h"

namespace bf {

namespace {

constexpr int CountdownSegments = 7;  // the period is cut into sevenths
// The gauge holds six segments: the seventh falls due with the new piece itself and would lie
// above the gauge, outside the area marked for the bar.
constexpr int GaugeSegments = 6;

}  // namespace

void IScreenLayers::DrawBombInSteck(TSurfEngine& surfaces, TSurfaceId target, TPoint slot) {
  surfaces.DrawWithAlphaChannel(surfaces.SurfaceId("FishBomb.png"), target, slot.X, slot.Y, 255);
}

void TGameScreen::DrawSteckPicture(TSurfaceId target, int fishka, TPoint at) {
  const std::string picture = Game.FishkaPictureName(fishka);
  Draw(picture, target, at.X, at.Y);
  // A piece that landed since the last frame shows for the first time; its flight marked
  // nothing where it ends.
  if (Game.Level.Fishkas[fishka].MovingUntil > PreviousFrameTick) {
    const TSurfaceSize size = Surfaces.GetSurfaceSize(picture);
    Mark({at.X, at.Y, at.X + size.Width, at.Y + size.Height});
  }
}

void TGameScreen::DrawSteck(TSurfaceId target, int64_t now) {
  GuardOperation("Exception error in TZelGameEngine.DrawSteck", [&] {
    int k = static_cast<int>(Game.Level.Steck.Slots.size()) - 1;
    while (k >= 0) {
      const int fishka = Game.Level.Steck.Slots[k];
      if (fishka < 0 || Game.Level.Fishkas[fishka].MovingUntil > now) {
        --k;
        continue;
      }
      const TFishka& F = Game.Level.Fishkas[fishka];
      const TPoint slot = TGame::SlotPosition(k);
      if (F.Kind == KindBomb) {
        Layers.DrawBombInSteck(Surfaces, target, slot);
        --k;
      } else if (Game.Tables.Types[F.Type].PartCount == 1) {
        DrawSteckPicture(target, fishka, slot);
        --k;
      } else {
        DrawSteckPicture(target, fishka, {slot.X + SteckFourPartDrawShift.X, slot.Y + SteckFourPartDrawShift.Y});
        k -= 4;
      }
    }
  });
}

void TGameScreen::DrawCountdownBar(TSurfaceId target, int64_t now, bool play) {
  const int64_t period = Game.Level.NewFishkaPeriod;
  const int64_t segment = period / CountdownSegments;
  // A period under 7 ms has no segment length: a piece is always due, so the bar stands full. An
  // overdue piece (held back while the level ends or by the cat's magic) keeps it full, too.
  const int64_t elapsed = period - (Game.Level.NextFishkaTime - now);
  const int64_t n = segment > 0 ? std::clamp<int64_t>(elapsed / segment, 0, GaugeSegments) : GaugeSegments;
  bool red = Game.Progress.GameMode == ModeNormal;
  if (play) {
    red = red && Game.Level.Steck.IsFull();
    Game.Level.StackAlarm = red;
  } else {
    red = red && Game.Level.Steck.Slots.size() >= 16;
  }
  TNamedSurface& picture = red ? GaugeRed : GaugeGreen;
  for (int64_t k = 1; k <= n; ++k)
    Draw(picture, target, CountdownBarArea.Left, CountdownSegmentBaseY - CountdownSegmentStep * static_cast<int>(k));
  Mark(CountdownBarArea);
}

}  // namespace bf
