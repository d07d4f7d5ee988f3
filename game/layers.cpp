// layers.cpp: starting a level, layer activation and completion, the falling picture, the
// level-complete reveal, the scene pan and the guide lines.
#include <algorithm>

#include "base/helpers.h"
#include "base/zel_exception.h"
#include "game/demo.h"
#include "game/game.h"

namespace bf {

// Loads level `index` of the scene and enters StateIntro, from where TickGameState carries it
// through the scroll, the sliding panels, play, layer falls and the reveal. The old picture
// position is saved first because loading may replace BackPictureX, and it becomes the start of
// the scroll. An index outside SceneLevels is refused without loading; after a refusal or failed
// load this method changes neither game state, caption nor CurrentLevel.
bool TGame::StartLevel(int index) {
  return GuardOperation("Exception error in TZelGameEngine.StartLevel!", [&] {
    Interface.HideGameHints();
    Interface.SetWidgetProperty("WGame_BGenerateFish", "Visible", "false");
    // The intro scrolls from where the last level stood.
    const int scrollFrom = Level.BackPictureX;
    const bool loaded = index >= 0 && index < static_cast<int>(SceneLevels.size()) && LoadLevelFromXML(SceneLevels[index]);
    Level.Intro.ScrollX = scrollFrom;
    if (!loaded) return false;
    Interface.SetWidgetProperty("WGame_LLevelCount", "Caption",
                           std::to_string(Progress.CurrentScene) + " - " + std::to_string(index + 1));
    SetGameState(StateIntro);
    Screen.Request(TScreenRequest::SceneBack());
    RequestBackground();
    Progress.CurrentLevel = index;
    return true;
  });
}

// Scrolls towards the level's picture position, then starts the panels' slide. A scroll that
// begins at or beyond its target goes straight to the slide.
void TGame::TickIntro(int64_t now) {
  NowTick = now;
  if (Level.Intro.ScrollX < Level.BackPictureX) {
    if (Level.StepClock < Now()) {
      Level.Intro.ScrollX += 8;
      FullRedraw();
    }
    return;
  }
  SetGameState(StatePlay);
  Level.LastActionTime = Now();
  // Requested between the two state changes, so it is made in StatePlay although the pass ends in
  // StateElementsIn.
  RequestBackground();
  // Steps of 8 can overshoot: from 0 to a target of 100 the scroll reaches 104, and this puts it
  // back to 100.
  Level.Intro.ScrollX = Level.BackPictureX;
  SetGameState(StateElementsIn);
  CreateGamePlayElemetsEffect(true);
  // The slide lasts 1000 ms, so play opens just before it ends.
  Level.Intro.EndTime = Now() + 990;
}

void TGame::TickIntroEnd(int64_t now) {
  NowTick = now;
  if (Level.Intro.EndTime >= Now()) return;
  SetGameState(StatePlay);
  Interface.SetWidgetProperty("WGame_BGenerateFish", "Visible", "true");
  FullRedraw();
  if (Progress.CurrentScene != 1) return;
  if (Progress.CurrentLevel == 0) {
    NewFishkaInSteck(6, 0, 0);
    NewFishkaInSteck(13, 0, 0);
    Level.TutorialStep = 1;
  } else if (Progress.CurrentLevel == 1) {
    // TickGameState runs no play timer in StateWindow, so play waits while the hint window is up.
    SetGameState(StateWindow);
    Interface.ShowWindow("WHint6");
  } else if (Progress.CurrentLevel == 2) {
    Level.TutorialStep = 1;
    DoNexttutorialStep();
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
      Effects.StartScreenEffect(effect);
    };
    if (in) {
      slide("Stack.png", "(970,399) (629,399)");
      slide("DropSection.png", "(862,650) (737,550)");
    } else {
      slide("Stack.png", "(629,399) (970,399)");
      slide("DropSection.png", "(737,550) (862,650)");
      Effects.DeleteScreenEffects("AccelerateDP", true);
    }
  });
}

// Tells whether the ground below a layer is finished: no incomplete lower layer may share a frag
// with it. For a layer at altitude 2 on frags 5 and 6, an incomplete layer at altitude 1 holding
// frag 6 blocks it, while one holding only frag 7 does not. Layers at equal altitude do not block
// each other.
bool TGame::AllFragsUnderLayerComplete(int layer) const {
  const TLayer& L = Level.Layers[layer];
  for (size_t other = 0; other < Level.Layers.size(); ++other) {
    const TLayer& M = Level.Layers[other];
    if (static_cast<int>(other) == layer || M.Complete || M.Altitude >= L.Altitude) continue;
    for (int f : L.Frags)
      if (Contains(M.Frags, f)) return false;
  }
  return true;
}

