// players_file.h: the players file's contents as values, and their one reader and writer. The
// file is an XML document (a PlayersListXML of Player elements, each with an optional
// CurrentState), written as CR LF text and coded with the save-file key; plain text is read too.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

// A player's place in the game, as the engine keeps it while he plays.
struct TSavedProgress {
  int32_t CurrentScene = 1;  // from 1
  int32_t CurrentLevel = 0;  // within the scene, from 0
  int32_t GlobalCurrentLevel = 0;
  int32_t CurrentScore = 0;
  int32_t PrevScore = 0;  // the score when the current level started
  int32_t GameMode = 2;   // 2 normal, 1 no-lose
};

// The six values of a CurrentState, in the order they are written; the index of each tag.
inline constexpr std::array<const char*, 6> StateTags = {"CurrentScene", "CurrentLevel", "GlobalCurrentLevel",
                                                         "CurrentScore", "PrevScore",    "GameMode"};
inline constexpr std::array<int32_t TSavedProgress::*, 6> StateFields = {
    &TSavedProgress::CurrentScene, &TSavedProgress::CurrentLevel, &TSavedProgress::GlobalCurrentLevel,
    &TSavedProgress::CurrentScore, &TSavedProgress::PrevScore,    &TSavedProgress::GameMode};
inline constexpr int32_t LastScene = 12;

// A CurrentState as the file holds it: a value whose tag is missing is empty.
using TStoredState = std::array<std::optional<int32_t>, StateTags.size()>;
TStoredState StoredState(const TSavedProgress& progress);

struct TPlayer {
  std::string Name;  // UTF-8; a Player without a Name attribute reads as ""
  std::optional<TStoredState> State;
  bool operator==(const TPlayer&) const = default;
};

struct TPlayersList {
  // The index of the current player among Players, or -1 for none.
  int32_t CurrentPlayer = 0;
  std::vector<TPlayer> Players;
  bool operator==(const TPlayersList&) const = default;
};

struct TPlayersRead {
  std::string Damage;  // empty when the bytes are a players file; else why not
  TPlayersList List;
};

// Reads a players file, coded or plain. Damaged: no tags, a first tag that is not
// PlayersListXML, or a text cut short (the root not closed). Values are brought into range:
// CurrentPlayer below -1 becomes 0, the scene 1 to LastScene, levels from 0, a mode other than 1
// or 2 becomes 2.
TPlayersRead ReadPlayersFile(std::string_view bytes);

// The document as plain text, and as the coded bytes of the file.
std::string PlayersText(const TPlayersList& list);
std::string PlayersFileBytes(const TPlayersList& list);

}  // namespace bf
