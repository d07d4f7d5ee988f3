// Level files, piece-type files and game parameters: what is read, the defaults, and the faults
// that stop a level or a type.
#include <gtest/gtest.h>

#include "base/log.h"
#include "base/zel_exception.h"
#include "storage/stream_codec.h"
#include "tests/game/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using bftest::TGameFixture;

// Besides one sample of each section, the text holds entries the loader has to cope with: a weight
// for an unknown type name, an effect without y, two pieces on frag 4, a tab between frag numbers
// and a layer element with an arbitrary name.
const char* const FullLevel =
    "<Tidewalk_Level NewFishkaPeriod=\"5000ms\" PlayMusic=\"level.mo3\">\r\n"
    "  <BackPicture x=\"120\">Back1.jpg</BackPicture>\r\n"
    "  <CatPoint x=\"600\" y=\"300\"/>\r\n"
    "  <PictureMap><Picture dx=\"3\">Pic0.png</Picture><Picture dy=\"-4\">Pic0.png</Picture></PictureMap>\r\n"
    "  <FishkaWeights><Fish Name=\"Star\" Weight=\"3\"/><Fish Name=\"12\" Weight=\"2\"/>"
    "<Fish Name=\"Nothing\" Weight=\"9\"/></FishkaWeights>\r\n"
    "  <Probabilities><FishkaWithBonus>0.25</FishkaWithBonus><ColorWeights Yellow=\"2\"/>"
    "<BonusWeights Sun=\"4\"/></Probabilities>\r\n"
    "  <LevelEffects><Effect Name=\"Fog\" Filename=\"efFog.xml\" x=\"10\" y=\"20\"/>"
    "<Effect Name=\"Broken\" Filename=\"efFog.xml\" x=\"10\"/>"
    "<SoundEffect Name=\"Sea.ogg\" Period=\"6000\"/></LevelEffects>\r\n"
    "  <Layers>\r\n"
    "    <Layer><Frags>0 4\t1</Frags><Fishkas><Fishka frag=\"4\" type=\"5\"/><Fishka frag=\"4\" type=\"6\"/></Fishkas>"
    "<PictureMap><Pic frag=\"0\" type=\"1\"/></PictureMap></Layer>\r\n"
    "    <AnyName Altitude=\"1\" BlockPicture=\"Block.png\"><Frags>4</Frags></AnyName>\r\n"
    "  </Layers>\r\n"
    "</Tidewalk_Level>\r\n";

