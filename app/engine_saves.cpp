// engine_saves.cpp
#include "app/engine_saves.h"

#include "base/log.h"

namespace bf {

// Moves six progress values between the running game and the player store. Start-up opens the
// store and resumes a player into the game; afterwards a state observer writes progress back at
// level ends.
TSavedProgress SavedProgress(const TGameProgress& progress) {
  // Values are matched by position, so this order must follow TSavedProgress.
  return {progress.CurrentScene, progress.CurrentLevel, progress.GlobalCurrentLevel,
          progress.CurrentScore, progress.PrevScore,    progress.GameMode};
}

void ApplySavedProgress(const TSavedProgress& saved, TGameProgress& progress) {
  progress.CurrentScene = saved.CurrentScene;
  progress.CurrentLevel = saved.CurrentLevel;
  progress.GlobalCurrentLevel = saved.GlobalCurrentLevel;
  progress.CurrentScore = saved.CurrentScore;
  progress.PrevScore = saved.PrevScore;
  progress.GameMode = saved.GameMode;
}

void TEngineSaves::LoadPlayers(TGame& game) {
  PlayersStore.Open();
  AskName = !ResumePlayer(game.Progress);
  if (AskName) WriteLog("No player yet: the name is asked");
}

bool TEngineSaves::ResumePlayer(TGameProgress& progress) const {
  // Resume works on a copy, so a false result leaves the game's progress untouched.
  TSavedProgress saved = SavedProgress(progress);
  if (!PlayersStore.Resume(saved)) return false;
  ApplySavedProgress(saved, progress);
  return true;
}

void TEngineSaves::SaveProgress(const TGameProgress& progress) { PlayersStore.SaveProgress(SavedProgress(progress)); }

void TEngineSaves::SaveAtLevelEnds(TGame& game) {
  // The observer holds this object and the game by address; both must outlive it.
  game.ObserveGameState([this, &game](int from, int to) {
    // A demo's level is not the player's.
    if (game.DemoFeed) return;
    // A level that fails to start goes from StateIntro to StateMap and saves nothing.
    if ((from == StateLevelComplete || from == StateSceneFinish) && to == StateMap) SaveProgress(game.Progress);
  });
}

}  // namespace bf
