// cat_magic.cpp: the cat beside the figure: its animations and their return to rest, the thought
// it chooses, the six magics a click on it performs, and the landing of the rain's drops.
#include <sstream>

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/play_layout.h"

namespace bf {

void TGame::SetCatAnimation(int animation, int delay) {
  GuardOperation("Exception error in TZelGameEngine.DrawCat!", [&] {
    if (delay >= 0) {
      Cat.Scheduled = animation;
      Cat.SwitchTime = Now() + delay;
      return;
    }
    Cat.SwitchTime = -1;
    Cat.Scheduled = CatRest;
    Cat.Previous = Cat.Animation;
    Cat.Animation = animation;
    Cat.AnimationStart = Now();
    Cat.Lifetime = Effects.StartCatAnimation(animation, Now());
    if (animation == CatRest) {
      ChangeCatMind();
      return;
    }
    // Back to rest half a second before the reaction ends, so the two cross-fade. A reaction
    // without a lifetime (or one shorter than the fade) returns at once rather than never.
    Cat.Scheduled = CatRest;
    Cat.SwitchTime = std::max(Now(), Now() + Cat.Lifetime - 500);
  });
}

void TGame::TickCat(int64_t now) {
  NowTick = now;
  if (Cat.SwitchTime >= 0 && Cat.SwitchTime < now) {
    SetCatAnimation(Cat.Scheduled, -1);
  } else if (!Cat.AtRest() && Cat.Lifetime > 0 && now >= Cat.AnimationStart + Cat.Lifetime) {
    SetCatAnimation(CatRest, -1);
  }
}

void TGame::CatAnimationEnded(int animation, int64_t now) {
  NowTick = now;
  if (!Cat.AtRest() && Cat.Animation == animation) SetCatAnimation(CatRest, -1);
}

void TGame::ChangeCatMind() {
  GuardOperation("Exception error in TZelGameEngine.changeCatMind!", [&] {
    if (Level.LevelFinished) {
      Level.CatMind = -1;
      Level.CatMindTime = -1;
      return;
    }
    if (Level.CatMind < 0) {
      Level.CatMind = static_cast<int>(Rng().Below(MagicCount));
    } else {
      TIntegers weights(MagicCount, 1);
      weights[static_cast<size_t>(Level.CatMind)] = 0;
      Level.CatMind = ChooseWeighted(weights, "cat minds");
    }
    Level.CatMindTime = Now();
  });
}

bool TGame::CatClick(TPoint p) const {
  return Cat.AtRest() && (RectContains(Level.CatRectA, p) || RectContains(Level.CatRectB, p));
}

void TGame::MakeCatMind() {
  GuardOperation("Exception error in TZelGameEngine.MakeCatMind!", [&] {
    // The star and bomb lesson holds the game still until its piece is taken.
    if (Progress.CurrentScene == 1 && Progress.CurrentLevel == 1 && (Level.TutorialStep == 1 || Level.TutorialStep == 2))
      return;
    if (Level.CatMind < 0) {
      Audio.PlaySound("ClickTitleCat.ogg");
      return;
    }
    MakeMagic(Level.CatMind);
    Level.CatHighlight = false;
    Level.CatMind = -1;
    Level.CatMindTime = -1;
  });
}

void TGame::MakeMagic(int magic) {
  const auto screenEffect = [&](const char* name, const char* file) {
    TScreenEffectRequest effect;
    effect.Name = name;
    effect.Template = file;
    effect.Start = Now();
    Effects.StartScreenEffect(effect);
  };
  switch (magic) {
    case MagicBomb:
      BombMagic();
      break;
    case MagicColors:
      screenEffect("FishkaColors", "efKraska.xml");
      Level.RecolourTime = Now() + 1200;
      Audio.PlaySound("CatMagicColor.ogg");
      break;
    case MagicDropSection:
      // The section stays open for 20 s; a closed one opens at its own time first.
      Effects.DeleteScreenEffects("AccelerateDP", false);
      screenEffect("AccelerateDP", "efAccelerationDP.xml");
      Level.DropMagicUntil = Now() + 20000;
      Audio.PlaySound("CatMagicPortal.ogg");
      break;
    case MagicScore:
      ShowScoreUp(100 * static_cast<int>(Rng().Below(3)) + 100);
      Audio.PlaySound("CatMagicMoney.ogg");
      break;
    case MagicStar:
      StarMagic();
      break;
    case MagicRain:
      RainMagic();
      break;
    default:
      break;
  }
}

// Every piece of the stack explodes, one after another from the top slot down.
void TGame::BombMagic() {
  TIntegers walked;
  for (int p = Level.Steck.Size() - 1; p >= 0; --p) {
    const int fishka = Level.Steck.Slots[p];
    if (fishka < 0 || Contains(walked, fishka)) continue;
    const int r = static_cast<int>(walked.size());
    Append(walked, fishka);
    const TFishka& F = Level.Fishkas[fishka];
    // A bomb shows its own picture, as when it flew in.
    const std::string picture = F.Kind == KindBomb ? "FishBomb.png" : FishkaPictureName(fishka);
    const TPoint size = PictureFacts.Size(picture).value_or(TPoint{0, 0});
    const TPoint centre{F.X + size.X / 2, F.Y + size.Y / 2};
    if (r > 0) {  // the first explodes at once and shows no picture
      TScreenEffectRequest shown;
      shown.Name = "Fishka";
      shown.Template = "efMove.xml";
      shown.Picture = picture;
      shown.PictureSize = size;
      shown.Position = centre;
      shown.Start = Now();
      shown.Duration = r * 70;
      Effects.StartScreenEffect(shown);
    }
    TScreenEffectRequest blast;
    blast.Name = "BombFishka";
    blast.Template = "efBreakFishka.xml";
    blast.Position = centre;
    blast.Start = Now() + r * 70;
    Effects.StartScreenEffect(blast);
    // The slot where the walk meets the piece: a four-part piece's top slot.
    if (p % 4 == 0) Audio.AddSoundEffect("CatMagicBomb.ogg", Now() + r * 70, 0, 0, 0, false);
  }
  for (int fishka : walked) DeleteFishka(fishka);
  Level.Steck.Slots.clear();
  Level.MagicBlockingTime = Now() + 1000;
  FullRedraw();
}

// One-part pieces become stars: every pair of lines from the bottom gives one, alternately low and high.
void TGame::StarMagic() {
  for (int p = 0; p < Level.Steck.Size();) {
    const int fishka = Level.Steck.Slots[p];
    if (fishka < 0) {
      ++p;
      continue;
    }
    TFishka& F = Level.Fishkas[fishka];
    if (Tables.Types[F.Type].PartCount != 1) {
      p += 4;
      continue;
    }
    F.Kind = KindStar;
    TScreenEffectRequest star;
    star.Name = "Star";
    star.Template = "efStarFishka.xml";
    star.Position = {F.X + 27, F.Y + 25};
    star.Start = Now();
    Effects.StartScreenEffect(star);
    p += p % 2 != 0 ? 1 : 3;
  }
  Audio.PlaySound("CatMagicStar.ogg");
  FullRedraw();
}

// Drops of colour fall on the pieces of the active layers; with eight pieces or more about two
// in three get one.
void TGame::RainMagic() {
  int n = 0;
  for (const TLayer& L : Level.Layers) {
    if (!L.Active) continue;
    TIntegers seen;
    for (int fishka : L.PlacedFishkas)
      if (!Contains(seen, fishka)) Append(seen, fishka);
    n += static_cast<int>(seen.size());
  }
  for (int layer = 0; layer < static_cast<int>(Level.Layers.size()); ++layer) {
    const TLayer& L = Level.Layers[layer];
    if (!L.Active) continue;
    TIntegers seen;
    for (size_t i = 0; i < L.PlacedFrags.size(); ++i) {
      const int fishka = L.PlacedFishkas[i];
      if (Contains(seen, fishka)) continue;
      Append(seen, fishka);
      const int k = 1 + static_cast<int>(Rng().Below(2));
      const int delay = 100 * static_cast<int>(Rng().Below(10));
      const bool drop = n < 8 || Rng().Unit() < 0.66;
      if (!drop || !Level.Fishkas.Contains(fishka)) continue;
      const TFishka& F = Level.Fishkas[fishka];
      const TPoint size = PictureFacts.Size(Tables.Types[F.Type].Image + ".png").value_or(TPoint{0, 0});
      TScreenEffectRequest effect;
      effect.Name = "Star";
      effect.Template = k == 2 ? "efGreenDrop.xml" : "efYellowDrop.xml";
      effect.Position = {F.X + size.X / 2, F.Y + size.Y / 2 - L.Altitude * AltitudeStep};
      effect.Start = Now() + delay;
      effect.CallbackData = std::to_string(layer) + " " + std::to_string(L.PlacedFrags[i]) + " " + std::to_string(k) +
                            " " + std::to_string(LevelSerial);
      effect.OnDelete = TEffectOnDelete::RainLanding;
      Effects.StartScreenEffect(effect);
    }
  }
  Audio.PlaySound("CatMagicRain.ogg");
}

void TGame::RainLanding(const std::string& text) {
  // The text is our own, but a drop may outlive its level: only a landing of this level, on a
  // frag that still holds a piece, colours anything.
  std::istringstream in(text);
  int layer = -1, frag = -1, colour = -1, serial = -1;
  if (!(in >> layer >> frag >> colour >> serial)) return;
  if (serial != LevelSerial || layer < 0 || layer >= static_cast<int>(Level.Layers.size())) return;
  if (colour < 1 || colour > 2) return;
  const TLayer& L = Level.Layers[layer];
  const int placed = L.PlacedIndex(frag);
  if (placed < 0 || !Level.Fishkas.Contains(L.PlacedFishkas[placed])) return;
  Level.Fishkas[L.PlacedFishkas[placed]].Colour = colour;
  RequestBackground();
  FullRedraw();
}

void TGame::DebugCatReaction(int animation) {
  SetCatAnimation(animation, 1000);
  Level.CatMind = static_cast<int>(Rng().Below(MagicCount));
  Level.CatMindTime = Now();
}

}  // namespace bf