// The load has two halves, as in the engine: LoadLevelFromXML reads the file, and FinishLevelLoad
// then loads the pictures it asked for. The checks on loaded pictures need both.
TEST(LevelLoader, ReadsEverySection) {
  TGameFixture f;
  f.Host.AddMember("Level.xml", FullLevel);
  f.Game->NowTick = 1000;
  bf::TLogCapture log;
  ASSERT_TRUE(f.Game->LoadLevelFromXML("Level.xml"));
  f.FinishLevelLoad({});
  bf::TGame& g = *f.Game;
  EXPECT_EQ(g.Level.NewFishkaPeriod, 5000);
  // NowTick 1000 plus the period of 5000; the "ms" suffix in the file does no harm.
  EXPECT_EQ(g.Level.NextFishkaTime, 6000);
  // The document gives no such time, so this is the loader's default.
  EXPECT_EQ(g.Level.DropSectionRegeneration, 3000);
  EXPECT_EQ(g.Level.BackPicture, "Back1.jpg");
  EXPECT_EQ(g.Level.BackPictureX, 120);
  EXPECT_EQ(g.Level.CatPoint, (bf::TPoint{600, 300}));
  EXPECT_EQ(bf::InclusiveRect(g.Level.CatRectA), (bf::TRect{430, 250, 530, 400}));  // kept half-open
  ASSERT_EQ(g.Level.Pictures.size(), 2u);
  EXPECT_EQ(g.Level.Pictures[1].Dy, -4);
  const int typeCount = static_cast<int>(g.Tables.Types.size());
  // Weights are kept at ten times the file's number, so 3 becomes 30. The star's weight stands
  // just behind those of the named types, at index typeCount.
  EXPECT_EQ(g.Level.Weights[typeCount], 30);
  EXPECT_EQ(g.Level.Weights[f.Type("12")], 20);
  int total = 0;
  for (int w : g.Level.Weights) total += w;
  EXPECT_EQ(total, 50);  // "Nothing" names no type
  EXPECT_DOUBLE_EQ(g.Level.FishkaWithBonus, 0.25);
  // Yellow is index 1. The first colour keeps its default weight of 1 although the section names
  // another, while bonus weights that are not named stay 0.
  EXPECT_EQ(g.Level.ColorWeights, (bf::TIntegers{1, 2, 0}));
  EXPECT_EQ(g.Level.BonusWeights, (bf::TIntegers{0, 4, 0, 0}));
  EXPECT_TRUE(f.Host.Called("level effect Fog efFog.xml"));
  EXPECT_TRUE(log.Contains("Error in LevelEffects tag in Level.xml"));  // the broken one costs only itself
  // The start is NowTick, and the two periods the element leaves out are recorded as 0.
  EXPECT_TRUE(f.Host.Called("sound effect Sea.ogg at 1000 0/0/6000 periodic"));
  ASSERT_EQ(g.Level.Layers.size(), 2u);
  EXPECT_EQ(g.Level.Layers[0].Frags, (bf::TIntegers{0, 4, 1}));
  EXPECT_EQ(g.Level.Layers[0].PlacedTypes, (bf::TIntegers{5}));  // the second piece on frag 4 is ignored
  // The ignored piece leaves no record behind either, so the piece list matches the placed lists.
  EXPECT_EQ(g.Level.Fishkas.size(), 1u);
  // Row 0 of the eight-column lattice has the four frags 0 to 3, so frag 4 is the first of row 1,
  // cell (1,1).
  EXPECT_EQ(g.Level.Fishkas[0].X, f.Lattice.Anchor(1, 1).X);
  EXPECT_TRUE(g.Level.Layers[0].Active);
  // The layer at altitude 1 covers frag 4 of the layer below, which is not complete, so it starts
  // inactive.
  EXPECT_FALSE(g.Level.Layers[1].Active);
  EXPECT_EQ(g.Level.Layers[1].BlockPicture, "Block.png");
  EXPECT_EQ(g.Level.Layers[0].BlockPicture, "CubicColor2.png");
  // "5" is "12": its line 2 reaches frag (2,2)? not in the layer; line 1 reaches (2,0) = frag 1.
  EXPECT_EQ(g.Level.Layers[0].Lights, (std::vector<bf::TLight>{{1, 3}}));
  EXPECT_TRUE(f.Host.Called("load Back1.jpg"));
  // The level file does not mention this picture; it comes in through the effect file efFog.xml.
  EXPECT_TRUE(f.Host.Called("load FogParticle.png"));
  EXPECT_TRUE(f.Host.Called("WLoadLevel_PBLoadLevel.Position=100"));
  EXPECT_TRUE(f.Host.Called("music level.mo3 fade 1000 at 0"));
  EXPECT_EQ(f.Host.Reopens, 1);
  // The idle clock is set 2000 ms ahead of NowTick, so the first hint comes that much later.
  EXPECT_EQ(g.Level.LastActionTime, 3000);

  // The next level frees what it no longer needs.
  f.Host.AddMember("Next.xml", "<Tidewalk_Level><BackPicture>Back1.jpg</BackPicture></Tidewalk_Level>");
  // Copied before the next load, because FinishLevelLoad needs the old list to tell which pictures
  // the new level no longer uses.
  const std::vector<std::string> previous = g.Level.LevelPictures;
  ASSERT_TRUE(f.Game->LoadLevelFromXML("Next.xml"));
  f.FinishLevelLoad(previous);
  EXPECT_TRUE(f.Host.Called("free Pic0.png"));
  // Both levels use this picture, so it must stay loaded.
  EXPECT_FALSE(f.Host.Called("free Back1.jpg"));
  EXPECT_EQ(g.Level.Weights, bf::TIntegers(g.Tables.Types.size() + 2, 0));  // no FishkaWeights: all 0
  EXPECT_EQ(g.Level.ColorWeights, (bf::TIntegers{1, 0, 0}));
}