void TGame::CompleteLayer(int i, int offsetRange, int speedRange, bool effects) {
  TLayer& L = Level.Layers[i];
  // Set before the search below, where AllFragsUnderLayerComplete would otherwise still count this
  // layer as unfinished ground.
  L.Complete = true;
  L.Active = false;
  SetGameState(StateLayerFall);
  Level.Fall.Layer = i;
  L.FallOffsets.assign(L.PicMap.size(), 0);
  L.FallSpeeds.assign(L.PicMap.size(), 0);
  for (size_t k = 0; k < L.PicMap.size(); ++k) {
    // Each picture piece draws its own height, from 500 up, and its own starting speed, so the
    // pieces land at different moments.
    L.FallOffsets[k] = 500 + static_cast<int>(Rng().Below(offsetRange));
    L.FallSpeeds[k] = static_cast<int>(Rng().Below(speedRange));
  }
  Level.Bonuses.clear();
  if (effects) {
    CreateLayerSparkleFishEffect(i);
    Audio.PlaySound("LayerComplete.ogg");
    Effects.DeleteScreenEffects("HelpHint", false);
  }
  // Activates at most one layer: the first in list order that lies higher and has no unfinished
  // ground. NewActiveLayer keeps its index until the landing, where the tutorial reads it.
  for (size_t j = 0; j < Level.Layers.size(); ++j) {
    TLayer& M = Level.Layers[j];
    if (M.Active || M.Complete || M.Altitude <= L.Altitude || !AllFragsUnderLayerComplete(static_cast<int>(j)))
      continue;
    M.Active = true;
    Level.Fall.NewActiveLayer = static_cast<int>(j);
    break;
  }
  RequestBackground();
  FullRedraw();
}

void TGame::CheckLevelComplete() {
  GuardOperation("Exception error in TZelGameEngine.CheckLevelComplete!", [&] {
    for (size_t i = 0; i < Level.Layers.size(); ++i) {
      const TLayer& L = Level.Layers[i];
      if (!L.Active || L.Complete) continue;
      const bool full =
          std::all_of(L.Frags.begin(), L.Frags.end(), [&](int f) { return FragPlaced(static_cast<int>(i), f); });
      if (full) CompleteLayer(static_cast<int>(i), 100, 15, true);
    }
  });
}

void TGame::CreateLayerSparkleFishEffect(int layer) {
  GuardOperation("Exception error in TZelGameEngine.CreateLayerSparkleFishEffect!", [&] {
    const TLayer& L = Level.Layers[layer];
    TIntegers done;
    for (int f : L.Frags) {
      const int p = PlacedIndex(layer, f);
      if (p < 0) continue;
      const int fishka = L.PlacedFishkas[p];
      if (Contains(done, fishka)) continue;
      if (Tables.Types[Level.Fishkas[fishka].Type].PartCount > 1) {
        // A four-part piece sparkles once, at its left frag: the one followed by the frag numbered one higher.
        const bool left = p + 1 < static_cast<int>(L.PlacedFrags.size()) - 1 && L.PlacedFrags[p + 1] == f + 1;
        if (!left) continue;
      }
      // Recorded only after the left-frag test, so a piece first met at another of its frags can
      // still sparkle when its left frag comes up.
      Append(done, fishka);
      const TFishka& F = Level.Fishkas[fishka];
      TScreenEffectRequest effect;
      effect.Name = "SparkleLayer";
      effect.Template = "efSparkle.xml";
      effect.Picture = FishkaPictureName(fishka);
      const TPoint size = PictureFacts.Size(effect.Picture).value_or(TPoint{0, 0});
      // The piece's centre, raised by the layer's altitude and 5 more: a 40 x 30 picture at
      // (100,200) in a layer of altitude 0 sparkles at (120,210). An unknown picture counts as 0 x
      // 0.
      effect.Position = {F.X + size.X / 2, F.Y + size.Y / 2 - L.Altitude * AltitudeStep - 5};
      // A random start in the past puts the sparkles out of step with each other.
      effect.Start = Now() - Rng().Below(1000);
      Effects.StartScreenEffect(effect);
    }
  });
}

