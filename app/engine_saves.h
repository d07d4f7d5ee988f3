// engine_saves.h: the players and the high-score table of the run as the engine owns them: read
// at start-up, the current player's progress carried between his save and the rules, saved when a
// finished level is confirmed. The player and high-score windows work on Players() and
// HighScores().
#pragma once

#include <string>

#include "game/game.h"
#include "saves/high_scores.h"
#include "saves/players_store.h"

namespace bf {

TSavedProgress SavedProgress(const TGameProgress& progress);
void ApplySavedProgress(const TSavedProgress& saved, TGameProgress& progress);

class TEngineSaves {
 public:
  explicit TEngineSaves(const std::string& userDir) : PlayersStore(userDir), Scores(userDir) {}

  // Start-up: the table, then the players; the current player's progress goes to the rules.
  void LoadHighScores() { Scores.Load(); }
  void LoadPlayers(TGame& game);
  // Saves the game's progress for the current player whenever a finished level is confirmed
  // (the game goes from level complete, or from the finished scene's pan, to the map).
  void SaveAtLevelEnds(TGame& game);
  // Loads the current player's progress into the rules; false when there is none and the name
  // must be asked.
  bool ResumePlayer(TGameProgress& progress) const;
  void SaveProgress(const TGameProgress& progress);
  // Shutdown: the table is dropped; the files were written as things happened.
  void Shutdown() { Scores.Forget(); }

  // True after the start-up found no player: the first window asks the name.
  bool NameWanted() const { return AskName; }
  TPlayersStore& Players() { return PlayersStore; }
  THighScoreTable& HighScores() { return Scores; }

 private:
  TPlayersStore PlayersStore;
  THighScoreTable Scores;
  bool AskName = false;
};

}  // namespace bf
