// The players file's reader and writer: the text written, and which bytes read as a players file.
#include "saves/players_file.h"

#include <gtest/gtest.h>

#include "storage/stream_codec.h"
#include "tests/saves/saves_fixture.h"

namespace {

// Checks the players file in both directions: a list is written as exact text and as coded bytes,
// and bytes are read back as a list or a reason for damage. TwoPlayers and TwoPlayersList are the
// same document as text and as values, so a change to one needs the same change to the other. The
// reader accepts coded and plain text, reports a cut document as damaged, and corrects odd values
// instead of rejecting them.
const std::string TwoPlayers =
    "<PlayersListXML CurrentPlayer=\"1\">\r\n"
    "\t<Player Name=\"Ann\" />\r\n"
    "\t<Player Name=\"Bob\">\r\n"
    "\t\t<CurrentState>\r\n"
    "\t\t\t<CurrentScene>3</CurrentScene>\r\n"
    "\t\t\t<CurrentLevel>2</CurrentLevel>\r\n"
    "\t\t\t<GlobalCurrentLevel>12</GlobalCurrentLevel>\r\n"
    "\t\t\t<CurrentScore>18450</CurrentScore>\r\n"
    "\t\t\t<PrevScore>17200</PrevScore>\r\n"
    "\t\t\t<GameMode>2</GameMode>\r\n"
    "\t\t</CurrentState>\r\n"
    "\t</Player>\r\n"
    "</PlayersListXML>\r\n";

bf::TPlayersList TwoPlayersList() {
  return {1, {{"Ann", std::nullopt}, {"Bob", bf::StoredState({3, 2, 12, 18450, 17200, 2})}}};
}

TEST(PlayersFile, WritesTheDocumentAsCodedCrLfText) {
  EXPECT_EQ(bf::PlayersText(TwoPlayersList()), TwoPlayers);
  EXPECT_EQ(bf::PlayersFileBytes(TwoPlayersList()), bftest::Coded(TwoPlayers));
  // A list without players is written as one self-closing root, which the reader must accept as a
  // good file.
  EXPECT_EQ(bf::PlayersText({0, {}}), "<PlayersListXML CurrentPlayer=\"0\" />\r\n");
}

std::string Lf(std::string text) {
  std::erase(text, '\r');
  return text;
}

struct TReadCase {
  const char* What;
  std::string Bytes;
  const char* Damage;  // "" for a good file, "any" for any reason
};

TEST(PlayersFile, ReadingTable) {
  const std::string coded = bftest::Coded(TwoPlayers);
  bf::TMemoryStream plainSource(TwoPlayers), wrongKey;
  // Codes the good document with a different key, so the bytes are of the right length but decode
  // to something else.
  bf::CodeStream(plainSource, wrongKey, "another!");
  // Cuts have to be noticed wherever they fall. The first 60 characters end right after Ann's
  // line, and the last 19 are the closing root tag with its CR LF, so both texts break off between
  // whole lines.
  const TReadCase cases[] = {
      {"coded", coded, ""},
      {"plain CR LF", TwoPlayers, ""},
      {"plain LF", Lf(TwoPlayers), ""},
      {"empty root", "<PlayersListXML CurrentPlayer=\"0\" />", ""},
      {"empty", "", "no tags"},
      {"no markup", "just words", "no tags"},
      {"wrong key", wrongKey.Text(), "any"},  // garbage: whatever the reader makes of it
      {"other root", "<Players CurrentPlayer=\"0\" />\r\n", "not a players list"},
      {"coded, cut in a block", coded.substr(0, 61), "cut short"},
      {"coded, cut at a block's end", coded.substr(0, 96), "cut short"},
      {"plain, cut after a player", TwoPlayers.substr(0, 60), "cut short"},
      {"plain, last line gone", TwoPlayers.substr(0, TwoPlayers.size() - 19), "cut short"},
  };
  for (const TReadCase& c : cases) {
    const bf::TPlayersRead read = bf::ReadPlayersFile(c.Bytes);
    if (std::string(c.Damage) == "any") {
      EXPECT_NE(read.Damage, "") << c.What;
    } else {
      EXPECT_EQ(read.Damage, c.Damage) << c.What;
    }
    // The empty root reads without damage but holds no players, so it can't be compared with the
    // two-player list.
    if (read.Damage.empty() && std::string(c.What) != "empty root") {
      EXPECT_EQ(read.List, TwoPlayersList()) << c.What;
    }
  }
}

struct TValueCase {
  const char* Root;
  const char* State;
  int32_t CurrentPlayer;
  // A member without a value means the element was absent from the file, which differs from a
  // stored 0.
  bf::TStoredState Stored;
};

TEST(PlayersFile, ValuesAreBroughtIntoRange) {
  // Scene 99 becomes 12 and scene 0 becomes 1, mode 7 becomes 2 and level -3 becomes 0, while a
  // score of -40 stays. A current player of -1 is kept, -7 or text gives 0, and 5 is kept although
  // there is only one player.
  const TValueCase cases[] = {
      {"<PlayersListXML>", "", 0, {}},
      {"<PlayersListXML CurrentPlayer=\"-1\">", "", -1, {}},
      {"<PlayersListXML CurrentPlayer=\"-7\">", "", 0, {}},
      {"<PlayersListXML CurrentPlayer=\"x\">", "<CurrentScene>99</CurrentScene><GameMode>7</GameMode>", 0,
       {12, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2}},
      {"<PlayersListXML CurrentPlayer=\"5\">", "<CurrentScene>0</CurrentScene><CurrentLevel>-3</CurrentLevel><CurrentScore>-40</CurrentScore>",
       5, {1, 0, std::nullopt, -40, std::nullopt, std::nullopt}},
  };
  for (const TValueCase& c : cases) {
    const std::string state = *c.State ? std::string("<CurrentState>") + c.State + "</CurrentState>" : "";
    const bf::TPlayersRead read =
        bf::ReadPlayersFile(std::string(c.Root) + "<Player Name=\"Ann\">" + state + "</Player></PlayersListXML>");
    ASSERT_EQ(read.Damage, "") << c.Root;
    EXPECT_EQ(read.List.CurrentPlayer, c.CurrentPlayer) << c.Root;
    ASSERT_EQ(read.List.Players.size(), 1u);
    // Without a CurrentState element the player has no state at all; value_or lets that compare
    // equal to an empty one.
    EXPECT_EQ(read.List.Players[0].State.value_or(bf::TStoredState{}), c.Stored) << c.Root << c.State;
  }
}

TEST(PlayersFile, NamesInEveryAlphabetRoundTrip) {
  const bf::TPlayersList list{2, {{"Jürgen Größe", std::nullopt}, {"Hélène Cœur", std::nullopt}, {"Анастасия", std::nullopt}}};
  // Goes through the coded bytes, not the plain text, so names with multi-byte letters must
  // survive coding as well as markup.
  const bf::TPlayersRead read = bf::ReadPlayersFile(bf::PlayersFileBytes(list));
  EXPECT_EQ(read.Damage, "");
  EXPECT_EQ(read.List, list);
}

}  // namespace