// Works in three stages, at most one step in 30 ms: the pieces fall while Fall.Layer is set, a
// pause runs until LandingTime, then play resumes or the level ends.
void TGame::TickLayerFallTimer(int64_t now) {
  NowTick = now;
  GuardOperation("Exception error in TZelGameEngine.TickLayerFallTimer!", [&] {
    if (Level.StepClock >= Now()) return;
    Level.StepClock = Now() + 30;
    if (Level.Fall.Layer >= 0) {
      TLayer& L = Level.Layers[Level.Fall.Layer];
      bool falling = false;
      for (size_t k = 0; k < L.FallOffsets.size(); ++k) {
        if (L.FallOffsets[k] < 1) {
          L.FallOffsets[k] = 0;
          continue;
        }
        // Also set on the step that lands the last piece, so that step is still redrawn; the next
        // one finds nothing falling and ends the stage.
        falling = true;
        // The speed grows by 1 a step: a piece at 500 with speed 0 has 4 left after 32 steps and
        // lands on the 33rd, about a second in all.
        L.FallOffsets[k] -= L.FallSpeeds[k];
        L.FallSpeeds[k] += 1;
        if (L.FallOffsets[k] < 1) {
          L.FallOffsets[k] = 0;
          Audio.PlaySound("BlockDown.ogg");
        }
      }
      if (falling) {
        FullRedraw();
        return;
      }
      Level.Fall.LandingTime = Now() + 750;
      Effects.DeleteScreenEffects("SparkleLayer", false);
      Level.Fall.Layer = -1;
      RequestBackground();
      return;
    }
    if (Level.Fall.LandingTime >= Now()) return;
    Level.Fall.LandingTime = -1;
    SetGameState(StatePlay);
    // Must run before NewActiveLayer is reset below. In level 0 the second test overrides the
    // first, so a landing that activates layer 2 moves step 5 to 7, not 6. The next step is shown
    // only when the number changed.
    if (Progress.CurrentScene == 1) {  // tutorial steps that follow a landing
      const int step = Level.TutorialStep;
      if (Progress.CurrentLevel == 0 && Level.TutorialStep == 5) Level.TutorialStep = 6;
      if (Progress.CurrentLevel == 0 && Level.Fall.NewActiveLayer == 2) Level.TutorialStep = 7;
      if (Progress.CurrentLevel == 1 && (Level.Fall.NewActiveLayer == 1 || Level.Fall.NewActiveLayer == 2)) Level.TutorialStep = Level.Fall.NewActiveLayer;
      if (Progress.CurrentLevel == 2 && Level.TutorialStep == 1) Level.TutorialStep = 2;
      if (Level.TutorialStep != step) DoNexttutorialStep();
    }
    Level.Fall.NewActiveLayer = -1;
    // Both clocks restart from the landing, so the time spent falling counts neither towards the
    // next piece nor as idleness.
    Level.NextFishkaTime = Now() + Level.NewFishkaPeriod;
    Level.LastActionTime = Now();
    // Tested only after the landing, so the last layer's fall plays out before the level ends.
    const bool allComplete = std::all_of(Level.Layers.begin(), Level.Layers.end(), [](const TLayer& L) { return L.Complete; });
    if (allComplete) {
      CompleteLevel();
    } else {
      RequestBackground();
      FullRedraw();
    }
  });
}

// Finishes one layer a call, without sparkles or sound and with wider random ranges; the fall then
// runs as in normal play.
void TGame::DebugCompleteLayer() {
  if (State != StatePlay) return;
  for (size_t i = 0; i < Level.Layers.size(); ++i) {
    if (Level.Layers[i].Active && !Level.Layers[i].Complete) {
      CompleteLayer(static_cast<int>(i), 200, 30, false);
      return;
    }
  }
}

void TGame::DebugCompleteLevel() {
  if (State == StatePlay) CompleteLevel();
}

void TGame::CompleteLevel() {
  Level.LevelFinished = true;
  Level.CatMind = -1;
  Level.CatMindTime = -1;
  Level.CatHighlight = false;
  // Advanced before the reveal, which compares it with the number of levels: after the last of 5
  // levels it is 5, and the scene has no more.
  ++Progress.CurrentLevel;
  ++Progress.GlobalCurrentLevel;
  RequestBackground();
  SetGameState(StateLevelComplete);
  // The reveal timer increments before use, so -2 makes its first picture -1, with no layers
  // shown.
  Level.Reveal.Index = -2;
  Level.Reveal.NextTime = Now() + 3000;
  Interface.ShowWindow("WLevelComplete");
  CreateGamePlayElemetsEffect(false);
  Interface.SetWidgetProperty("WGame_BGenerateFish", "Visible", "false");
  Audio.StopMusic();
  Audio.PlaySound("LevelComplete.ogg");
}

