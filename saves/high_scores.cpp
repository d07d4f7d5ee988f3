// high_scores.cpp
#include "saves/high_scores.h"

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "platform/file_system.h"
#include "saves/player_name.h"
#include "storage/stream_codec.h"

namespace bf {

namespace {

// Turns the score file's text into a table of entries and back, and keeps that table in Entries
// for the run. Load hands ReadHighScores to the save file as its check, so the pass that judges
// the bytes also yields the entries. Shown mixes running scores into the same Entries that Enter
// later writes out; their NotStored mark keeps them off the disk. Load has to come before Enter,
// since Enter rewrites the whole file from Entries.
constexpr std::string_view PlainStart = "<High ";

// One entry from a decoded line; false when the line holds none.
bool ReadEntry(std::string_view line, THighScore& entry) {
  constexpr std::string_view nameMark = "name=\"", scoreMark = "score=\"";
  entry.Name = TextBetween(line, nameMark, "\"");
  if (entry.Name.size() > MaxHighScoreNameBytes) return false;
  // The score is looked for behind the name first: a name that ends in "score=" (as a player
  // may call himself) forms the score's mark with its closing quote.
  std::string_view scorePart = line;
  if (const size_t name = line.find(nameMark); name != std::string_view::npos) {
    // For name="score=" score="50" the quote found here ends the name, so the search goes on in
    // the rest and gives 50. Searching the whole line would match inside the name and find no
    // integer.
    const size_t close = line.find('"', name + nameMark.size());
    // Without a score mark behind the name the whole line is searched, so a line with its score
    // before its name still reads.
    if (close != std::string_view::npos && line.find(scoreMark, close + 1) != std::string_view::npos)
      scorePart = line.substr(close + 1);
  }
  // TextBetween gives "" without the closing quote, and "" is no integer.
  try {
    entry.Score = StrToIntStrict(TextBetween(scorePart, scoreMark, "\""));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

THighScoresRead ReadHighScores(std::string_view text) {
  THighScoresRead read;
  for (const std::string& raw : SplitLines(text, true)) {
    // Only entries that were read count towards the limit, so skipped lines use up none of it;
    // lines after the last entry taken are not counted as skipped either.
    if (read.Table.size() >= MaxReadHighScores) break;
    THighScore entry;
    // The length is tested first so that an overlong line is never decoded.
    const bool ok = raw.size() <= MaxHighScoreLineBytes &&
                    ReadEntry(raw.starts_with(PlainStart) ? raw : DecodeLine(raw), entry);
    if (ok)
      read.Table.push_back(std::move(entry));
    else
      ++read.Skipped;
  }
  return read;
}

// Names go in unescaped. That holds because Enter's cleaning drops quotes, and a name read from
// the file ended at its first quote.
std::string HighScoresText(const THighScores& table) {
  std::string text;
  for (const THighScore& entry : table)
    if (!entry.NotStored)
      text += EncodeLine("<High name=\"" + entry.Name + "\" score=\"" + std::to_string(entry.Score) + "\" />") + "\r\n";
  return text;
}

// Relies on the table running from high to low. With scores 90, 70, 70, 50 a new 70 passes three
// entries and lands at position 3; an entry no higher than the last is appended.
size_t InsertHighScore(THighScores& table, THighScore entry) {
  size_t at = 0;
  while (at < table.size() && table[at].Score >= entry.Score) ++at;
  table.insert(table.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  return at;
}

void AddRunningScores(THighScores& table, const TPlayersList& players) {
  constexpr size_t scoreIndex = 3;
  // Ties the bare index to the field, so reordering StateFields stops the build instead of showing
  // another value as the score.
  static_assert(StateFields[scoreIndex] == &TSavedProgress::CurrentScore);
  for (const TPlayer& player : players.Players)
    if (player.State && (*player.State)[scoreIndex].value_or(0) != 0)
      InsertHighScore(table, {player.Name, *(*player.State)[scoreIndex], true});
}

THighScoreTable::THighScoreTable(const std::string& userDir) : ScoresFile(userDir + "HighScores.dat", "high scores") {}

TOpenedSaveFile THighScoreTable::Load() {
  THighScoresRead read;
  // The check may run twice, on the file and then on its backup. Each run replaces `read` whole,
  // so no entries or counts of a damaged file mix with the backup's.
  TOpenedSaveFile opened = ScoresFile.Open([&read](std::string_view bytes) -> std::string {
    read = ReadHighScores(bytes);
    return read.Table.empty() && read.Skipped > 0 ? "no line could be read" : "";
  });
  Entries = opened.Loaded() ? std::move(read.Table) : THighScores{};
  if (opened.Loaded() && read.Skipped > 0)
    WriteLog(ScoresFile.FileName() + ": " + std::to_string(read.Skipped) + " lines could not be read; the file is kept as " +
             ScoresFile.FileName() + ".bak when it is next written");
  return opened;
}

const THighScores& THighScoreTable::Shown(const TPlayersList& players) {
  // Reading the file again drops the running scores added by the previous call, which would
  // otherwise pile up.
  Load();
  AddRunningScores(Entries, players);
  return Entries;
}

size_t THighScoreTable::Enter(std::string_view typedName, int32_t score) {
  std::string name = CleanPlayerName(typedName);
  if (name.empty()) name = "Player";
  // The position counts any running scores that the last Shown left in the table.
  const size_t at = InsertHighScore(Entries, {std::move(name), score, false});
  // The entry is already in the table here, so after a failed write it stays there until the next
  // Load.
  GuardOperation("Exception error in TZelGameEngine.SaveHighScores!", [this] {
    std::string error;
    if (!ScoresFile.Write(HighScoresText(Entries), error)) throw ZelException(error);
  });
  return at;
}

bool THighScoreTable::Clear() {
  Entries.clear();
  if (!platform::FileExists(ScoresFile.Path())) return true;
  std::string error;
  // Moving the file away is enough: opening a missing file does not turn to the backup, so the old
  // scores stay out of the table.
  if (platform::RenameFile(ScoresFile.Path(), ScoresFile.Path() + ".bak", error)) return true;
  WriteLog(ScoresFile.FileName() + " could not be cleared (" + error + ")");
  return false;
}

}  // namespace bf
