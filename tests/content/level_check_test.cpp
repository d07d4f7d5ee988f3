// The builder's level checks: a good tutorial level passes, and levels made wrong on purpose stop
// with a message that names the level and the frag.
#include <gtest/gtest.h>

#include <string>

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
std::string CheckMessage(const std::string& text, int scene = 1, int index = 0) {
  const forge::TBoard board;
  forge::TContentPack pack;
  forge::AddTablesAndPieces(pack, board);
  try {
    const forge::TLevel level = forge::ParseLevelSource(text, "T.lvl", board);
    pack.AddText(level.Name, forge::LevelXml(level));
    forge::TRulesBench bench(pack);
    forge::CheckLevel(level, board, bench, scene, index, 791);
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

}  // namespace
