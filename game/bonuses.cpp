// bonuses.cpp: bonus signs: their birth on empty frags, their expiry, and their collection by the
// piece laid on them, with the sign's flight to the cat and the cat's reaction.
#include "base/helpers.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/play_layout.h"

namespace bf {

namespace {

// Where a collected sign flies, from the cat's point on the screen.
TPoint SignTargetOffset(int kind) {
  switch (kind) {
    case 3:
      return {-53, 119};
    case 5:
      return {-70, 100};
    default:
      return {0, -130};
  }
}

struct TReaction {
  int Delay;  // until the cat's reaction starts, ms
  std::vector<std::pair<const char*, int>> Sounds;  // one-shot sounds and their delays
};

const TReaction& ReactionOf(int kind) {
  static const TReaction Reactions[BonusKindCount] = {
      {1200, {{"CatJump.ogg", 1200}}},
      {1200, {{"CatPlay.ogg", 1200}, {"CatPlay.ogg", 5440}}},
      {1800, {{"DropBlast.ogg", 1000}, {"CatShake.ogg", 1800}}},
      {1000, {{"CatScared.ogg", 1000}}},
  };
  return Reactions[kind - FirstBonusKind];
}

}  // namespace

void TGame::BornBonus() {
  GuardOperation("Exception error in TZelGameEngine.BornBonus!", [&] {
    // The order of the draws is fixed: a replayed game makes the same ones. Where no bonus can
    // be born nothing is drawn.
    bool anyKind = false;
    for (int32_t w : Level.BonusWeights) anyKind = anyKind || w > 0;
    if (!anyKind || Tables.Params.BonusBornProb <= 0) return;
    // A probability of 0 never fires, also on a draw of exactly 0.
    if (Rng().Unit() >= Tables.Params.BonusBornProb) return;
    TIntegers layerWeights;
    bool anyActive = false;
    for (int layer = 0; layer < static_cast<int>(Level.Layers.size()); ++layer) {
      const TLayer& L = Level.Layers[layer];
      int empty = 0;
      if (L.Active) {
        anyActive = true;
        for (int f : L.Frags) empty += L.IsPlaced(f) ? 0 : 1;
      }
      layerWeights.push_back(empty);
    }
    int sum = 0;
    for (int w : layerWeights) sum += w;
    if (!anyActive || sum == 0) return;
    const int layer = ChooseWeighted(layerWeights, "layers");
    const TLayer& L = Level.Layers[layer];
    TIntegers free;
    for (int f : L.Frags)
      if (!L.IsPlaced(f) && !BonusOnFrag(f)) free.push_back(f);
    if (free.empty()) return;
    TBonus bonus;
    bonus.Layer = layer;
    bonus.Frag = free[static_cast<size_t>(Rng().Below(static_cast<int64_t>(free.size())))];
    bonus.Kind = FirstBonusKind + ChooseWeighted(Level.BonusWeights, "BonusWeights");
    bonus.Birth = Now();
    Level.Bonuses.push_back(bonus);
    FullRedraw();
  });
}

void TGame::DeleteBonus(int i) {
  GuardOperation("Exception error in TZelGameEngine.DeleteBonus!", [&] {
    if (i < 0 || i >= static_cast<int>(Level.Bonuses.size())) return;
    Level.Bonuses.erase(Level.Bonuses.begin() + i);
    FullRedraw();
  });
}

bool TGame::BonusOnFrag(int frag) const {
  for (const TBonus& b : Level.Bonuses)
    if (b.Frag == frag) return true;
  return false;
}

void TGame::CheckBonusPresent(int layer, int frag) {
  GuardOperation("Exception error in TZelGameEngine.CheckBonusPresent!", [&] {
    const TBonus* found = nullptr;
    for (const TBonus& b : Level.Bonuses) {
      if (b.Layer == layer && b.Frag == frag) {
        found = &b;
        break;
      }
    }
    if (!found) return;
    const int kind = found->Kind;
    const TPoint a = FragAnchor(frag);
    const TPoint sign = PictureFacts.Size(BonusSignPicture(kind)).value_or(TPoint{0, 0});
    CreateMoveBonusEffect(a.X + sign.X / 2, a.Y - Level.Layers[layer].Altitude * AltitudeStep - 25 + sign.Y / 2, kind);
    const TReaction& reaction = ReactionOf(kind);
    SetCatAnimation(kind, reaction.Delay);
    for (const auto& [sound, delay] : reaction.Sounds) Audio.AddSoundEffect(sound, Now() + delay, 0, 0, 0, false);
    if (kind == 4) {
      TScreenEffectRequest water;
      water.Name = "CatWater";
      water.Template = "efMachiKota.xml";
      water.Position = {Level.CatPoint.X - Level.BackPictureX, Level.CatPoint.Y};
      water.Start = Now() + 1000;
      Effects.StartScreenEffect(water);
    }
    ShowScoreUp(100);
    Audio.PlaySound("CatBonus.ogg");
    Level.Bonuses.clear();
    FullRedraw();
  });
}

void TGame::ShowScoreUp(int points) {
  TScreenEffectRequest score;
  score.Name = "ScoreUp";
  score.Template = "efScoreUp.xml";
  score.Text = std::string("+").append(std::to_string(points));
  score.Font = "ArtistikDigits";
  score.Position = Cursor;
  score.Start = Now();
  Effects.StartScreenEffect(score);
  Progress.CurrentScore += points;
  ShowScore();
}

void TGame::CreateMoveBonusEffect(int x, int y, int kind) {
  GuardOperation("Exception error in TZelGameEngine.CreateMoveBonusEffect!", [&] {
    const TPoint offset = SignTargetOffset(kind);
    const TPoint target{Level.CatPoint.X - Level.BackPictureX + offset.X, Level.CatPoint.Y + offset.Y};
    TScreenEffectRequest effect;
    effect.Position = {x, y};
    // Integer division truncates toward zero, as the path's numbers always have.
    effect.PathScript = "Set Bezier; Set Timing 0.5; Path (0,0) (" + std::to_string((target.X - x) / 2) + ",-" +
                        std::to_string(y - 20) + ") (" + std::to_string(target.X - x) + "," +
                        std::to_string(target.Y - y) + "); Ending Stop;";
    effect.MorphFunction = "FContour";
    effect.Duration = 1000;
    effect.Start = Now();
    effect.Clip = WholeScreen;
    if (kind == 3) {
      effect.Template = "efBlickMove.xml";
    } else if (kind == 5) {
      effect.Template = "efFireBallMove.xml";
    } else {
      effect.Template = "efMove.xml";
      effect.Picture = BonusSignPicture(kind);
      effect.PictureSize = PictureFacts.Size(effect.Picture).value_or(TPoint{0, 0});
    }
    Effects.StartScreenEffect(effect);
  });
}

// Steps 4 to 6 of the play timer: a bonus may be born, old ones expire, an old thought is gone.
void TGame::BonusTimerSteps() {
  const bool firstLesson = Progress.CurrentScene == 1 && Progress.CurrentLevel == 0;
  if (Level.BonusCheckTime < Now() && Cat.AtRest()) {
    if (!firstLesson) BornBonus();
    Level.BonusCheckTime = Now() + Tables.Params.CheckBornBonusTime;
  }
  if (!firstLesson) {
    for (int i = static_cast<int>(Level.Bonuses.size()) - 1; i >= 0; --i)
      if (Level.Bonuses[i].Birth + Tables.Params.BonusLifeTime < Now()) DeleteBonus(i);
  }
  // A thought counts as set by its magic, not its time, so one chosen at tick 0 expires too.
  if (Level.CatMind >= 0 && Level.CatMindTime + CatMindLifetime < Now()) {
    Level.CatMind = -1;
    Level.CatMindTime = -1;
  }
}

}  // namespace bf
