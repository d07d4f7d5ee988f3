// The players of a run: the first start, creating, choosing, renaming and deleting players, and
// their progress saved and resumed, each checked against the file written.
#include "saves/players_store.h"

#include <gtest/gtest.h>

#include "base/zel_exception.h"
#include "platform/file_system.h"
#include "tests/saves/saves_fixture.h"

namespace {

using bf::TNameResult;

// Takes a players store through first start, loading, editing, cancelling, saving and a failed
// write, and checks the results in memory and on disk. gtest builds the fixture anew for each
// test, and Store starts unopened, so a test that uses it calls Open first. Reopened builds a
// second store on the same directory, so what it reports has come from the file and not from
// Store's memory. FileText decodes the stored bytes, while WritePlain puts uncoded text in the
// file, which the store must read as well.
class PlayersStore : public ::testing::Test {
 protected:
  // A store of the directory as a new run would open it.
  bf::TPlayersStore Reopened() {
    bf::TPlayersStore store(Dir.UserDir());
    store.Open();
    return store;
  }
  std::string FileText() const { return bftest::Coded(Dir.Read("players.dat")); }
  void WritePlain(const std::string& text) const { Dir.Write("players.dat", text); }

  bftest::TSavesDir Dir;
  // Must stay below Dir: members are initialised in declaration order, and the path passed here
  // comes from Dir.
  bf::TPlayersStore Store{Dir.UserDir()};
};

TEST_F(PlayersStore, FirstStartAsksTheNameAndWritesTheFirstPlayer) {
  EXPECT_EQ(Store.Open().State, bf::TSaveFileState::Missing);
  bf::TSavedProgress progress;
  EXPECT_FALSE(Store.Resume(progress));
  // A name of blanks alone counts as empty and writes nothing, so the file still does not exist on
  // the next line.
  EXPECT_EQ(Store.EnterName(" "), TNameResult::Empty);
  EXPECT_FALSE(Dir.Has("players.dat"));
  EXPECT_EQ(Store.EnterName("Ann"), TNameResult::Done);
  // A player who has saved no progress is written without a CurrentState element.
  EXPECT_EQ(FileText(), "<PlayersListXML CurrentPlayer=\"0\">\r\n\t<Player Name=\"Ann\" />\r\n</PlayersListXML>\r\n");
  EXPECT_EQ(Reopened().CurrentName(), "Ann");
}

// One file text and what opening and resuming it must give. Progress is compared even when Resume
// returns false; such rows expect the starting values untouched.
struct TLoadCase {
  const char* What;
  std::string Text;
  const char* Name;  // "" when the name is asked
  bf::TSavedProgress Progress;
};

TEST_F(PlayersStore, LoadingTable) {
  // What the engine held before; values a file does not set stay.
  const bf::TSavedProgress before{4, 3, 30, 900, 800, 1};
  const std::string ann = "<Player Name=\"Ann\" />";
  const std::string bob =
      "<Player Name=\"Bob\"><CurrentState><CurrentScene>3</CurrentScene><CurrentLevel>2</CurrentLevel>"
      "<GlobalCurrentLevel>12</GlobalCurrentLevel><CurrentScore>18450</CurrentScore><PrevScore>17200</PrevScore>"
      "</CurrentState></Player>";
  const auto file = [](const std::string& root, const std::string& players) { return root + players + "</PlayersListXML>"; };
  // Index -1 asks for a name although players exist; index 2 with two players falls back to the
  // first, as does a missing index. A player without CurrentState starts at scene 1, level 0 and
  // zero scores, while global level 30 and mode 1 stay from `before`. A state without a mode sets
  // mode 2, even though `before` held 1.
  const TLoadCase cases[] = {
      {"CurrentPlayer -1", file("<PlayersListXML CurrentPlayer=\"-1\">", ann + bob), "", before},
      {"CurrentPlayer beyond", file("<PlayersListXML CurrentPlayer=\"2\">", ann + bob), "Ann", {1, 0, 30, 0, 0, 1}},
      {"no CurrentPlayer", file("<PlayersListXML>", bob + ann), "Bob", {3, 2, 12, 18450, 17200, 2}},
      {"zero players", "<PlayersListXML CurrentPlayer=\"0\" />", "", before},
      {"no CurrentState", file("<PlayersListXML CurrentPlayer=\"0\">", ann), "Ann", {1, 0, 30, 0, 0, 1}},
      {"state without mode", file("<PlayersListXML CurrentPlayer=\"1\">", ann + bob), "Bob", {3, 2, 12, 18450, 17200, 2}},
      {"damaged", "garbage", "", before},
  };
  for (const TLoadCase& c : cases) {
    WritePlain(c.Text);
    bf::TPlayersStore store = Reopened();
    // Copied afresh for each row, so values loaded by one row cannot pass for values kept by the
    // next.
    bf::TSavedProgress progress = before;
    // Resume must succeed exactly in the rows that expect a current player.
    EXPECT_EQ(store.Resume(progress), *c.Name != 0) << c.What;
    EXPECT_EQ(store.CurrentName(), c.Name) << c.What;
    EXPECT_EQ(std::tie(progress.CurrentScene, progress.CurrentLevel, progress.GlobalCurrentLevel, progress.CurrentScore,
                       progress.PrevScore, progress.GameMode),
              std::tie(c.Progress.CurrentScene, c.Progress.CurrentLevel, c.Progress.GlobalCurrentLevel,
                       c.Progress.CurrentScore, c.Progress.PrevScore, c.Progress.GameMode))
        << c.What;
  }
}

TEST_F(PlayersStore, CreateChooseRenameDelete) {
  Store.Open();
  ASSERT_EQ(Store.EnterName("Ann"), TNameResult::Done);
  EXPECT_EQ(Store.Create("Bob"), TNameResult::Done);
  EXPECT_EQ(Store.CurrentName(), "Bob");
  // Names compare exactly: "ann" is another player; a name in use leaves the file as it was.
  const std::string bytes = Dir.Read("players.dat");
  EXPECT_EQ(Store.Create("Ann"), TNameResult::Taken);
  // Outer blanks are trimmed before the comparison, so this is Ann again. In the next call every
  // character is dropped from the name, which leaves it empty.
  EXPECT_EQ(Store.Create(" Ann "), TNameResult::Taken);
  EXPECT_EQ(Store.Create("\"<>"), TNameResult::Empty);
  EXPECT_EQ(Dir.Read("players.dat"), bytes);
  EXPECT_EQ(Store.Create("ann"), TNameResult::Done);

  EXPECT_TRUE(Store.Choose("Ann"));
  // A failed choice leaves the current player alone: Ann is still current in the reopened store.
  EXPECT_FALSE(Store.Choose("Nobody"));
  EXPECT_EQ(Reopened().CurrentName(), "Ann");

  // Rename acts on the current player, Ann since the Choose above. Her own name gives Unchanged,
  // not Taken.
  EXPECT_EQ(Store.Rename("Ann"), TNameResult::Unchanged);
  EXPECT_EQ(Store.Rename("Bob"), TNameResult::Taken);
  EXPECT_EQ(Store.Rename("Anna"), TNameResult::Done);
  // A renamed player keeps her place in the list: Anna stands where Ann stood, ahead of the later
  // players.
  EXPECT_EQ(Reopened().GridNames(), (std::vector<std::string>{"Anna", "Bob", "ann"}));

  // The first player left becomes current.
  EXPECT_TRUE(Store.Delete("Anna"));
  EXPECT_FALSE(Store.Delete("Anna"));
  EXPECT_EQ(Store.CurrentName(), "Bob");
  EXPECT_EQ(Reopened().GridNames(), (std::vector<std::string>{"Bob", "ann"}));
}

TEST_F(PlayersStore, TheNameAskedWhilePlayersExistAddsOrChooses) {
  WritePlain("<PlayersListXML CurrentPlayer=\"-1\"><Player Name=\"Ann\" /><Player Name=\"Bob\" /></PlayersListXML>");
  Store.Open();
  EXPECT_EQ(Store.EnterName("Cid"), TNameResult::Done);
  EXPECT_EQ(Reopened().GridNames(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  // Unlike Create, which answers Taken, EnterName with a name in use chooses that player, so the
  // count below stays at three.
  EXPECT_EQ(Store.EnterName("Bob"), TNameResult::Done);
  bf::TPlayersStore again = Reopened();
  EXPECT_EQ(again.GridNames().size(), 3u);
  EXPECT_EQ(again.CurrentName(), "Bob");
}

TEST_F(PlayersStore, CancelAfterDeletingThePlayerOfTheWindowKeepsTheOthers) {
  Store.Open();
  Store.EnterName("Ann");
  Store.Create("Bob");
  // Bob is current here because Create makes the new player current, so he is the one a cancel
  // would return to.
  Store.BeginChange();
  ASSERT_TRUE(Store.Delete("Bob"));
  EXPECT_EQ(Store.CurrentName(), "Ann");  // greeted is who is current, not who was deleted
  // Bob no longer exists, so cancelling neither brings him back nor changes the current player.
  Store.CancelChange();
  bf::TPlayersStore again = Reopened();
  EXPECT_EQ(again.GridNames(), (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(again.CurrentName(), "Ann");
}

TEST_F(PlayersStore, CancelChoosesThePlayerOfTheWindowUnderHisNewName) {
  Store.Open();
  Store.EnterName("Ann");
  Store.Create("Bob");
  Store.BeginChange();
  ASSERT_EQ(Store.Rename("Robert"), TNameResult::Done);
  ASSERT_TRUE(Store.Choose("Ann"));
  // Cancel returns to the player who was current at BeginChange, even though his name has changed
  // since. It undoes the choice of Ann but not the rename.
  Store.CancelChange();
  EXPECT_EQ(Reopened().CurrentName(), "Robert");
}

TEST_F(PlayersStore, DeletingTheLastPlayerLeavesAStartableFile) {
  Store.Open();
  Store.EnterName("Ann");
  ASSERT_TRUE(Store.Delete("Ann"));
  // The empty list is written with index 0, not -1; with no players to point at, it still leads to
  // the name being asked.
  EXPECT_EQ(FileText(), "<PlayersListXML CurrentPlayer=\"0\" />\r\n");
  bf::TPlayersStore again = Reopened();
  EXPECT_TRUE(again.HasDocument());
  bf::TSavedProgress progress;
  EXPECT_FALSE(again.Resume(progress));
  // With no current player there is nowhere to store progress, and the call reports that by
  // returning false, not by throwing.
  EXPECT_FALSE(again.SaveProgress(progress));
  EXPECT_EQ(again.EnterName("Bob"), TNameResult::Done);
  EXPECT_EQ(Reopened().CurrentName(), "Bob");
}

TEST_F(PlayersStore, ProgressRoundTripsForEachPlayer) {
  Store.Open();
  Store.EnterName("Ann");
  const bf::TSavedProgress annAt{5, 2, 19, 26300, 24100, 1};
  ASSERT_TRUE(Store.SaveProgress(annAt));
  Store.Create("Bob");
  // All six values differ from Ann's, so progress stored under the wrong player would show in the
  // comparison below.
  Store.SaveProgress({2, 0, 4, 300, 300, 2});
  Store.Choose("Ann");
  bf::TSavedProgress progress;
  ASSERT_TRUE(Reopened().Resume(progress));
  EXPECT_EQ(std::tie(progress.CurrentScene, progress.CurrentLevel, progress.GlobalCurrentLevel, progress.CurrentScore,
                     progress.PrevScore, progress.GameMode),
            std::tie(annAt.CurrentScene, annAt.CurrentLevel, annAt.GlobalCurrentLevel, annAt.CurrentScore,
                     annAt.PrevScore, annAt.GameMode));
}

TEST_F(PlayersStore, NamesOfEveryAlphabetAndTypedQuotesSurvive) {
  Store.Open();
  // Each new name is added to the players already there. The last one loses its quote, angle
  // brackets, ampersand and semicolon, and is kept as "Zoe the best".
  for (const char* name : {"Jürgen Größe", "Hélène Cœur", "Анна Иванова", "Zo\"e <the> &best;"})
    ASSERT_EQ(Store.EnterName(name), TNameResult::Done) << name;
  bf::TPlayersStore again = Reopened();
  EXPECT_EQ(again.GridNames(),
            (std::vector<std::string>{"Jürgen Größe", "Hélène Cœur", "Анна Иванова", "Zoe the best"}));
}

TEST_F(PlayersStore, AFailedWriteRaisesTheOperationsMessage) {
  Store.Open();
  Store.EnterName("Ann");
  // A directory in the file's place cannot be replaced by a file.
  platform::RemoveFile(Dir.Path("players.dat"));
  // Creating the nested path makes players.dat itself a directory that is not empty.
  platform::CreateDirectories(Dir.Path("players.dat/x"));
  try {
    Store.SaveProgress({});
    FAIL() << "no error";
  } catch (const bf::ZelException& e) {
    EXPECT_STREQ(e.what(), "Exception error in TZelGameEngine.SavePlayerState!");
  }
}

}  // namespace
