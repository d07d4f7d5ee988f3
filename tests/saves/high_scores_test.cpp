// The high-score table: reading its file, the order of entries, a finished game entered, the
// running scores shown but never stored, and clearing.
#include "saves/high_scores.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "base/text_lines.h"
#include "storage/stream_codec.h"
#include "tests/saves/saves_fixture.h"

namespace {

// Checks the high-score table from its text form up to the file on disk. Line and ThirtyLines
// build coded file contents, ReadHighScores and InsertHighScore are tested on plain values, and
// THighScoreTable is then run in a scratch user directory, where the score file and its .bak are
// compared after each step. A write moves the former contents to the backup, so the tests read
// both files.
std::string Line(const std::string& name, int score) {
  return bf::EncodeLine("<High name=\"" + name + "\" score=\"" + std::to_string(score) + "\" />") + "\r\n";
}

// Thirty lines, P0 with 3000 down to P29 with 2971 (the names appended: GCC 12 at -O3 warns of an
// overlapping copy in "literal" + std::to_string(n)).
std::string ThirtyLines() {
  std::string text;
  for (int i = 0; i < 30; ++i) text += Line(std::string("P").append(std::to_string(i)), 3000 - i);
  return text;
}

// The line ends lie outside the coded text, so the file is split first and each line decoded on
// its own.
std::vector<std::string> DecodedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : bf::SplitLines(text, true)) lines.push_back(bf::DecodeLine(line));
  return lines;
}

struct TReadCase {
  const char* What;
  std::string Text;
  size_t Entries;
  // Counts lines that could not be read; good lines beyond the table's limit don't count, so
  // thirty lines give 21 entries and 0 skipped.
  int Skipped;
};

TEST(HighScores, ReadingTable) {
  const std::string thirty = ThirtyLines();
  const std::string ann = Line("Ann", 1200), bob = Line("Bob", 900);
  // The digits look complete, but without the closing quote the score may have been longer, so the
  // line is skipped, not read as 1234.
  const std::string cut = bf::EncodeLine("<High name=\"Cid\" score=\"1234");
  const TReadCase cases[] = {
      {"30 lines", thirty, 21, 0},
      {"a score that is no number", ann + bf::EncodeLine("<High name=\"X\" score=\"x\" />") + "\r\n" + bob, 2, 1},
      {"a line cut before the closing quote", ann + cut, 1, 1},
      {"no name", bf::EncodeLine("<High score=\"5\" />"), 1, 0},
      {"empty", "", 0, 0},
      {"LF line ends", bf::EncodeLine("<High name=\"Ann\" score=\"1200\" />") + "\n" + bob, 2, 0},
      {"plain lines", "<High name=\"Ann\" score=\"1200\" />\r\n" + bob, 2, 0},
      {"a line too long", ann + Line(std::string(1100, 'n'), 5), 1, 1},
  };
  for (const TReadCase& c : cases) {
    const bf::THighScoresRead read = bf::ReadHighScores(c.Text);
    EXPECT_EQ(read.Table.size(), c.Entries) << c.What;
    EXPECT_EQ(read.Skipped, c.Skipped) << c.What;
  }
  // The third member marks a running game's score; entries read from a file have it false.
  EXPECT_EQ(bf::ReadHighScores(ann + bob).Table, (bf::THighScores{{"Ann", 1200, false}, {"Bob", 900, false}}));
  // A name may end in the score's mark; the order of the attributes does not matter.
  EXPECT_EQ(bf::ReadHighScores(Line("my score=", 70) + "<High score=\"80\" name=\"Eve\" />").Table,
            (bf::THighScores{{"my score=", 70, false}, {"Eve", 80, false}}));
}

