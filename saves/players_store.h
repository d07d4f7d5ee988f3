// players_store.h: the players of this computer for one run: the players file read once at
// start-up, the operations of the player windows on it, each written back at once, and the
// current player's saved progress. The windows' handlers call these and draw the results.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saves/players_file.h"
#include "saves/save_file.h"

namespace bf {

enum class TNameResult {
  Done,       // stored and written
  Unchanged,  // a rename to the name the player has
  Empty,      // nothing left of the typed name once cleaned
  Taken,      // another player has that name (compared exactly)
  NoPlayer,   // a rename with no current player
};

class TPlayersStore {
 public:
  explicit TPlayersStore(const std::string& userDir);

  // Start-up: reads the players file. Missing, or damaged with no good backup: there is no
  // document and the name must be asked.
  TOpenedSaveFile Open();

  bool HasDocument() const { return Document.has_value(); }
  // The document; an empty list when there is none.
  const TPlayersList& List() const;
  // The current player: CurrentPlayer, or the first player when it lies beyond the players;
  // -1 when there is none (no document, -1, no players).
  int CurrentIndex() const;
  std::string CurrentName() const;
  // The rows of the players grid: every named player in file order. CurrentIndex is the row to
  // select while every player has a name.
  std::vector<std::string> GridNames() const;

  // The name asked on a first start: an unknown name becomes a new player (the first of a new
  // document when there is none), a known one is chosen; either way the player is current.
  TNameResult EnterName(std::string_view typed);
  // A new player, who becomes current; Taken leaves everything as it was.
  TNameResult Create(std::string_view typed);
  // The first player of exactly that name becomes current. An unknown name changes nothing and
  // gives false.
  bool Choose(std::string_view name);
  // Renames the current player.
  TNameResult Rename(std::string_view typed);
  // Removes the first player of that name; the first player left becomes current (none when no
  // player is left). False when no player has that name.
  bool Delete(std::string_view name);

  // The change-player window: the player current when it opened is chosen again on Cancel (a
  // rename of that player carries over; when he was deleted, Cancel changes nothing).
  void BeginChange() { NameAtOpen = CurrentName(); }
  void CancelChange() { Choose(NameAtOpen); }
  const std::string& NameAtChangeStart() const { return NameAtOpen; }

  // Gives `progress` the current player's saved values: each value his CurrentState holds (the
  // mode 2 when it has none), or a new game's scene, level and scores when he has no
  // CurrentState. False when there is no current player: the name must be asked.
  bool Resume(TSavedProgress& progress) const;
  // Stores `progress` as the CurrentState of the current player (of every player of his name)
  // and writes. False when there is no document or no current name.
  bool SaveProgress(const TSavedProgress& progress);

  const TSaveFile& File() const { return PlayersFile; }

 private:
  int IndexOf(std::string_view name) const;
  // Appends a player (making the document when there is none) and makes him current.
  void AddCurrent(std::string name);
  // Writes the document; a failure raises ZelException with the operation's message.
  void Write(const std::string& operation);

  TSaveFile PlayersFile;
  std::optional<TPlayersList> Document;
  std::string NameAtOpen;
};

}  // namespace bf