// Entering StateSceneFinish hands later passes to TickSceneFinish, so the reveal does not come
// round again.
void TGame::SceneFinished() {
  SetGameState(StateSceneFinish);
  AddSceneEffects();
  Screen.Request(TScreenRequest::SceneBack());
  Level.Steck.Slots.clear();
  Audio.PlayMusic("vibe-bgm.mo3", 1000, static_cast<int>(Rng().Below(24)));
}

void TGame::TickLevelCompleteTimer(int64_t now) {
  NowTick = now;
  GuardOperation("Exception error in TZelGameEngine.TickLevelCompleteTimer!", [&] {
    if (Level.Reveal.NextTime >= Now()) return;
    const int lastLayer = static_cast<int>(Level.Layers.size()) - 1;
    const bool sceneHasMore = Progress.CurrentLevel < static_cast<int>(SceneLevels.size());
    // With three layers the index runs -1, 0, 1, 2 and wraps to -1, repeating while the scene has
    // more levels. After a scene's last level the wrap finishes the scene instead.
    if (++Level.Reveal.Index > lastLayer) {
      Level.Reveal.Index = -1;
      if (!sceneHasMore) SceneFinished();
    }
    // State is read after SceneFinished may have changed it, so the request carries the new state.
    Screen.Request(TScreenRequest::LevelReveal(State, Level.Reveal.Index));
    FullRedraw();
    if (Level.Reveal.Index == lastLayer)
      Level.Reveal.NextTime = Now() + (sceneHasMore ? 3000 : 1000);
    else
      Level.Reveal.NextTime = Now() + 500;
  });
}

void TGame::TickSceneFinish(int64_t now) {
  NowTick = now;
  GuardOperation("Exception error in TZelGameEngine.TickSceneFinish!", [&] {
    if (Level.StepClock >= Now()) return;
    Level.StepClock = Now() + 30;
    const int width = PictureFacts.Size(Level.BackPicture).value_or(TPoint{0, 0}).X;
    Level.BackPictureX += Level.Pan.Direction * 2;
    // The right end is tested before the left, so a picture narrower than 791, or of unknown size,
    // is pushed below 0 and then held at 0. For a width of 1000 the pan turns at 209.
    if (Level.BackPictureX > width - 791) {
      Level.BackPictureX = width - 791;
      Level.Pan.Direction = -1;
    }
    if (Level.BackPictureX < 0) {
      Level.BackPictureX = 0;
      Level.Pan.Direction = 1;
    }
    RequestBackground();
    FullRedraw();
  });
}

// Rebuilds the guide lines from nothing: for each empty frag, one for every placed neighbour whose
// type name has the border facing it. The line is stored with the empty frag and that frag's own
// border.
void TGame::RemaleLayerLights(int layer) {
  GuardOperation("Exception error in TZelGameEngine.RemaleLayerLights!", [&] {
    TLayer& L = Level.Layers[layer];
    L.Lights.clear();
    for (int f : L.Frags) {
      if (FragPlaced(layer, f)) continue;
      for (const TNeighbour& n : Tables.Board.Neighbours[f]) {
        const int placed = PlacedIndex(layer, n.Frag);
        if (placed >= 0 && NameHasBorder(Tables.Board.FishkasTypes[L.PlacedTypes[placed]].Name, n.FragBorder))
          L.Lights.push_back({f, n.Border});
      }
    }
  });
}

void TGame::LevelCompleteConfirmed() {
  Progress.PrevScore = Progress.CurrentScore;
  SetGameState(StateMap);
}

// Points won since the last confirmed level are lost: with 300 kept and 450 reached, the score
// returns to 300. CurrentLevel did not advance, so the caption names the same level again.
void TGame::GameOverConfirmed() {
  SetGameState(StateMap);
  Progress.CurrentScore = Progress.PrevScore;
  ShowScore();
  Interface.SetWidgetProperty("WGame_LLevelCount", "Caption",
                         std::to_string(Progress.CurrentScene) + " - " + std::to_string(Progress.CurrentLevel + 1));
  RequestBackground();
}

// Runs one pass. The state is read once for the switch, so a timer that changes it hands over to
// the next timer on the following pass.
void TGame::TickGameState(int64_t now) {
  TickCat(now);
  switch (State) {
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
    case StateMap:
      TickCatThinkTimer(now);
      break;
    default:
      // States without a timer still need the clock moved on, as the timers otherwise set NowTick
      // themselves.
      NowTick = now;
      break;
  }
  // A demo's inputs of this pass meet the timers as the recorded ones did: after them.
  if (DemoFeed) PlayDemoEvents();
  // Gets the state left by the timers and the demo's inputs, not the one the pass began with.
  if (DemoRecorder) DemoRecorder->OnPass(State, now);
}

}  // namespace bf