TEST(HighScores, EqualScoresKeepTheOlderEntryFirst) {
  bf::THighScores table;
  EXPECT_EQ(bf::InsertHighScore(table, {"Ann", 500, false}), 0u);
  EXPECT_EQ(bf::InsertHighScore(table, {"Bob", 700, false}), 0u);
  // Cid ties with Ann at 500 and goes behind her: Bob 0, Ann 1, Cid 2. The result is the index the
  // new entry received.
  EXPECT_EQ(bf::InsertHighScore(table, {"Cid", 500, false}), 2u);
  EXPECT_EQ(bf::InsertHighScore(table, {"Dan", 100, false}), 3u);
  std::vector<std::string> names;
  for (const auto& entry : table) names.push_back(entry.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Ann", "Cid", "Dan"}));
}

TEST(HighScores, AFinishedGameIsStoredAsOneLine) {
  bftest::TSavesDir dir;
  bf::THighScoreTable scores(dir.UserDir());
  // An absent file is reported as its own state, and the table can still be entered into
  // afterwards.
  EXPECT_EQ(scores.Load().State, bf::TSaveFileState::Missing);
  EXPECT_EQ(scores.Enter("Zoe", 4200), 0u);
  EXPECT_EQ(dir.Read("HighScores.dat"), Line("Zoe", 4200));
  // A name of blanks only is stored as "Player", so no entry is left nameless.
  EXPECT_EQ(scores.Enter("  ", 10), 1u);
  EXPECT_EQ(DecodedLines(dir.Read("HighScores.dat")).back(), "<High name=\"Player\" score=\"10\" />");
}

TEST(HighScores, AFileOfThirtyLinesGivesTwentyTwoAfterTheNextGameAndKeepsTheRestInTheBackup) {
  bftest::TSavesDir dir;
  const std::string thirty = ThirtyLines();
  dir.Write("HighScores.dat", thirty);
  bf::THighScoreTable scores(dir.UserDir());
  scores.Load();
  // Loading keeps P0 to P20, the lowest with 2980, so Ann's 1200 goes in last as entry 22. The
  // nine dropped lines now survive only in the backup.
  scores.Enter("Ann", 1200);
  const std::vector<std::string> lines = DecodedLines(dir.Read("HighScores.dat"));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines.back(), "<High name=\"Ann\" score=\"1200\" />");
  EXPECT_EQ(dir.Read("HighScores.dat.bak"), thirty);
}

TEST(HighScores, UnreadableLinesAreLoggedAndKeptInTheBackup) {
  bftest::TSavesDir dir;
  const std::string text = Line("Ann", 1200) + bf::EncodeLine("<High name=\"X\" score=\"x\" />") + "\r\n";
  dir.Write("HighScores.dat", text);
  bf::THighScoreTable scores(dir.UserDir());
  // The capture has to exist before Load, which is where the message is logged.
  bf::TLogCapture log;
  scores.Load();
  EXPECT_TRUE(log.Contains("HighScores.dat: 1 lines could not be read; the file is kept as HighScores.dat.bak when it is next written"));
  scores.Enter("Bob", 50);
  // The backup is the old file byte for byte, with the unreadable line that the rewritten file no
  // longer has.
  EXPECT_EQ(dir.Read("HighScores.dat.bak"), text);
}

TEST(HighScores, RunningScoresAreShownButNeverStored) {
  bftest::TSavesDir dir;
  dir.Write("HighScores.dat", Line("Ann", 2000) + Line("Bob", 900));
  // Only Cid has a score to show, 1200. Dan's running game stands at 0 and Eve has no stored game,
  // so neither gets a row.
  const bf::TPlayersList players{0, {{"Cid", bf::StoredState({2, 1, 5, 1200, 1000, 2})},
                                     {"Dan", bf::StoredState({1, 0, 0, 0, 0, 2})},
                                     {"Eve", std::nullopt}}};
  bf::THighScoreTable scores(dir.UserDir());
  // Load is not called first, so Shown has to bring in the file's entries itself. It returns a
  // reference, which is why the result is compared before Enter changes the table.
  const bf::THighScores& shown = scores.Shown(players);
  EXPECT_EQ(shown, (bf::THighScores{{"Ann", 2000, false}, {"Cid", 1200, true}, {"Bob", 900, false}}));
  scores.Enter("Fay", 1500);
  // Fay's game rewrites the file while Cid's running score is on show, and Cid must not appear in
  // it.
  EXPECT_EQ(DecodedLines(dir.Read("HighScores.dat")),
            (std::vector<std::string>{"<High name=\"Ann\" score=\"2000\" />", "<High name=\"Fay\" score=\"1500\" />",
                                      "<High name=\"Bob\" score=\"900\" />"}));
}

TEST(HighScores, ClearingMovesTheFileToTheBackupAndTheNextStartShowsNone) {
  bftest::TSavesDir dir;
  const std::string text = Line("Ann", 1200) + Line("Bob", 900);
  dir.Write("HighScores.dat", text);
  bf::THighScoreTable scores(dir.UserDir());
  scores.Load();
  EXPECT_TRUE(scores.Clear());
  EXPECT_TRUE(scores.Table().empty());
  EXPECT_FALSE(dir.Has("HighScores.dat"));
  EXPECT_EQ(dir.Read("HighScores.dat.bak"), text);
  // A fresh table reports Missing although the backup exists: the backup is never read in place of
  // a cleared file.
  bf::THighScoreTable next(dir.UserDir());
  EXPECT_EQ(next.Load().State, bf::TSaveFileState::Missing);
  EXPECT_TRUE(next.Table().empty());
}

}  // namespace