// Each body has one number that cannot be read: trailing letters, an empty text, a letter, and
// 3000000000, which is above the 32-bit maximum of 2147483647. The failing section logs its own
// message, the loader adds a general one, and the exception reaches the caller.
TEST(LevelLoader, FaultsOfASectionFailTheLoad) {
  struct TCase {
    const char* Body;
    const char* Section;
  };
  const TCase cases[] = {
      {"<PictureMap><Picture dx=\"1x\">a.png</Picture></PictureMap>", "PictureMap tag error!"},
      {"<FishkaWeights><Fish Name=\"0\" Weight=\"\"/></FishkaWeights>", "FishkaWeights tag error!"},
      {"<Probabilities><ColorWeights Green=\"g\"/></Probabilities>", "Probabilities tag error!"},
      {"<PictureMap><Picture dy=\"3000000000\">a.png</Picture></PictureMap>", "PictureMap tag error!"},
  };
  for (const TCase& c : cases) {
    TGameFixture f;
    f.Host.AddMember("Bad.xml", std::string("<Tidewalk_Level>") + c.Body + "</Tidewalk_Level>");
    bf::TLogCapture log;
    EXPECT_THROW(f.Game->LoadLevelFromXML("Bad.xml"), bf::ZelException) << c.Body;
    EXPECT_TRUE(log.Contains(c.Section)) << c.Body;
    EXPECT_TRUE(log.Contains("Exception error in TZelGameEngine.LoadLevelFromXML!"));
  }
}

// These files are readable XML whose values do not suit the board, so StartLevel returns false
// instead of throwing. The default lattice has 8 x 5 / 2 = 20 frags, numbered 0 to 19; simple
// types run from 0 to 15; and picture 0 does not exist because the level has no PictureMap of its
// own.
TEST(LevelLoader, LevelsOffTheBoardDoNotStart) {
  struct TCase {
    const char* Layer;
    const char* Message;
  };
  const TCase cases[] = {
      {"<L><Frags>1 999</Frags></L>", "Level Bad.xml not started: layer 0: frag 999 is not on the board"},
      {"<L><Frags>1 2 1</Frags></L>", "Level Bad.xml not started: layer 0: frag 1 is listed twice"},
      {"<L><Frags>1</Frags><Fishkas><Fishka frag=\"-3\"/></Fishkas></L>", "layer 0: frag -3 is not on the board"},
      {"<L><Frags>1</Frags><Fishkas><Fishka frag=\"1\" type=\"16\"/></Fishkas></L>", "type 16 is no simple type"},
      {"<L><Frags>1</Frags><PictureMap><Pic frag=\"1\" type=\"0\"/></PictureMap></L>", "picture 0 is not in the"},
      {"<L Altitude=\"5000\"><Frags>1</Frags></L>", "layer 0: altitude 5000 out of range"},
  };
  for (const TCase& c : cases) {
    TGameFixture f;
    f.Game->SceneLevels = {"Bad.xml"};
    f.Host.AddMember("Bad.xml", std::string("<Tidewalk_Level><Layers>") + c.Layer + "</Layers></Tidewalk_Level>");
    bf::TLogCapture log;
    EXPECT_FALSE(f.Game->StartLevel(0)) << c.Layer;
    // Exactly one line may be logged. The messages in the table are fragments, so they are
    // searched for within it.
    EXPECT_TRUE(log.Lines().size() == 1 && log.Lines()[0].find(c.Message) != std::string::npos) << c.Layer;
    // A refused level must leave no layers behind, and the intro must not begin.
    EXPECT_TRUE(f.Game->Level.Layers.empty());
    EXPECT_NE(f.Game->GameState(), bf::StateIntro);
  }
}

// Three cases that differ in what happens to the old level: an absent member returns true and
// changes nothing, another root element returns true but clears the level to its defaults, and a
// text without tags throws.
TEST(LevelLoader, MissingMemberOtherRootAndEmptyDocument) {
  TGameFixture f;
  f.AddLayer({{0, 0}});
  EXPECT_TRUE(f.Game->LoadLevelFromXML("Absent.xml"));
  EXPECT_EQ(f.Game->Level.Layers.size(), 1u);  // unchanged
  f.Host.AddMember("Other.xml", "<Scene><Layers><L><Frags>1</Frags></L></Layers></Scene>");
  EXPECT_TRUE(f.Game->LoadLevelFromXML("Other.xml"));
  EXPECT_TRUE(f.Game->Level.Layers.empty());
  EXPECT_EQ(f.Game->Level.ColorWeights, (bf::TIntegers{1, 0, 0}));  // pieces can still be drawn
  f.Host.AddMember("Empty.xml", "just text");
  bf::TLogCapture log;
  EXPECT_THROW(f.Game->LoadLevelFromXML("Empty.xml"), bf::ZelException);
  // The member name and the message are joined without a separator, so the expected text has none.
  EXPECT_TRUE(log.Contains("Empty.xmlXML file does not has tags!"));
}

