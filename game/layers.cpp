// layers.cpp: starting a level, layer activation and completion, the falling picture, the
// level-complete reveal, the scene pan and the guide lines.
#include <algorithm>

#include "base/helpers.h"
#include "base/zel_exception.h"
#include "game/game.h"

namespace bf {

bool TGame::StartLevel(int index) {
  return GuardOperation("Exception error in TZelGameEngine.StartLevel!", [&] {
    Host.HideGameHints();
    Host.SetWidgetProperty("WGame_BGenerateFish", "Visible", "false");
    IntroScrollX = BackPictureX;
    if (index < 0 || index >= static_cast<int>(SceneLevels.size())) return false;
    if (!LoadLevelFromXML(SceneLevels[index])) return false;
    Host.SetWidgetProperty("WGame_LLevelCount", "Caption",
                           std::to_string(CurrentScene) + " - " + std::to_string(index + 1));
    GameState = StateIntro;
    Host.MakeSceneBack();
    Host.DrawGameStateBackground();
    CurrentLevel = index;
    return true;
  });
}

void TGame::TickIntro(int64_t now) {
  NowTick = now;
  if (IntroScrollX < BackPictureX) {
    if (StepClock < Now()) {
      IntroScrollX += 8;
      FullRedraw();
    }
    return;
  }
  GameState = StatePlay;
  LastActionTime = Now();
  Host.DrawGameStateBackground();
  IntroScrollX = BackPictureX;
  GameState = StateElementsIn;
  CreateGamePlayElemetsEffect(true);
  IntroEndTime = Now() + 990;
}

void TGame::TickIntroEnd(int64_t now) {
  NowTick = now;
  if (IntroEndTime >= Now()) return;
  GameState = StatePlay;
  Host.SetWidgetProperty("WGame_BGenerateFish", "Visible", "true");
  FullRedraw();
  if (CurrentScene != 1) return;
  if (CurrentLevel == 0) {
    NewFishkaInSteck(6, 0, 0);
    NewFishkaInSteck(13, 0, 0);
    TutorialStep = 1;
  } else if (CurrentLevel == 1) {
    GameState = StateWindow;
    Host.ShowWindow("WHint6");
  } else if (CurrentLevel == 2) {
    TutorialStep = 1;
  }
}

void TGame::CreateGamePlayElemetsEffect(bool in) {
  GuardOperation("Exception error in TZelGameEngine.CreateGamePlayElemetsEffect!", [&] {
    const auto slide = [&](const char* picture, const char* path) {
      TScreenEffectRequest effect;
      effect.Template = "efMove.xml";
      effect.Picture = picture;
      effect.MorphFunction = "FContour";
      effect.PathScript = std::string("Set Linear; Set Timing 1; Path ") + path + "; Ending Stop;";
      effect.Duration = 1000;
      effect.Start = Now();
      Host.StartScreenEffect(effect);
    };
    if (in) {
      slide("Stack.png", "(970,399) (629,399)");
      slide("DropSection.png", "(862,650) (737,550)");
    } else {
      slide("Stack.png", "(629,399) (970,399)");
      slide("DropSection.png", "(737,550) (862,650)");
      Host.DeleteScreenEffects("AccelerateDP", true);
    }
  });
}

bool TGame::AllFragsUnderLayerComplete(int layer) const {
  const TLayer& L = Layers[layer];
  for (size_t other = 0; other < Layers.size(); ++other) {
    const TLayer& M = Layers[other];
    if (static_cast<int>(other) == layer || M.Complete || M.Altitude >= L.Altitude) continue;
    for (int f : L.Frags)
      if (Contains(M.Frags, f)) return false;
  }
  return true;
}

void TGame::CompleteLayer(int i, int offsetRange, int speedRange, bool effects) {
  TLayer& L = Layers[i];
  L.Complete = true;
  L.Active = false;
  GameState = StateLayerFall;
  FallingLayer = i;
  L.FallOffsets.assign(L.PicMap.size(), 0);
  L.FallSpeeds.assign(L.PicMap.size(), 0);
  for (size_t k = 0; k < L.PicMap.size(); ++k) {
    L.FallOffsets[k] = 500 + static_cast<int>(Random.Below(offsetRange));
    L.FallSpeeds[k] = static_cast<int>(Random.Below(speedRange));
  }
  if (effects) {
    CreateLayerSparkleFishEffect(i);
    Host.PlaySound("LayerComplete.ogg");
    Host.DeleteScreenEffects("HelpHint", false);
  }
  for (size_t j = 0; j < Layers.size(); ++j) {
    TLayer& M = Layers[j];
    if (M.Active || M.Complete || M.Altitude <= L.Altitude || !AllFragsUnderLayerComplete(static_cast<int>(j)))
      continue;
    M.Active = true;
    NewActiveLayer = static_cast<int>(j);
    break;
  }
  Host.DrawGameStateBackground();
  FullRedraw();
}

void TGame::CheckLevelComplete() {
  GuardOperation("Exception error in TZelGameEngine.CheckLevelComplete!", [&] {
    for (size_t i = 0; i < Layers.size(); ++i) {
      const TLayer& L = Layers[i];
      if (!L.Active || L.Complete) continue;
      const bool full =
          std::all_of(L.Frags.begin(), L.Frags.end(), [&](int f) { return FragPlaced(static_cast<int>(i), f); });
      if (full) CompleteLayer(static_cast<int>(i), 100, 15, true);
    }
  });
}

void TGame::CreateLayerSparkleFishEffect(int layer) {
  GuardOperation("Exception error in TZelGameEngine.CreateLayerSparkleFishEffect!", [&] {
    const TLayer& L = Layers[layer];
    TIntegers done;
    for (int f : L.Frags) {
      const int p = PlacedIndex(layer, f);
      if (p < 0) continue;
      const int fishka = L.PlacedFishkas[p];
      if (Contains(done, fishka)) continue;
      if (Types[Fishkas[fishka].Type].PartCount > 1) {
        // A four-part piece sparkles once, at its left frag: the one followed by the frag numbered one higher.
        const bool left = p + 1 < static_cast<int>(L.PlacedFrags.size()) - 1 && L.PlacedFrags[p + 1] == f + 1;
        if (!left) continue;
      }
      Append(done, fishka);
      const TFishka& F = Fishkas[fishka];
      TScreenEffectRequest effect;
      effect.Name = "SparkleLayer";
      effect.Template = "efSparkle.xml";
      effect.Picture = FishkaPictureName(fishka);
      const TPoint size = Host.PictureSize(effect.Picture).value_or(TPoint{0, 0});
      effect.Position = {F.X + size.X / 2, F.Y + size.Y / 2 - L.Altitude * AltitudeStep - 5};
      effect.Start = Now() - Random.Below(1000);
      Host.StartScreenEffect(effect);
    }
  });
}

void TGame::TickLayerFallTimer(int64_t now) {
  NowTick = now;
  GuardOperation("Exception error in TZelGameEngine.TickLayerFallTimer!", [&] {
    if (StepClock >= Now()) return;
    StepClock = Now() + 30;
    if (FallingLayer >= 0) {
      TLayer& L = Layers[FallingLayer];
      bool falling = false;
      for (size_t k = 0; k < L.FallOffsets.size(); ++k) {
        if (L.FallOffsets[k] < 1) {
          L.FallOffsets[k] = 0;
          continue;
        }
        falling = true;
        L.FallOffsets[k] -= L.FallSpeeds[k];
        L.FallSpeeds[k] += 1;
        if (L.FallOffsets[k] < 1) {
          L.FallOffsets[k] = 0;
          Host.PlaySound("BlockDown.ogg");
        }
      }
      if (falling) {
        FullRedraw();
        return;
      }
      LandingTime = Now() + 750;
      Host.DeleteScreenEffects("SparkleLayer", false);
      FallingLayer = -1;
      Host.DrawGameStateBackground();
      return;
    }
    if (LandingTime >= Now()) return;
    LandingTime = -1;
    GameState = StatePlay;
    if (CurrentScene == 1) {  // tutorial steps that follow a landing
      if (CurrentLevel == 0 && TutorialStep == 5) TutorialStep = 6;
      if (CurrentLevel == 0 && NewActiveLayer == 2) TutorialStep = 7;
      if (CurrentLevel == 1 && (NewActiveLayer == 1 || NewActiveLayer == 2)) TutorialStep = NewActiveLayer;
      if (CurrentLevel == 2 && TutorialStep == 1) TutorialStep = 2;
    }
    NewActiveLayer = -1;
    NextFishkaTime = Now() + NewFishkaPeriod;
    LastActionTime = Now();
    const bool allComplete = std::all_of(Layers.begin(), Layers.end(), [](const TLayer& L) { return L.Complete; });
    if (allComplete) {
      CompleteLevel();
    } else {
      Host.DrawGameStateBackground();
      FullRedraw();
    }
  });
}

void TGame::DebugCompleteLayer() {
  if (GameState != StatePlay) return;
  for (size_t i = 0; i < Layers.size(); ++i) {
    if (Layers[i].Active && !Layers[i].Complete) {
      CompleteLayer(static_cast<int>(i), 200, 30, false);
      return;
    }
  }
}

void TGame::DebugCompleteLevel() {
  if (GameState == StatePlay) CompleteLevel();
}

void TGame::CompleteLevel() {
  LevelFinished = true;
  ++CurrentLevel;
  ++GlobalCurrentLevel;
  Host.DrawGameStateBackground();
  GameState = StateLevelComplete;
  RevealIndex = -2;
  NextRevealTime = Now() + 3000;
  Host.ShowWindow("WLevelComplete");
  CreateGamePlayElemetsEffect(false);
  Host.SetWidgetProperty("WGame_BGenerateFish", "Visible", "false");
  Host.StopMusic();
  Host.PlaySound("LevelComplete.ogg");
}

void TGame::SceneFinished() {
  GameState = StateSceneFinish;
  Host.MakeSceneBack();
  Steck.clear();
  Host.PlayMusic("vibe-bgm.mo3", 1000, static_cast<int>(Random.Below(24)));
}

void TGame::TickLevelCompleteTimer(int64_t now) {
  NowTick = now;
  GuardOperation("Exception error in TZelGameEngine.TickLevelCompleteTimer!", [&] {
    if (NextRevealTime >= Now()) return;
    const int lastLayer = static_cast<int>(Layers.size()) - 1;
    const bool sceneHasMore = CurrentLevel < static_cast<int>(SceneLevels.size());
    if (++RevealIndex > lastLayer) {
      RevealIndex = -1;
      if (!sceneHasMore) SceneFinished();
    }
    Host.DrawLevelReveal(RevealIndex);
    FullRedraw();
    if (RevealIndex == lastLayer)
      NextRevealTime = Now() + (sceneHasMore ? 3000 : 1000);
    else
      NextRevealTime = Now() + 500;
  });
}

void TGame::TickSceneFinish(int64_t now) {
  NowTick = now;
  GuardOperation("Exception error in TZelGameEngine.TickSceneFinish!", [&] {
    if (StepClock >= Now()) return;
    StepClock = Now() + 30;
    const int width = Host.PictureSize(BackPicture).value_or(TPoint{0, 0}).X;
    BackPictureX += PanDirection * 2;
    if (BackPictureX > width - 791) {
      BackPictureX = width - 791;
      PanDirection = -1;
    }
    if (BackPictureX < 0) {
      BackPictureX = 0;
      PanDirection = 1;
    }
    Host.DrawGameStateBackground();
    FullRedraw();
  });
}

void TGame::RemaleLayerLights(int layer) {
  GuardOperation("Exception error in TZelGameEngine.RemaleLayerLights!", [&] {
    TLayer& L = Layers[layer];
    L.Lights.clear();
    for (int f : L.Frags) {
      if (FragPlaced(layer, f)) continue;
      for (const TNeighbour& n : Tables.Neighbours[f]) {
        const int placed = PlacedIndex(layer, n.Frag);
        if (placed >= 0 && NameHasBorder(Tables.FishkasTypes[L.PlacedTypes[placed]].Name, n.FragBorder))
          L.Lights.push_back({f, n.Border});
      }
    }
  });
}

void TGame::LevelCompleteConfirmed() {
  PrevScore = CurrentScore;
  GameState = StateMap;
}

void TGame::GameOverConfirmed() {
  GameState = StateMap;
  CurrentScore = PrevScore;
  ShowScore();
  Host.SetWidgetProperty("WGame_LLevelCount", "Caption",
                         std::to_string(CurrentScene) + " - " + std::to_string(CurrentLevel + 1));
  Host.DrawGameStateBackground();
}

void TGame::TickGameState(int64_t now) {
  switch (GameState) {
    case StatePlay:
      ResumeGameClock(now);
      TickGamePlayTimer(now);
      break;
    case StateLevelComplete:
      TickLevelCompleteTimer(now);
      break;
    case StateIntro:
      TickIntro(now);
      break;
    case StateLayerFall:
      TickLayerFallTimer(now);
      break;
    case StateSceneFinish:
      TickSceneFinish(now);
      break;
    case StateElementsIn:
      TickIntroEnd(now);
      break;
    default:
      NowTick = now;
      break;
  }
}

}  // namespace bf
