// The builder's level checks: a good tutorial level passes, and levels made wrong on purpose stop
// with a message that names the level and the frag.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "tools/forge/forge_build.h"
#include "tools/forge/level_check.h"
#include "tools/forge/level_source.h"
#include "tools/forge/level_xml.h"

namespace {

// The first tutorial figure: two empty frags that need exactly types 6 and 13.
const std::string Tutorial = R"(Name T.xml
NewFishkaPeriod 15000
BackPicture Back01.jpg 0
CatPoint 640 240
Weights 0:6 1:3 3:3 12:2 13:1 14:1 134:1
BonusWeights 1 0 0 0
Layer 0 -1 -1
|  0
| 0
|0 0
| 0
|0
Piece 1 -1 3
Piece -1 1 12
Piece 1 1 3
Piece -1 3 1
EndLayer
Layer 1 -1 0
| 5
|5 5
| 5
EndLayer
Layer 2 0 0
|4
| 4
|4
EndLayer
)";

// Parses, packs and checks a level as the forge does; returns the message, "" when it passes.
std::string CheckMessage(const std::string& text, int scene = 1, int index = 0, int backWidth = 791,
                         const forge::TLevelProver& prover = nullptr, forge::TLevelDifficulty* report = nullptr) {
  const forge::TBoard board;
  forge::TContentPack pack;
  forge::AddTablesAndPieces(pack, board);
  try {
    const forge::TLevel level = forge::ParseLevelSource(text, "T.lvl", board);
    pack.AddText(level.Name, forge::LevelXml(level));
    forge::TRulesBench bench(pack);
    const forge::TLevelDifficulty d = forge::CheckLevel(level, board, bench, scene, index, backWidth, prover);
    if (report) *report = d;
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(LevelCheck, TheTutorialFigurePasses) {
  EXPECT_EQ(CheckMessage(Tutorial), "");
  EXPECT_EQ(CheckMessage(Tutorial, 2, 0), "");  // outside the tutorial the same figure is plain
}

TEST(LevelCheck, BrokenLevelsNameTheLevelAndTheFrag) {
  struct TCase {
    const char* What;
    std::string Text;
    std::string Message;
  };
  const TCase cases[] = {
      {"a piece that leads off the layer", Replaced(Tutorial, "Piece -1 3 1", "Piece -1 3 13"),
       "T.xml: layer 0, frag 154 (cell -1,3): the piece in place does not fit its neighbours"},
      {"a lesson piece that fits in a turned position", Replaced(Tutorial, "Piece -1 3 1", "Piece -1 3 0"),
       "T.xml: layer 0, frag 141 (cell 0,2): tutorial type 13 must fit here exactly as given"},
      {"a layer that cannot be covered", Replaced(Tutorial, "Weights 0:6 1:3 3:3 12:2 13:1 14:1 134:1", "Weights 0:6 1:3 3:3 12:2 13:1 14:1"),
       "T.xml: layer 0, frag 141 (cell 0,2): the layer cannot be covered"},
      {"a block in the air", Replaced(Tutorial, "Layer 2 0 0\n|4", "Layer 2 0 0\n|4 4"),
       "(cell 2,0): stands on no frag of a layer one step lower"},
      {"two layers of one altitude over one layer", Replaced(Tutorial, "Layer 2 0 0", "Layer 1 0 0"),
       "T.xml: layer 2 can never become active"},
      {"a figure under the cat", Replaced(Tutorial, "CatPoint 640 240", "CatPoint 420 240"), "overlaps the cat"},
      {"a figure under the stack", Replaced(Tutorial, "Layer 1 -1 0", "Layer 0 6 12\n|0\nEndLayer\nLayer 1 -1 0"),
       "overlaps the stack"},
      {"a countdown period the bar cannot divide", Replaced(Tutorial, "NewFishkaPeriod 15000", "NewFishkaPeriod 6"),
       "T.xml: NewFishkaPeriod must be at least 7 ms"},
      {"a bonus sign far from the fifth hint", Replaced(Tutorial, "Layer 2 0 0\n|4\n| 4\n|4", "Layer 2 -1 0\n| 4\n|4\n| 4"),
       "(cell -1,1): the tutorial's bonus sign must lie near (409,228)"},
      {"a tutorial without bonuses", Replaced(Tutorial, "BonusWeights 1 0 0 0", "BonusWeights 0 0 0 0"), "needs a positive BonusWeights"},
      {"a cell between frags", Replaced(Tutorial, "|  0\n", "| 0\n"), "T.lvl:8: cell (0, -1) is between frags"},
      {"an unknown piece type", Replaced(Tutorial, "Piece 1 -1 3", "Piece 1 -1 31"), "T.lvl:13: unknown simple type '31'"},
  };
  for (const TCase& c : cases) {
    const std::string message = CheckMessage(c.Text);
    EXPECT_NE(message.find(c.Message), std::string::npos) << c.What << ": " << message;
  }
}

TEST(LevelCheck, ActivationFollowsTheGamesRule) {
  const forge::TBoard board;
  const forge::TLevel level = forge::ParseLevelSource(Tutorial, "T.lvl", board);
  EXPECT_EQ(forge::ActivationOrder(level), (std::vector<int>{0, 1, 2}));
}

// The last figure of the game, as shipped: it passes, and copies broken in the two ways a
// generated figure could go wrong are refused.
TEST(LevelCheck, TheLastLevelPassesAndBrokenCopiesAreRefused) {
  const std::string real = platform::ReadFileText(std::string(BF_CONTENT_DIR) + "/levels/L12_05.lvl").value_or("");
  ASSERT_FALSE(real.empty());
  const int backWidth = 4 * 560 + 791;
  EXPECT_EQ(CheckMessage(real, 12, 4, backWidth), "");

  // A second layer of altitude 1 on the first one: completing layer 0 activates only one of them.
  const size_t from = real.find("Layer 1 "), to = real.find("EndLayer", from);
  ASSERT_NE(to, std::string::npos);
  const std::string twin = real + "\n" + real.substr(from, to - from) + "EndLayer\n";
  EXPECT_NE(CheckMessage(twin, 12, 4, backWidth).find("can never become active"), std::string::npos);

  // Only crossings: no plate at the figure's edge can take one, since its lines would lead off.
  const size_t weights = real.find("Weights "), end = real.find('\n', weights);
  const std::string crossings = real.substr(0, weights) + "Weights 1234:1 Q01:1" + real.substr(end);
  EXPECT_NE(CheckMessage(crossings, 12, 4, backWidth).find("the layer cannot be covered"), std::string::npos);
}

TEST(LevelCheck, TheReportCountsWhatALevelAsksAndTheProverCanRefuse) {
  forge::TLevelDifficulty report;
  int proven = 0;
  const forge::TLevelProver wins = [&](const forge::TLevel& level, forge::TRulesBench& bench, forge::TLevelDifficulty& d) {
    ++proven;
    EXPECT_EQ(level.Name, "T.xml");
    EXPECT_EQ(bench.Layers().size(), 3u);  // handed over freshly loaded
    d.Moves = 12;
  };
  EXPECT_EQ(CheckMessage(Tutorial, 1, 0, 791, wins, &report), "");
  EXPECT_EQ(proven, 1);
  EXPECT_EQ(report.Plates, 13);
  EXPECT_EQ(report.Layers, 3);
  EXPECT_EQ(report.MaxAltitude, 2);
  EXPECT_EQ(report.PiecesInPlace, 4);
  EXPECT_EQ(report.PiecesNeeded, 9);
  EXPECT_EQ(report.Moves, 12);
  const std::string line = forge::DifficultyReport({report});
  EXPECT_NE(line.find("T.xml"), std::string::npos);
  EXPECT_NE(line.find("    12     -         -"), std::string::npos) << line;

  const forge::TLevelProver loses = [](const forge::TLevel& level, forge::TRulesBench&, forge::TLevelDifficulty&) {
    throw forge::TLevelError(level.Name + ": lost from seed 3");
  };
  EXPECT_EQ(CheckMessage(Tutorial, 1, 0, 791, loses), "T.xml: lost from seed 3");
}

}  // namespace
