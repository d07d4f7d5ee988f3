// high_scores.h: the table of best results: its file (one line-rotated High tag a line), the
// order of entries, and the table shown with the running scores of players in mid-game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "saves/players_file.h"
#include "saves/save_file.h"

namespace bf {

struct THighScore {
  std::string Name;
  int32_t Score = 0;
  bool NotStored = false;  // a player's running score, shown but never written
  bool operator==(const THighScore&) const = default;
};
using THighScores = std::vector<THighScore>;

// At most this many entries are read from a file (more may be in it, and stay in its backup).
inline constexpr size_t MaxReadHighScores = 21;
// Longer lines, and names of more bytes, are skipped when reading.
inline constexpr size_t MaxHighScoreLineBytes = 1024;
inline constexpr size_t MaxHighScoreNameBytes = 512;

struct THighScoresRead {
  THighScores Table;
  int Skipped = 0;  // lines that could not be read
};

// Reads the entries of a file's text in order, up to MaxReadHighScores. A line is taken as it
// stands when it already reads `<High `, and is decoded otherwise. The name is the text between
// name=" and the next quote ("" when missing); the score is the integer of score="...", looked
// for behind the name and then in the whole line; a line without score="<integer>" with its
// closing quote is skipped.
THighScoresRead ReadHighScores(std::string_view text);
// The stored entries as the file's text, in table order.
std::string HighScoresText(const THighScores& table);
// Puts the entry before the first entry with a lower score (so an equal score stays behind the
// older one) and returns its position.
size_t InsertHighScore(THighScores& table, THighScore entry);
// The running scores of the players in mid-game (a CurrentScore that is not 0) as entries not
// to be stored, put into `table` in order.
void AddRunningScores(THighScores& table, const TPlayersList& players);

// The table of one run over HighScores.dat in the user directory.
class THighScoreTable {
 public:
  explicit THighScoreTable(const std::string& userDir);

  // Reads the file into the table. Missing: an empty table. Unreadable lines are counted in one
  // log line and survive in the backup at the next write; a file of which no line reads is
  // damaged and replaced by its backup when that reads.
  TOpenedSaveFile Load();
  const THighScores& Table() const { return Entries; }

  // The table as the high-score window shows it: the file read again, with the running scores
  // of `players` among the entries.
  const THighScores& Shown(const TPlayersList& players);

  // A finished game: the name cleaned ("Player" when nothing is left), the entry stored and the
  // file written; the entry's position. A failed write raises ZelException.
  size_t Enter(std::string_view typedName, int32_t score);

  // Empties the table; the file becomes the backup (so a clear can be undone by hand) and the
  // next start shows an empty table. False when the file could not be moved.
  bool Clear();
  // The shutdown: the table is dropped.
  void Forget() { Entries.clear(); }

  const TSaveFile& File() const { return ScoresFile; }

 private:
  TSaveFile ScoresFile;
  THighScores Entries;
};

}  // namespace bf
