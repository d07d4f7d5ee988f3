// cat_screens_test.cpp: the cat sheets each screen keeps and their loading and freeing, the map's
// path points as read from their document, and the end of a cat effect reported to the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "game/cat_sheets.h"
#include "game/path_points.h"
#include "game/title_fish.h"
#include "tests/game/game_fixture.h"

namespace {

using bf::CatSheetPicture;

// A picture store that says what it was asked, in order.
class TStoreLog : public bf::IPictureStore {
 public:
  // Loads and frees go into one list, so a test can check not just what was asked for but also
  // that the frees came before the loads.
  std::vector<std::string> Calls;
  void LoadPicture(const std::string& name) override { Calls.push_back("load " + name); }
  void FreeLevelPicture(const std::string& name) override { Calls.push_back("free " + name); }
  // The size and alpha queries are answered without being recorded, so they cannot disturb a
  // comparison of Calls.
  std::optional<bf::TPoint> PictureSize(const std::string&) override { return std::nullopt; }
  int PictureAlpha(const std::string&, int, int) override { return -1; }
  void ReopenDataArchive() override {}
};

TEST(CatSheets, EachScreenNeedsOnlyWhatItsCatCanPlay) {
  const struct {
    int State;
    // On the play and intro screens positions 0 to 3 bring flake, play, otrah and scared, after an
    // idle sheet that needs no weight. So {0, 2, 1, 0} gives idle, play and otrah: a weight of 2
    // brings its sheet once, just as 1 does. Entries past the fourth bring nothing.
    bf::TIntegers Weights;
    std::vector<std::string> Expected;
  } cases[] = {
      {bf::StateTitle, {1, 1, 1, 1}, {"cat_walking1.png"}},
      {bf::StateMap, {1, 1, 1, 1}, {}},
      {bf::StatePlay, {1, 0, 0, 1}, {"cat_idle1.png", "cat_flake1.png", "cat_scared1.png"}},
      {bf::StateIntro, {0, 2, 1, 0}, {"cat_idle1.png", "cat_play1.png", "cat_otrah1.png"}},
      {bf::StatePlay, {-1, 0}, {"cat_idle1.png"}},  // a short or negative list brings no reaction
      {bf::StatePlay, {1, 1, 1, 1, 1, 1}, {"cat_idle1.png", "cat_flake1.png", "cat_play1.png", "cat_otrah1.png",
                                          "cat_scared1.png"}},
  };
  for (const auto& c : cases) EXPECT_EQ(bf::CatSheetsNeeded(c.State, c.Weights), c.Expected) << c.State;
  EXPECT_EQ(CatSheetPicture(0), "");
  EXPECT_EQ(CatSheetPicture(7), "");
}

// Change compares the sheets held with those asked for, frees the ones no longer wanted, then
// loads the ones not yet held. The steps below share one TCatSheets, so each expected list depends
// on what the earlier steps left held.
TEST(CatSheets, AScreenChangeFreesFirstAndLoadsOnlyWhatIsMissing) {
  TStoreLog store;
  bf::TCatSheets sheets;
  sheets.Change(store, {"cat_walking1.png"});
  sheets.Change(store, {"cat_idle1.png", "cat_flake1.png", "cat_scared1.png"});
  // The order is part of the check: the first sheet must be freed before any of the three new ones
  // is loaded.
  EXPECT_EQ(store.Calls, (std::vector<std::string>{"load cat_walking1.png", "free cat_walking1.png", "load cat_idle1.png",
                                                   "load cat_flake1.png", "load cat_scared1.png"}));
  // The next level with other weights keeps what both need.
  store.Calls.clear();
  // Held are idle, flake and scared; wanted are idle, play and scared. That leaves flake to free
  // and play to load, and the two shared sheets cause no call.
  sheets.Change(store, {"cat_idle1.png", "cat_play1.png", "cat_scared1.png"});
  EXPECT_EQ(store.Calls, (std::vector<std::string>{"free cat_flake1.png", "load cat_play1.png"}));
  // The same level again costs nothing; the map frees everything.
  store.Calls.clear();
  sheets.Change(store, {"cat_idle1.png", "cat_play1.png", "cat_scared1.png"});
  EXPECT_TRUE(store.Calls.empty());
  // A sheet added on the way is loaded once and freed with the rest.
  sheets.Add(store, "cat_otrah1.png");
  // Neither the second request for otrah nor the one for idle, which is still held, may add a
  // call.
  sheets.Add(store, "cat_otrah1.png");
  sheets.Add(store, "cat_idle1.png");
  EXPECT_EQ(store.Calls, (std::vector<std::string>{"load cat_otrah1.png"}));
  store.Calls.clear();
  sheets.Change(store, {});
  // The four are idle, play and scared from the last Change plus otrah from Add. Just their number
  // is checked, so the order of the frees is left open.
  EXPECT_EQ(store.Calls.size(), 4u);
  EXPECT_TRUE(sheets.Loaded().empty());
}

// Coordinates may carry spaces or a plus sign, so " 30 " and "+40" read as 30 and 40, while 1.5 is
// refused. The root must be PathPoints, but a point element may have another name, as P shows, and
// a point without Big reads as false.
TEST(PathPoints, ReadsStrictPointsAndRefusesTheRestWithALoggedReason) {
  const struct {
    const char* Text;
    std::vector<bf::TPathPoint> Expected;
    // Part of a line the log must hold; nullptr means the log must stay empty.
    const char* Logged;
  } cases[] = {
      {"<PathPoints><Point x=\"10\" y=\"20\" Big=\"true\"/><P x=\" 30 \" y=\"+40\" Big=\"false\"/><Point x=\"5\" y=\"6\"/>"
       "</PathPoints>",
       {{{10, 20}, true}, {{30, 40}, false}, {{5, 6}, false}},
       nullptr},
      {"<PathPoints/>", {}, nullptr},
      {"", {}, "PathPoints.xml:  XML file does not has tags!"},
      {"<Points><Point x=\"1\" y=\"2\"/></Points>", {}, "PathPoints.xml: the root is Points, not PathPoints"},
      {"<PathPoints><Point x=\"1.5\" y=\"2\"/></PathPoints>", {}, "is not a valid integer"},
      {"<PathPoints><Point x=\"1\"/></PathPoints>", {}, "PathPoints.xml: a point has no y"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps the lines of one case from satisfying the search of the
    // next.
    bf::TLogCapture log;
    EXPECT_EQ(bf::ReadPathPoints(c.Text), c.Expected) << c.Text;
    if (c.Logged) {
      bool found = false;
      for (const std::string& line : log.Lines()) found = found || line.find(c.Logged) != std::string::npos;
      EXPECT_TRUE(found) << c.Text;
      // A refusal logs this fixed line as well as its own reason, and the caller gets an empty
      // list.
      EXPECT_TRUE(log.Contains("Exception error in TZelGameEngine.LoadPlayer!")) << c.Text;
    } else {
      EXPECT_TRUE(log.Lines().empty()) << c.Text;
    }
  }
}

TEST(PathPoints, TooManyPointsAreCut) {
  std::string text = "<PathPoints>";
  // The points are identical, so the test fixes how many are kept but not which ones. Five too
  // many shorten the list instead of refusing the document.
  for (int i = 0; i < bf::MaxPathPoints + 5; ++i) text += "<Point x=\"1\" y=\"1\"/>";
  text += "</PathPoints>";
  bf::TLogCapture log;
  EXPECT_EQ(bf::ReadPathPoints(text).size(), static_cast<size_t>(bf::MaxPathPoints));
  EXPECT_FALSE(log.Lines().empty());
}

TEST(PathPoints, DoneNowAndAheadFollowTheFinishedLevels) {
  std::vector<bf::TPathPoint> points;
  // Each x is the index times 20, so an expected position tells which point was chosen: 240 is
  // index 12, the last of the thirteen.
  for (int i = 0; i < 13; ++i) points.push_back({{i * 20, 100}, false});
  using S = bf::TPathPointState;
  const struct {
    // The number of finished levels is also the index of the next point. With 12 done, index 0 is
    // Done and index 12 is Now; with none done, index 0 is Now and index 12 is Ahead.
    int Done;
    S First, Twelfth;
    std::optional<bf::TPoint> Next;
  } cases[] = {
      {0, S::Now, S::Ahead, bf::TPoint{0, 100}},
      {12, S::Done, S::Now, bf::TPoint{240, 100}},
      {13, S::Done, S::Done, std::nullopt},  // past the last point the map cat has nowhere to stand
      {99, S::Done, S::Done, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bf::PathPointState(0, c.Done), c.First) << c.Done;
    EXPECT_EQ(bf::PathPointState(12, c.Done), c.Twelfth) << c.Done;
    EXPECT_EQ(bf::NextPathPoint(points, c.Done), c.Next) << c.Done;
  }
  // A negative count gives no point instead of being used as an index.
  EXPECT_EQ(bf::NextPathPoint(points, -1), std::nullopt);
}

TEST(Cat, AnEffectThatEndedPutsTheCatToRestOnlyWhileItStillPlaysIt) {
  bftest::TGameFixture f;
  bf::TGame& g = *f.Game;
  f.Host.CatLifetimes = {{2, 4000}, {3, 4000}};
  g.NowTick = 1000;
  g.SetCatAnimation(2, -1);
  g.CatAnimationEnded(3, 1200);  // another animation's end changes nothing
  EXPECT_EQ(g.Cat.Animation, 2);
  g.CatAnimationEnded(2, 1300);
  EXPECT_TRUE(g.Cat.AtRest());
  // The rest starts at the tick passed in, not at NowTick, which still stands at 1000.
  EXPECT_EQ(g.Cat.AnimationStart, 1300);
  EXPECT_TRUE(f.Host.Called("cat animation 1 at 1300"));
  f.Host.ClearRecord();
  g.CatAnimationEnded(1, 1400);  // the rest never ends the rest
  EXPECT_TRUE(f.Host.Calls.empty());
}

}  // namespace

namespace {

TEST(MapThought, TheNextLevelsFrameFadesInFromASecondAfterTheMapOpened) {
  bftest::TGameFixture f;
  bf::TGame& g = *f.Game;
  g.Progress.CurrentScene = 2;
  // The frame number is one more than CurrentLevel, so scene 2 with level 3 gives 2.4.
  g.Progress.CurrentLevel = 3;
  g.SceneLevels = {"a", "b", "c", "d", "e"};
  g.NowTick = 5000;
  f.Host.ClearRecord();
  g.MakeCatThinkOnMap();
  // The frame becomes visible with alpha 0, so it does not show before its fade begins.
  EXPECT_TRUE(f.Host.Called("WBetweenLevel_TFThink2.4.Visible=true"));
  EXPECT_TRUE(f.Host.Called("WBetweenLevel_TFThink2.4.PictureAlpha=0"));
  EXPECT_TRUE(f.Host.Called("WBetweenLevel_TFThink2.4_LThink.Alpha=0"));
  // The fade runs from 6000 to 6500: 6250 is halfway and gives 127 of 255. The cases share one
  // game and must stay in this order, because 6600 is silent only once 6500 has completed the
  // fade.
  const struct {
    int64_t Now;
    const char* Alpha;  // nullptr: nothing set
  } cases[] = {{5999, nullptr}, {6001, "1"}, {6250, "127"}, {6499, "254"}, {6500, "255"}, {6600, nullptr}};
  for (const auto& c : cases) {
    f.Host.ClearRecord();
    g.TickCatThinkTimer(c.Now);
    if (!c.Alpha) {
      EXPECT_TRUE(f.Host.Calls.empty()) << c.Now;
      continue;
    }
    const std::string a = c.Alpha;
    EXPECT_EQ(f.Host.Calls, (std::vector<std::string>{"WBetweenLevel_TFThink2.4.PictureAlpha=" + a,
                                                     "WBetweenLevel_TFThink2.4_BClose.PictureAlpha=" + a,
                                                     "WBetweenLevel_TFThink2.4_LArrow.PictureAlpha=" + a,
                                                     "WBetweenLevel_TFThink2.4_LThink.Alpha=" + a,
                                                     "WBetweenLevel_TFThink2.4_BReadComments.Alpha=" + a}))
        << c.Now;
  }
  // Past a scene's last level the thought is about the next scene's first.
  g.Progress.CurrentLevel = 5;
  // SceneLevels has five entries, so there is no sixth level to think about and 2.6 gives way to
  // 3.1.
  EXPECT_EQ(g.ThinkFrameName(), "WBetweenLevel_TFThink3.1");
}

}  // namespace

namespace {

// Builds a small level document in which the name Fog becomes an effect with the file efFog.xml.
// Names go into the attributes unescaped, so they must not contain quotes or markup. The sound
// effect is there for the check that sounds are left out.
std::string LevelWithEffects(const std::vector<std::string>& names) {
  std::string effects;
  for (const std::string& n : names) effects += "<Effect Name=\"" + n + "\" Filename=\"ef" + n + ".xml\" x=\"1\" y=\"2\"/>";
  return "<Tidewalk_Level><LevelEffects>" + effects + "<SoundEffect Name=\"Sea.ogg\" Period=\"6000\"/></LevelEffects>"
         "<Layers><Layer><Frags>0</Frags></Layer></Layers></Tidewalk_Level>";
}

TEST(SceneFinish, TheFinishedLevelsEffectsJoinEachNameOnceUpToAMissingLevel) {
  const struct {
    std::vector<std::string> Levels;
    std::vector<std::string> Expected;
  } cases[] = {
      {{"A.xml", "B.xml", "C.xml"}, {"level effect Fog efFog.xml", "level effect Gulls efGulls.xml", "level effect Sparks efSparks.xml"}},
      {{"A.xml", "Missing.xml", "B.xml"}, {"level effect Fog efFog.xml", "level effect Gulls efGulls.xml"}},
  };
  for (const auto& c : cases) {
    bftest::TGameFixture f;
    bf::TGame& g = *f.Game;
    f.Host.AddMember("A.xml", LevelWithEffects({"Fog", "Gulls"}));
    f.Host.AddMember("B.xml", LevelWithEffects({"Fog", "Sparks"}));
    f.Host.AddMember("C.xml", LevelWithEffects({"Waves"}));
    g.SceneLevels = c.Levels;
    g.Progress.CurrentLevel = 3;
    g.Level.LevelEffectNames = {"Waves"};  // the last level's, running already
    f.Host.ClearRecord();
    g.AddSceneEffects();
    // Both cases begin with A.xml, so the second level is what tells them apart in a failure
    // message.
    EXPECT_EQ(f.Host.CallsStartingWith("level effect"), c.Expected) << c.Levels[1];
    EXPECT_TRUE(f.Host.CallsStartingWith("sound effect").empty());  // the levels' sounds do not join
  }
}

}  // namespace

namespace {

TEST(TitleFish, StreamsSpreadRiseWrapAndFreezeAtSpeedZero) {
  bf::TRandomSource random(3);
  bf::TTitleFishes fishes;
  fishes.Make(0, random);  // at the clock's origin the starts lie before it
  EXPECT_NEAR(fishes.Period(), 2343.07, 0.01);
  EXPECT_EQ(fishes.Fishes[0].Start, 0);
  EXPECT_EQ(fishes.Fishes[3].Start, -1172);  // half a period back, rounded to even
  EXPECT_EQ(fishes.Fishes[0].At, (bf::TPoint{390, 550}));
  EXPECT_EQ(fishes.Fishes[6].At, (bf::TPoint{420, 575}));
  EXPECT_EQ(fishes.Fishes[9].At, (bf::TPoint{513, 500}));  // stream B, halfway up
  // The test does not pin which picture a fish gets, just that the number stays below
  // TitleFishPictures.
  for (const bf::TTitleFish& f : fishes.Fishes) EXPECT_LT(f.Picture, bf::TitleFishPictures);

  // Past one period the first fish starts again from its stream's start.
  fishes.Tick(2400, random);
  EXPECT_EQ(fishes.Fishes[0].Start, 2343);
  // The fish is 57 ms into a period of 2343.07 ms, so it has covered 57 / 2343.07 of the 150
  // pixels from 550 to 400, about 3.6, and stands at 546.
  EXPECT_EQ(fishes.Fishes[0].At, (bf::TPoint{395, 546}));
  // A long pause wraps by whole periods at once: ten of them, 23430.7 ms.
  fishes.Tick(25778, random);
  // The ten periods are rounded once as a sum. Adding ten periods rounded to 2343 each would give
  // 23430 and drift from the true start.
  EXPECT_EQ(fishes.Fishes[0].Start, 2343 + 23431);

  // Speed 0 holds them; a speed too high for a whole millisecond divides by nothing.
  const auto held = fishes.Fishes[4].At;
  fishes.Speed = 0;
  fishes.Tick(90000, random);
  EXPECT_EQ(fishes.Fishes[4].At, held);
  fishes.Speed = 900000;
  fishes.Tick(90001, random);
  EXPECT_GT(fishes.Period(), 0);
}

TEST(TitleFish, FadesInAtTheStreamsStartAndOutAtItsEnd) {
  // Y falls as a fish rises, and alpha changes by 4 a pixel up to 200. Stream 0 fits a fade in
  // from 550 to 500 and a fade out from 462 to 412: at 430 that is 18 * 4 = 72. Stream 1 fits 562
  // to 512 and 475 to 425: at 550 that is 12 * 4 = 48.
  const struct {
    int Stream, Y;
    uint8_t Alpha;
  } cases[] = {{0, 550, 0}, {0, 530, 80}, {0, 501, 196}, {0, 500, 200}, {0, 461, 196}, {0, 430, 72}, {0, 400, 0},
               {1, 575, 0},  {1, 550, 48}, {1, 513, 196}, {1, 512, 200}, {1, 474, 196}, {1, 425, 0}};
  for (const auto& c : cases) EXPECT_EQ(bf::TitleFishAlpha(c.Stream, c.Y), c.Alpha) << c.Stream << " " << c.Y;
}

}  // namespace
