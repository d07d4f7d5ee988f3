// effect_manager_test.cpp: the records of running effects over a memory display: creation from
// files and prototypes, the timer's ends, restarts and callbacks, deletion, the cursor, the cat,
// and the pixels and boxes that drawing leaves.
#include "fx/effect_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/log.h"
#include "graphics/surf_engine.h"
#include "tests/fx/effect_fixture.h"
#include "tests/graphics/test_display.h"

namespace {

using bf::TEffectList;
using bf::TEffectRequest;
using bf::TRect;
using bf::TRects;
using bftest::EffectFile;

// One particle standing at its record's place: `alpha` and `colorValue` constant.
std::string StillEffect(const std::string& attributes = "", const std::string& resource = "Dot.png",
                        const std::string& extraSystem = "", const std::string& alpha = "1") {
  // The particle declares only Alpha and has no Position parameter, so the request's place alone
  // decides where it shows. `attributes` has to begin with a space, because EffectFile puts it
  // straight after the Name attribute.
  return EffectFile("<Function Name=\"A\" Dim=\"1\" Type=\"constant\"><Value>(" + alpha + ")</Value></Function>",
                    "<Morph Name=\"A\" Dim=\"1\"><Functions><Function Name=\"A\"/></Functions></Morph>",
                    "<Particle Name=\"P\"><Parameter Name=\"Alpha\" Dim=\"1\" Morph=\"A\"/></Particle>",
                    "<ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles><Resource>" + resource +
                        "</Resource>" + extraSystem + "</ParticleSystem>",
                    attributes);
}

// The colour bits of a pixel.
uint32_t PixelAt(const bf::TSurface& s, int x, int y) {
  // The offset counts four bytes a pixel, which matches the B8G8R8X8 display of the fixture, and
  // the mask drops the unused fourth byte so that it cannot upset a comparison with Grey.
  uint32_t value = 0;
  std::memcpy(&value, s.Bits + y * s.Pitch + x * 4, 4);
  return value & 0xFFFFFF;
}

// Gives each test an 800 x 600 memory display, a manager whose effect files live in a map, and a
// clock that stands at 1000 ms. Times in the tests are therefore counted from 1000: an effect of
// half a second made at once ends at 1500.
class EffectManagerTest : public ::testing::Test {
 protected:
  EffectManagerTest()
      : Display(platform::TPixelFormat::B8G8R8X8),
        Manager(Engine, [this](const std::string& name) -> std::optional<bf::TMemberBytes> {
          // The map is searched at the time of each call, so a test may add a file after the
          // fixture is built. A name that is absent gives nullopt, which is how the tests bring
          // about a failed load.
          const auto it = Files.find(name);
          if (it == Files.end()) return std::nullopt;
          return bf::TMemberBytes(std::vector<uint8_t>(it->second.begin(), it->second.end()));
        }, Random, Fonts) {
    Engine.Bind(&Display, 800, 600);
    for (const char* name : {"MemoryBufer", "MemoryBuferAdd"}) EXPECT_TRUE(Engine.CreateEmptySurface(name, 800, 600));
    // Each picture has its own grey, so one pixel of the frame tells which picture was drawn
    // there. The odd and even halves of the sizes matter to the expected places: Stack.png reaches
    // 170 left of its centre and 208 above it.
    Picture("Dot.png", 1, 1, 0x40);
    Picture("Stack.png", 340, 416, 0x80);
    Picture("Cursor.png", 30, 42, 0xC0);
    Files["efMove.xml"] = bftest::FlightEffect();
    Files["efSparkle.xml"] = StillEffect();
    Files["efShort.xml"] = StillEffect(" Lifetime=\"0.5\"");
    Files["efTwoSeconds.xml"] = StillEffect(" Lifetime=\"2\"");
    Files["efMouseCursor.xml"] = StillEffect("", "Cursor.png");
    Files["efMagicArrow.xml"] = StillEffect("", "Cursor.png");
    Files["efCatIdle.xml"] = StillEffect();
    Files["efCatFlake.xml"] = StillEffect(" Lifetime=\"2\"");
    // Fills in the prototypes that were not set above. It has to come after those lines and before
    // LoadGameEffects: the count check keeps the files with special lifetimes or pictures, and the
    // load then finds every prototype it lists.
    for (const std::string& file : bf::TEffectManager::PrototypeFiles())
      if (!Files.count(file)) Files[file] = StillEffect();
    Manager.SetNow(1000);
    Manager.LoadGameEffects();
    Buffer = Engine.SurfaceId("MemoryBufer");
  }
  // Makes a picture of one flat grey with an alpha map of 255 throughout, so a particle at full
  // alpha leaves exactly Grey(value) in the frame.
  void Picture(const std::string& name, int w, int h, uint8_t value) {
    EXPECT_TRUE(Engine.CreateEmptySurface(name, w, h));
    Engine.FillSurface(name, value);
    Engine.CreateAlphaMap(name, 255);
  }
  const bf::TSurface& Frame() { return *Engine.FindSurface("MemoryBufer"); }
  // Packs through the engine's own pixel format, so that the result can be compared directly with
  // what PixelAt reads.
  uint32_t Grey(uint8_t v) const { return Engine.PixelFormat().Pack(v, v, v); }
  TEffectRequest Request(const std::string& name, const std::string& file, bf::TPoint at = {100, 100}) {
    TEffectRequest s;
    s.Name = name;
    s.File = file;
    s.Position = at;
    return s;
  }
  // Clears the frame to black first, so a pixel of 0 afterwards means that nothing was drawn
  // there. The returned boxes are those the manager asks to have redrawn, which may include a
  // place that an effect has just left.
  TRects Draw(TEffectList list = TEffectList::Screen) {
    Engine.FillSurface("MemoryBufer", 0);
    TRects redraw;
    Manager.DrawZelScreenEffects(Buffer, list, redraw);
    return redraw;
  }