// The new member replaces the fixture's own file under the same name, and the reload builds the
// tables afresh. Of the listed types only "Good" is kept. A faulty type is logged and skipped
// without stopping those around it, and the element "Other" is passed over.
TEST(PieceTypes, ComplexTypesWithUnknownPartsOrOddSizesAreNotLoaded) {
  TGameFixture f;
  f.Host.AddMember(
      "ComplexFishkaTypes.xml",
      "<ComplexFishkaTypes>"
      "<FishkaType Name=\"Good\" NextRotateName=\"Good\"><FishIn Frag=\"1\" Type=\"12\" ConnectedBorders=\"102\"/>"
      "<FishIn/><FishIn Type=\"3\"/><FishIn/></FishkaType>"
      "<FishkaType Name=\"Unknown\"><FishIn Type=\"99\"/><FishIn/><FishIn/><FishIn/></FishkaType>"
      "<FishkaType Name=\"Two\"><FishIn Type=\"1\"/><FishIn/></FishkaType>"
      "<Other/>"
      "</ComplexFishkaTypes>");
  bf::TLogCapture log;
  f.Game->LoadRombTables("Romb");
  // Sixteen simple types plus "Good", which therefore has index 16.
  ASSERT_EQ(f.Game->Tables.Types.size(), 17u);
  const bf::TComplexFishkaType& good = f.Game->Tables.Types[16];
  EXPECT_EQ(good.PartCount, 4);
  // The element has no image attribute, so the image takes the type's name.
  EXPECT_EQ(good.Image, "Good");
  // Each digit of "102" is one border and the 0 is dropped, leaving 1 and 2.
  EXPECT_EQ(good.Parts[0].ConnectedBorders, (bf::TIntegers{1, 2}));
  EXPECT_EQ(good.Parts[1].TypeIndex, f.Type("12"));  // a FishIn without Type takes the previous one
  EXPECT_EQ(good.Parts[3].TypeIndex, f.Type("3"));
  // Frag is inherited like Type: only the first FishIn gives one, and its 1 carries on to the last
  // part.
  EXPECT_EQ(good.Parts[3].Frag, 1);
  EXPECT_TRUE(
      log.Contains("[LoadComplexFishkaTypes] type 'Unknown' not loaded: part names the unknown simple type '99'"));
  EXPECT_TRUE(log.Contains("[LoadComplexFishkaTypes] type 'Two' not loaded: a piece has 1 or 4 parts, not 2"));
  EXPECT_EQ(f.Game->Tables.FishCombinations.size(), 1u);
  EXPECT_EQ(f.Game->Tables.FishCombinations[0][0][0], (bf::TStampEntry{1, 2, 5}));
}

// The same parameters must load from plain text and from the coded form. A missing file and a file
// with another root element must both leave the defaults, here a shift of 0.
TEST(GameParams, PlainCodedMissingAndForeignFiles) {
  const std::string params =
      "<GamePlayParams>\r\n<FishkaShiftYUp>7</FishkaShiftYUp>\r\n<BonusBornProb>0.5</BonusBornProb>\r\n"
      "<CheckBornBonusTime>4000</CheckBornBonusTime>\r\n<BonusLifeTime>9000</BonusLifeTime>\r\n</GamePlayParams>\r\n";
  bf::TMemoryStream plain(params), coded;
  // The coded case is made here with the save-file key, so the test needs no stored file.
  bf::CodeStream(plain, coded, bf::SaveFileKey);
  struct TCase {
    std::string Bytes;  // "" writes no file
    int Shift;
  };
  const TCase cases[] = {
      {params, 7}, {coded.Text(), 7}, {"", 0}, {"<Other><FishkaShiftYUp>7</FishkaShiftYUp></Other>", 0}};
  for (const TCase& c : cases) {
    TGameFixture f;
    bftest::TTempDir dir;
    if (!c.Bytes.empty()) bftest::WriteFile(dir.File("GameParams.xml"), c.Bytes);
    f.Game->LoadGameParams(dir.Path());
    EXPECT_EQ(f.Game->Tables.Params.FishkaShiftYUp, c.Shift);
    // The other values are compared only where a file was accepted.
    if (c.Shift) {
      EXPECT_DOUBLE_EQ(f.Game->Tables.Params.BonusBornProb, 0.5);
      EXPECT_EQ(f.Game->Tables.Params.CheckBornBonusTime, 4000);
      EXPECT_EQ(f.Game->Tables.Params.BonusLifeTime, 9000);
    }
  }
}

}  // namespace
