// scene_finish.cpp: the end of a scene: the effects of every finished level of the scene play
// together over the panning scene.
#include <algorithm>

#include "base/log.h"
#include "base/zel_exception.h"
#include "game/game.h"
#include "game/level_file.h"
#include "game/scene_levels.h"

namespace bf {

namespace {

// The scene's effects run inside the scene window, under the frame's top bar.
constexpr TRect SceneFinishClip{5, 30, 795, 596};

}  // namespace

void TGame::AddSceneEffects() {
  GuardOperation("Exception error in TZelGameEngine.MakeSceneBack!", [&] {
    // What a level's reader read before a fault still plays.
    ForEachFinishedLevel(*this, Assets, [&](const std::string& name, TLevelFile& level) {
      for (TLevelFileEffect& entry : level.Effects) {
        if (entry.IsSound || std::ranges::find(Level.LevelEffectNames, entry.Effect.Name) != Level.LevelEffectNames.end())
          continue;
        try {  // one broken effect costs only itself
          entry.Effect.Start = Now();
          entry.Effect.Clip = SceneFinishClip;
          for (const std::string& picture : Effects.CreateLevelEffect(entry.Effect))
            if (std::ranges::find(Level.LevelPictures, picture) == Level.LevelPictures.end())
              Level.LevelPictures.push_back(picture);
          Level.LevelEffectNames.push_back(entry.Effect.Name);
        } catch (const std::exception& e) {
          WriteLog(e.what());
          ZelException logged("Error in LevelEffects tag in " + name);  // creating it writes the log line
        }
      }
    });
  });
}

}  // namespace bf