  // The order of these members matters: C++ builds them from top to bottom, and Manager's
  // constructor is handed Engine, Random and Fonts, so they must stand above it. Files stands
  // above it too, as the reader passed to Manager looks into it.
  bftest::TTestDisplay Display;
  bf::TSurfEngine Engine;
  std::map<std::string, std::string> Files;
  // A fixed seed keeps the random draws the same from run to run.
  bf::TRandomSource Random{7};
  bf::TNoEffectFonts Fonts;
  bf::TEffectManager Manager;
  bf::TSurfaceId Buffer;
};

TEST_F(EffectManagerTest, RecordsEndPauseAndRestartByTheirEffectsAndPeriods) {
  struct TCase {
    const char* Label;
    const char* File;
    int Period;
    bool Active;
    std::vector<uint32_t> Ticks;
    std::vector<int> Counts;  // records after each tick
    std::vector<bool> Actives;
  };
  // Records are made at 1000. The second case lives two seconds, so it stops at 3000 but keeps its
  // place in the list because it has a period. It is still idle at 5999 and runs at 6001, which
  // shows that the 5000 ms count from the start at 1000 and not from the end at 3000. The new run
  // is over by 8001.
  const TCase cases[] = {
      {"ends at its lifetime", "efShort.xml", 0, true, {1400, 1500}, {1, 0}, {true, false}},
      {"pauses, then starts again a period after its last start", "efTwoSeconds.xml", 5000, true,
       {2999, 3000, 5999, 6001, 8001}, {1, 1, 1, 1, 1}, {true, false, false, true, false}},
      {"inactive without restart: never advanced, drawn or deleted", "efShort.xml", 0, false,
       {5000, 90000}, {1, 1}, {false, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // The list and the clock are both set back for each case, since the case before has left the
    // clock at its last tick, 8001 for example.
    Manager.ClearList(TEffectList::Screen);
    Manager.SetNow(1000);
    TEffectRequest request = Request("E", c.File);
    request.Period = c.Period;
    request.Active = c.Active;
    ASSERT_TRUE(Manager.CreateZelEffectFromFile(TEffectList::Screen, request));
    for (size_t i = 0; i < c.Ticks.size(); ++i) {
      Manager.TickEffectsTimer(c.Ticks[i], {});
      ASSERT_EQ(Manager.Count(TEffectList::Screen), c.Counts[i]) << c.Ticks[i];
      // Record 0 is looked at only while one is expected, because an ended record without a period
      // has left the list.
      if (c.Counts[i] > 0) {
        EXPECT_EQ(Manager.Record(TEffectList::Screen, 0)->Active, c.Actives[i]) << c.Ticks[i];
      }
    }
    if (!c.Active) {
      EXPECT_TRUE(Draw().empty());
    }
  }
  // A restart begins with the initial particles only, not on top of the last run's.
  const bf::TPartEffect* restarted = Manager.Record(TEffectList::Screen, 0);
  // This reads whatever record the last case of the table left behind, so the inactive case has to
  // stay last.
  EXPECT_EQ(restarted->Effect->ParticleCount(), 0);  // the inactive case never threw any
}

TEST_F(EffectManagerTest, RestartedPeriodicRecordHoldsOnlyItsInitialParticles) {
  TEffectRequest request = Request("Waves", "efTwoSeconds.xml");
  request.Period = 5000;
  ASSERT_TRUE(Manager.CreateZelEffectFromFile(TEffectList::Level, request));
  // The ticks carry the two-second effect through several ends and restarts. Each run throws one
  // initial particle, so a count above 1 at the end would mean that particles of an earlier run
  // had been kept.
  for (uint32_t t : {2000u, 3000u, 6001u, 8001u, 11001u, 13001u, 16001u}) Manager.TickEffectsTimer(t, {});
  EXPECT_EQ(Manager.Record(TEffectList::Level, 0)->Effect->ParticleCount(), 1);
}

TEST_F(EffectManagerTest, DeletesByNameAndIndexAndMarksTheWholeScreen) {
  struct TCase {
    const char* Label;
    // A plain function pointer is enough here, as the lambdas below capture nothing and get the
    // manager as an argument.
    void (*Delete)(bf::TEffectManager&);
    std::vector<std::string> Left;
  };
  const TCase cases[] = {
      {"all of a name", [](bf::TEffectManager& m) { m.DeleteAllScreenEffectByName(TEffectList::Screen, "HelpHint"); },
       {"Star"}},
      {"the first of a name",
       [](bf::TEffectManager& m) { m.DeleteZelScreenEffectByName(TEffectList::Screen, "HelpHint"); },
       {"Star", "HelpHint"}},
      {"letter case counts", [](bf::TEffectManager& m) { m.DeleteAllScreenEffectByName(TEffectList::Screen, "helphint"); },
       {"HelpHint", "Star", "HelpHint"}},
      {"by index", [](bf::TEffectManager& m) { m.DeleteZelScreenEffect(TEffectList::Screen, 1); },
       {"HelpHint", "HelpHint"}},
      {"an index out of range", [](bf::TEffectManager& m) { m.DeleteZelScreenEffect(TEffectList::Screen, 3); },
       {"HelpHint", "Star", "HelpHint"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    Manager.ClearList(TEffectList::Screen);
    // Takes and drops any mark left by the clearing or by the case before, so that the check at
    // the end sees only what this case's deletion did.
    Manager.TakeFullScreenMark();
    for (const char* name : {"HelpHint", "Star", "HelpHint"})
      ASSERT_TRUE(Manager.CreateZelEffectFromFile(TEffectList::Screen, Request(name, "efSparkle.xml")));
    c.Delete(Manager);
    std::vector<std::string> left;
    for (int i = 0; i < Manager.Count(TEffectList::Screen); ++i) left.push_back(Manager.Record(TEffectList::Screen, i)->Name);
    EXPECT_EQ(left, c.Left);
    // Three records were made, so fewer than three left means something was really deleted. Only
    // then is a full redraw expected: a wrong letter case or the index 3 leaves all three and must
    // set no mark.
    EXPECT_EQ(Manager.TakeFullScreenMark(), left.size() < 3);
  }
}

TEST_F(EffectManagerTest, FailedCreationsLeaveNoRecordAndSayWhy) {
  bf::TLogCapture log;
  TEffectRequest missing = Request("Gone", "efNone.xml");
  EXPECT_FALSE(Manager.CreateZelEffectFromFile(TEffectList::Screen, missing));
  EXPECT_TRUE(log.Contains("Exception error in TZelGameEngine.CreateZelEffectFromFile Gone"));
  // With a Font given, Text is wording to be written, and the fixture's TNoEffectFonts has no such
  // font. In the request after this one Font stays unset, and Text is then taken as the name of a
  // surface.
  TEffectRequest score = Request("ScoreUp", "efSparkle.xml");
  score.Text = "+100";
  score.Font = "ArtistikDigits";
  EXPECT_FALSE(Manager.CreateZelEffectFromFile(TEffectList::Screen, score));
  EXPECT_TRUE(log.Contains("Can not find font ArtistikDigits in Effect ScoreUp!"));
  TEffectRequest picture = Request("DropFishka", "efSparkle.xml");
  picture.Text = "NoSuch.png";
  EXPECT_FALSE(Manager.CreateZelEffectFromFile(TEffectList::Screen, picture));
  EXPECT_TRUE(log.Contains("Can not find surface NoSuch.png in Effect DropFishka!"));
  // The file exists but its XML breaks off, which separates a failed parse from the missing file
  // tried first. Each has its own message in the log.
  Files["efBroken.xml"] = "<ParticleEffect Name=\"B\"><Functions>";
  EXPECT_FALSE(Manager.CreateZelEffectFromFile(TEffectList::Screen, Request("B", "efBroken.xml")));
  EXPECT_TRUE(log.Contains("Error in CTZelGameEngine.CreateZelEffectFromFile. Could not LoadFromStream"));
  EXPECT_FALSE(Manager.CreateMoveEffect(Request("", "efNoMove.xml"), "FContour", "", std::nullopt));
  EXPECT_EQ(Manager.Count(TEffectList::Screen), 0);
}

TEST_F(EffectManagerTest, CallbacksRunOnceAfterTheRecordLeftTheList) {
  int calls = 0;
  std::vector<std::string> data;
  // The handler changes the very list that the timer is walking: it removes records on both sides
  // of the ended one and appends another. The timer must therefore not rely on positions it noted
  // before the call.
  Manager.SetDeleteHandler([&](bf::TEffectCallback what, const std::string& text) {
    EXPECT_EQ(what, bf::TEffectCallback::RainLanding);
    ++calls;
    data.push_back(text);
    // A landing that takes the hints away and starts a new effect while the timer walks.
    Manager.DeleteAllScreenEffectByName(TEffectList::Screen, "HelpHint");
    Manager.CreateZelEffectFromFile(TEffectList::Screen, Request("Splash", "efSparkle.xml"));
  });
  for (const char* name : {"HelpHint", "Drop", "Star", "HelpHint"}) {
    TEffectRequest request = Request(name, std::string(name) == "Drop" ? "efShort.xml" : "efSparkle.xml");
    if (request.Name == "Drop") {
      request.OnDelete = bf::TEffectCallback::RainLanding;
      request.CallbackData = "layer frag 3";
    }
    ASSERT_TRUE(Manager.CreateZelEffectFromFile(TEffectList::Screen, request));
  }
  // Drop was made at 1000 and lives half a second, so this tick ends it and runs the handler,
  // which leaves Star and adds Splash. The second tick shows that the callback is not run again.
  Manager.TickEffectsTimer(1600, {});
  Manager.TickEffectsTimer(1700, {});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(data, std::vector<std::string>{"layer frag 3"});
  std::vector<std::string> left;
  for (int i = 0; i < Manager.Count(TEffectList::Screen); ++i) left.push_back(Manager.Record(TEffectList::Screen, i)->Name);
  EXPECT_EQ(left, (std::vector<std::string>{"Star", "Splash"}));
  // Bulk clears run no callbacks.
  TEffectRequest drop = Request("Drop", "efShort.xml");
  drop.OnDelete = bf::TEffectCallback::RainLanding;
  ASSERT_TRUE(Manager.CreateZelEffectFromFile(TEffectList::Screen, drop));
  Manager.ClearList(TEffectList::Screen);
  EXPECT_EQ(calls, 1);
}

TEST_F(EffectManagerTest, TheIntroSlidePutsTheStackAtItsPlace) {
  // The slide the game makes: the picture's centre from (970,399) to (629,399) in one second.
  TEffectRequest slide = Request("", "efMove.xml", {0, 0});
  // Text names the picture that replaces the effect's own. The last argument of the call below is
  // the lifetime in milliseconds: the flight file itself says 0.3 seconds, yet the slide must last
  // for the whole second of its path.
  slide.Text = "Stack.png";
  ASSERT_TRUE(Manager.CreateMoveEffect(slide, "FContour",
                                       "Set Linear; Set Timing 1; Path (970,399) (629,399); Ending Stop;", 1000));
  struct TCase {
    uint32_t At;
    int Left;  // the picture's left edge; its top stays at 191
  };
  // The centre is at 970 - 341 * t, and the left edge lies 170 before it. At 1500 that is 799.5 -
  // 170 = 629.5, which rounds to the even 630; at 1999 it is 629.341 - 170, drawn at 459. The top
  // is 399 - 208 = 191.
  for (const TCase c : {TCase{1333, 686}, TCase{1500, 630}, TCase{1999, 459}}) {
    SCOPED_TRACE(c.At);
    Manager.TickEffectsTimer(c.At, {});
    const TRects redraw = Draw();
    // The corner pixel is checked together with its neighbours to the left and above, so a picture
    // that is one pixel off in either direction fails.
    EXPECT_EQ(PixelAt(Frame(), c.Left, 191), Grey(0x80));
    EXPECT_EQ(PixelAt(Frame(), c.Left - 1, 191), 0u);
    EXPECT_EQ(PixelAt(Frame(), c.Left, 190), 0u);
    ASSERT_EQ(redraw.size(), 1u);
    EXPECT_EQ(redraw[0].Left, c.Left);
    EXPECT_EQ(redraw[0].Top, 191);
  }
  Manager.TakeFullScreenMark();
  Manager.TickEffectsTimer(2000, {});
  EXPECT_EQ(Manager.Count(TEffectList::Screen), 0);
  EXPECT_TRUE(Manager.TakeFullScreenMark());
  // Nothing is drawn any more, and the last box is recomposed once so no ghost stays.
  const TRects after = Draw();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].Left, 459);
  // The box of the ended slide is handed out by one drawing only; a second one has nothing left to
  // redraw.
  EXPECT_TRUE(Draw().empty());
}

TEST_F(EffectManagerTest, AFlightLandsAtItsEndAndRoundsHalvesToEven) {
  TEffectRequest flight = Request("", "efMove.xml", {0, 0});
  flight.Text = "Dot.png";
  ASSERT_TRUE(Manager.CreateMoveEffect(flight, "FContour", "Set Linear; Set Timing 1; Path (0,10) (5,10); Ending Stop;",
                                       1000));
  // Half of the way from 0 to 5 is 2.5. Dot.png is one pixel wide, so its half width is 0 and the
  // rounding shows directly in the column that is lit.
  Manager.TickEffectsTimer(1500, {});  // x 2.5 draws at 2
  Draw();
  EXPECT_EQ(PixelAt(Frame(), 2, 10), Grey(0x40));
  EXPECT_EQ(PixelAt(Frame(), 3, 10), 0u);
  TEffectRequest fly = Request("", "efMove.xml", {0, 0});
  fly.Text = "Dot.png";
  ASSERT_TRUE(Manager.CreateMoveEffect(fly, "FContour", "Set Linear; Set Timing 0.3; Path (300,200) (620,448); Ending Stop;",
                                       std::nullopt));
  // This flight starts at 1500, where the last tick left the clock, and takes 0.3 seconds. At 1799
  // it has done 299/300 of its way: x is about 618.93 and y about 447.17, drawn at 619, 447.
  Manager.TickEffectsTimer(1799, {});
  Draw();
  EXPECT_EQ(PixelAt(Frame(), 619, 447), Grey(0x40));  // one step short of the end
}

TEST_F(EffectManagerTest, TheCursorFollowsTheMouseAndKeepsItsLookOnAFailedChange) {
  // The same type is set twice on purpose: the second call must not add another trail record to
  // the list.
  Manager.ChangeCursorType(1);
  Manager.ChangeCursorType(1);
  EXPECT_EQ(Manager.Count(TEffectList::Screen), 1);  // one trail record
  ASSERT_TRUE(Manager.HasCursor());
  Engine.FillSurface("MemoryBufer", 0);
  std::optional<TRect> area = Manager.DrawCursorEffect(Buffer, {300, 200});
  EXPECT_EQ(PixelAt(Frame(), 300, 200), Grey(0xC0));  // the hot spot is the picture's top-left
  EXPECT_EQ(PixelAt(Frame(), 329, 241), Grey(0xC0));
  EXPECT_EQ(PixelAt(Frame(), 299, 200), 0u);
  ASSERT_TRUE(area);
  EXPECT_EQ(*area, (TRect{300, 200, 331, 243}));
  // The returned area joins the old box, 300,200 to 331,243, with the new one, 700,100 to 731,143.
  // Without the old part the cursor's former picture would stay on the screen.
  area = Manager.DrawCursorEffect(Buffer, {700, 100});
  EXPECT_EQ(*area, (TRect{300, 100, 731, 243}));  // the old place is recomposed too
  bf::TLogCapture log;
  // A failed change must leave the current cursor in use, so the player is not left without one.
  EXPECT_FALSE(Manager.ChangeCursorEffect("efNone.xml"));
  EXPECT_TRUE(Manager.HasCursor());
  EXPECT_TRUE(log.Contains("Exception error in TZelGameEngine.ChangeCursorEffect efNone.xml"));
  // The trail record's end, 300 ms later, redraws the whole screen.
  Manager.TakeFullScreenMark();
  Manager.TickEffectsTimer(1300, {});
  EXPECT_EQ(Manager.Count(TEffectList::Screen), 0);
  EXPECT_TRUE(Manager.TakeFullScreenMark());
  EXPECT_TRUE(Manager.TakeFullRedrawRequest());
}

TEST_F(EffectManagerTest, TheCatPlaysWhatItIsToldAndReportsAnEndOnce) {
  // The rest loops: no lifetime, never ends by itself.
  EXPECT_EQ(Manager.StartCatAnimation(1, 1000), 0);
  ASSERT_NE(Manager.CatEffect(1), nullptr);
  // The return value is the lifetime in milliseconds, 0 for an animation without one. Started at
  // 1500, this one runs until 3500, so the tick at 3000 reports nothing and the one at 3500 does.
  EXPECT_EQ(Manager.StartCatAnimation(2, 1500), 2000);
  ASSERT_NE(Manager.CatEffect(2), nullptr);
  EXPECT_NE(Manager.CatEffect(1), nullptr);  // the previous one stays for the cross-fade
  Manager.TickEffectsTimer(3000, {});
  EXPECT_TRUE(Manager.TakeEndedCatAnimations().empty());
  Manager.TickEffectsTimer(3500, {});
  EXPECT_EQ(Manager.TakeEndedCatAnimations(), std::vector<int>{2});
  // Taking the ended animations empties the report, and later ticks must not put the same end into
  // it again although the effect has not been restarted.
  Manager.TickEffectsTimer(3600, {});
  EXPECT_TRUE(Manager.TakeEndedCatAnimations().empty());
  Manager.TickEffectsTimer(900000, {});
  EXPECT_TRUE(Manager.TakeEndedCatAnimations().empty());  // the rest still runs
  // Started again, it may end again.
  EXPECT_EQ(Manager.StartCatAnimation(2, 900000), 2000);
  Manager.TickEffectsTimer(902001, {});
  EXPECT_EQ(Manager.TakeEndedCatAnimations(), std::vector<int>{2});
}

TEST_F(EffectManagerTest, ACatAnimationThatCannotBeReadLeavesNoEffectAndNoLifetime) {
  const struct {
    int Animation;
    const char* Expected;
  } cases[] = {{3, "Exception error in TZelGameEngine.DrawCat!"}, {0, nullptr}, {7, nullptr}};
  for (const auto& c : cases) {
    bf::TLogCapture log;
    EXPECT_EQ(Manager.StartCatAnimation(c.Animation, 1000), 0) << c.Animation;
    EXPECT_EQ(Manager.CatEffect(c.Animation), nullptr) << c.Animation;
    if (c.Expected) {
      EXPECT_TRUE(log.Contains(c.Expected)) << c.Animation;
    }
  }
  // A cleared cat holds no effect, and one that ended before the clearing is not reported.
  Manager.StartCatAnimation(2, 1000);
  // The animation ended at 3000 and its end is waiting to be taken. The clearing has to drop that
  // report as well, or the caller would hear of an animation that no longer exists.
  Manager.TickEffectsTimer(3001, {});
  Manager.ClearCatAnimations();
  EXPECT_EQ(Manager.CatEffect(2), nullptr);
  EXPECT_TRUE(Manager.TakeEndedCatAnimations().empty());
}

TEST_F(EffectManagerTest, AdditiveOutputSumsOverlappingParticles) {
  // The path covers 1000 pixels in 1000 seconds, one pixel a second, and the start interval of 1
  // sets the two particles a second apart. That gives the one-pixel step the checks below rely on.
  Files["efAdd.xml"] = EffectFile(
      "<Function Name=\"X\" Dim=\"2\" Type=\"piecewise\"><Script>Set Linear; Set Timing 1000; Path (0,0) (1000,0);"
      "</Script></Function>",
      "<Morph Name=\"Step\" Dim=\"2\"><Functions><Function Name=\"X\"/></Functions></Morph>",
      "<Particle Name=\"P\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"Step\"/></Particle>",
      "<ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>2</InitParticles><InitInterval>1</InitInterval>"
      "<Resource>Stack.png</Resource><OutputMode>1</OutputMode></ParticleSystem>");
  ASSERT_TRUE(Manager.CreateZelEffectFromFile(TEffectList::Screen, Request("Add", "efAdd.xml", {200, 300})));
  Manager.TickEffectsTimer(1000, {});
  // The ground is 0x10 and not black, so that adding to it differs from painting over it: one
  // particle gives 0x10 + 0x80 = 0x90. Draw() would clear the frame to 0, so the manager is called
  // directly.
  Engine.FillSurface("MemoryBufer", 0x10);
  TRects redraw;
  Manager.DrawZelScreenEffects(Buffer, TEffectList::Screen, redraw);
  // The two particles stand one pixel apart; where they overlap both add.
  EXPECT_EQ(PixelAt(Frame(), 200, 300), Grey(0x10 + 0x80 + 0x80 > 0xFF ? 0xFF : 0x10 + 0x80 + 0x80));
  // The left edge is 200 - 170 = 30 and the top 300 - 208 = 92. The other particle begins at
  // column 31, so column 30 shows a single addition.
  EXPECT_EQ(PixelAt(Frame(), 30, 92), Grey(0x90));  // the first particle's left column alone
  EXPECT_EQ(PixelAt(Frame(), 29, 92), Grey(0x10));
}

TEST(ParticleLook, PlacesAndColoursAParticleFromItsSlots) {
  struct TCase {
    const char* Label;
    float X, Y, Alpha, ColorValue;
    bool Visible;
    int X0, Y0;
    uint8_t Opacity, Tint;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The place is 100 less the half sizes 15 and 21, hence 85, 79. Alpha 0.5 gives 127.5 and is cut
  // to 127, while places round halves to even: 102.5 becomes 102 and 103.5 becomes 104. Tint falls
  // as the colour value rises, 0.75 * 255 giving 191, and 0 means no tint, so the full value gives
  // 1 instead.
  const TCase cases[] = {
      {"the picture centred on its place", 0, 0, 0.5f, 0.25f, true, 85, 79, 127, 191},
      {"full colour value paints the shape", 0, 0, 1, 1, true, 85, 79, 255, 1},
      {"no colour value, no tint", 0, 0, 1, 0, true, 85, 79, 255, 0},
      {"alpha above one saturates", 0, 0, 2.5f, 0, true, 85, 79, 255, 0},
      {"alpha below zero saturates", 0, 0, -1, -3, true, 85, 79, 0, 255},
      {"halves round to even", 2.5f, 3.5f, 1, 0, true, 87, 83, 255, 0},
      {"an undefined place hides it", nan, 0, 1, 0, false, 0, 0, 0, 0},
      {"a place far away hides it", 3e6f, 0, 1, 0, false, 0, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    bf::TZelParticle p;
    // The slots are read by position: 0 is the place, 1 the alpha, 2 the colour and 3 the colour
    // value.
    p.Params.resize(6);
    p.Params[0].Value = bf::TVect{{c.X, c.Y, 0}};
    p.Params[1].Value = bf::TVect{{c.Alpha, 0, 0}};
    p.Params[2].Value = bf::TVect{{255, 300, -4}};
    p.Params[3].Value = bf::TVect{{c.ColorValue, 0, 0}};
    const bf::TParticleLook look = bf::ParticleLook(p, {100, 100}, 15, 21);
    EXPECT_EQ(look.Visible, c.Visible);
    // For a hidden particle only Visible is checked; its other expected values are fillers.
    if (!c.Visible) continue;
    EXPECT_EQ(look.X0, c.X0);
    EXPECT_EQ(look.Y0, c.Y0);
    EXPECT_EQ(look.Alpha, c.Opacity);
    EXPECT_EQ(look.Tint, c.Tint);
    EXPECT_EQ(look.Color, 0x00FFFFu);  // red 255, green saturated, blue 0
    EXPECT_EQ(look.Box, (TRect{c.X0, c.Y0, c.X0 + 31, c.Y0 + 43}));
  }
}

TEST(PictureFrames, FindsEachFrameOfASheet) {
  struct TCase {
    const char* Label;
    int Width, Height, Count, PerLine, Frame;
    std::optional<TRect> Expected;
    int HalfWidth, HalfHeight;
  };
  // In the first case 120 frames in rows of ten make 12 rows, so a cell is 213 x 192. Frame 37 is
  // in column 7 of row 3 and starts at 1491, 576; its right and bottom, 1703 and 767, are the last
  // pixels inside. A PerLine of 0 puts all frames in one row, and divisions drop the remainder:
  // 200 / 3 gives 66, half of it 33.
  const TCase cases[] = {
      {"rows of ten", 2130, 2304, 120, 10, 37, TRect{1491, 576, 1703, 767}, 106, 96},
      {"one row", 200, 50, 4, 0, 2, TRect{100, 0, 149, 49}, 25, 25},
      {"a last row not full", 100, 30, 7, 5, 6, TRect{20, 15, 39, 29}, 10, 7},
      {"a frame past the last draws nothing", 200, 50, 4, 0, 4, std::nullopt, 25, 25},
      {"a negative frame draws nothing", 200, 50, 4, 3, -1, std::nullopt, 33, 12},
      {"no frames: the whole picture", 30, 42, 0, 0, 9, TRect{0, 0, 29, 41}, 15, 21},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const bf::TSystemPicture p = bf::PictureFrames(c.Width, c.Height, c.Count, c.PerLine);
    // Both sides are optional, so this one comparison also covers the frames that must give no
    // rectangle. The half sizes are checked even then, because they belong to the sheet and not to
    // the frame.
    EXPECT_EQ(bf::FrameRect(p, c.Frame), c.Expected);
    EXPECT_EQ(p.HalfWidth, c.HalfWidth);
    EXPECT_EQ(p.HalfHeight, c.HalfHeight);
  }
}

}  // namespace
