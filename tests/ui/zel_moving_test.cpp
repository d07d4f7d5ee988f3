// Frame animations: the list read from its text, frames over time, the size and place of the
// first frame, and texts that would divide by zero or allocate without bound.
#include "ui/zel_moving.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "tests/ui/widget_fixture.h"

namespace {

using bf::TZelMoving;
using bf_test::TTestEngine;

// Prepares pictures whose sizes divide evenly or not at all: a.png gives four frames of 20 pixels,
// b.png two of 15 or three of 10, and thin.png has fewer pixels than the frames asked of it.
struct TMovingFixture : testing::Test {
  TTestEngine Engine;
  void SetUp() override {
    Engine.Graphic.Sizes["a.png"] = {80, 20};
    Engine.Graphic.Sizes["b.png"] = {30, 10};
    Engine.Graphic.Sizes["thin.png"] = {3, 5};
    Engine.Make("TZelForm", "F", "Screen", {{"Left", "100"}, {"Top", "50"}, {"Width", "400"}, {"Height", "300"}});
  }
  TZelMoving& Make(const char* picture) {
    return Engine.Make<TZelMoving>("TZelMoving", bf_test::Numbered("M", Engine.Count()), "F",
                                   {{"AutoSize", "asPicture"}, {"Picture", picture}});
  }
};

// Step picks the entry and frame for a time, and Draw then shows that frame's part of the picture,
// so each case checks both the choice and the cut.
TEST_F(TMovingFixture, FramesFollowTheTime) {
  // An entry reads picture, frames, time per frame and a pause after the last one. In the
  // two-picture list a.png lasts 4 * 100 = 400 and b.png 2 * 50 + 100 = 200: time 450 is 50 into
  // b.png, its frame 1, and 601 wraps at 600 to time 1. Counts of zero or less, or none given,
  // show the whole picture. Five frames in 3 pixels would be 0 wide, so a frame is one pixel.
  const struct {
    const char* Picture;
    bf::TTick Now;
    size_t Entry;
    int Frame;
    bf::TRect Source;  // inclusive
  } cases[] = {
      {"a.png:4:100:0", 0, 0, 0, {0, 0, 19, 19}},
      {"a.png:4:100:0", 99, 0, 0, {0, 0, 19, 19}},
      {"a.png:4:100:0", 100, 0, 1, {20, 0, 39, 19}},
      {"a.png:4:100:0", 399, 0, 3, {60, 0, 79, 19}},
      {"a.png:4:100:0", 400, 0, 0, {0, 0, 19, 19}},
      {"a.png:4:100:0", 1'000'000'000'250, 0, 2, {40, 0, 59, 19}},
      {"a.png:4:100:0;b.png:2:50:100", 450, 1, 1, {15, 0, 29, 9}},
      {"a.png:4:100:0;b.png:2:50:100;", 601, 0, 0, {0, 0, 19, 19}},
      {"a.png", 5000, 0, 0, {0, 0, 79, 19}},
      {"a.png:0:0:0", 5000, 0, 0, {0, 0, 79, 19}},
      {"a.png:0:100", 150, 0, 0, {0, 0, 79, 19}},
      {"a.png:4:0:300", 150, 0, 0, {0, 0, 19, 19}},
      {"a.png:-3:-5:-7", 150, 0, 0, {0, 0, 79, 19}},
      {"thin.png:5:10", 20, 0, 2, {2, 0, 2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Picture) + " at " + std::to_string(c.Now));
    TZelMoving& m = Make(c.Picture);
    m.Step(c.Now);
    EXPECT_EQ(m.CurrentEntry(), c.Entry);
    EXPECT_EQ(m.CurrentFrame(), c.Frame);
    Engine.Graphic.Draws.clear();
    m.Draw();
    ASSERT_EQ(Engine.Graphic.Draws.size(), 1u);
    EXPECT_EQ(Engine.Graphic.Draws[0].Source, c.Source);
    EXPECT_EQ(Engine.Graphic.Draws[0].Opacity, 255);
  }
}

TEST_F(TMovingFixture, EveryFrameShowsForItsTimeAndTheLoopRepeats) {
  TZelMoving& m = Make("a.png:4:100:0");
  std::string shown;
  // Sixteen samples 50 apart hit each 100 long frame twice and cover two loops of 400, so a frame
  // shown too long or skipped changes the string.
  for (bf::TTick t = 0; t < 800; t += 50) {
    m.Step(t);
    shown += std::to_string(m.CurrentFrame());
  }
  EXPECT_EQ(shown, "0011223300112233");
}

TEST_F(TMovingFixture, AFrameChangeIsRedrawnAndNoChangeIsNot) {
  TZelMoving& m = Make("a.png:4:100:0");
  m.Step(0);
  // Making the object and its first step may mark it as changed; clearing that leaves the flag to
  // the steps below. Time 50 is still frame 0, time 150 is frame 1.
  m.ClearChanged();
  m.Step(50);
  EXPECT_FALSE(m.Changed());
  m.Step(150);
  EXPECT_TRUE(m.Changed());
}

TEST_F(TMovingFixture, TheFirstFrameGivesSizeAndPlace) {
  TZelMoving& m = Engine.Make<TZelMoving>(
      "TZelMoving", "M", "F",
      {{"Width", "100"}, {"Height", "50"}, {"PictureHAlign", "phaCenter"}, {"PictureVAlign", "pvaBottom"},
       {"PictureShiftLeft", "7"}, {"Picture", "a.png:4:100:0;b.png"}});
  EXPECT_EQ(m.Width(), 100);
  // The frame is 20 by 20, not the 80 of the whole picture: x is 100 / 2 - 20 / 2 = 40 and y is 50
  // - 20 = 30. The left shift of 7 does not move the centred frame.
  EXPECT_EQ(m.PictureOffset(), (bf::TPoint{50 - 10, 50 - 19 - 1}));
  EXPECT_EQ(m.GetPictureNames(), (std::vector<std::string>{"a.png", "b.png"}));
  TZelMoving& sized = Make("b.png:3:10:0");
  EXPECT_EQ(sized.Width(), 10);
  EXPECT_EQ(sized.Height(), 10);
}

TEST_F(TMovingFixture, PicturesLoadedLaterAreCutOnRelayout) {
  TZelMoving& m = Make("late.png:2:10:0");
  m.Draw();
  EXPECT_TRUE(Engine.Graphic.Draws.empty()) << "a picture not loaded draws nothing";
  EXPECT_EQ(m.Width(), 0);
  Engine.Graphic.Sizes["late.png"] = {40, 8};
  // The frames could not be cut while the size was unknown. Relayout does it now: 40 / 2 = 20
  // pixels each, which also sets the width.
  m.Relayout();
  EXPECT_EQ(m.Width(), 20);
  m.Draw();
  ASSERT_EQ(Engine.Graphic.Draws.size(), 1u);
  EXPECT_EQ(Engine.Graphic.Draws[0].Source, (bf::TRect{0, 0, 19, 7}));
}

TEST_F(TMovingFixture, TextsBeyondTheLimitsAreCutAndBadNumbersRefused) {
  bf::TLogCapture log;
  std::string many;
  // One such entry would last 2e9 * 2e9 = 4e18, so the third would pass the signed 64-bit limit of
  // about 9.2e18. The limits on entries and frames also bound the number of rectangles held.
  for (int i = 0; i < 100; ++i) many += "a.png:2000000000:2000000000:2000000000;";
  TZelMoving& m = Make(many.c_str());
  EXPECT_EQ(m.Entries().size(), TZelMoving::MaxEntries);
  EXPECT_EQ(m.Entries()[0].Frames, TZelMoving::MaxFrames);
  EXPECT_EQ(m.Entries()[0].FrameRects.size(), size_t(TZelMoving::MaxFrames));
  EXPECT_GT(m.Entries().back().EndTime, 0) << "end times do not overflow";
  m.Step(1'234'567'890'123);
  EXPECT_LT(m.CurrentFrame(), TZelMoving::MaxFrames);

  // The text is refused as a whole: the list from before stays in use rather than being emptied or
  // half replaced.
  EXPECT_THROW(Engine.SetProp(m.Name(), "Picture", "a.png:x"), bf::TPropertyError);
  EXPECT_EQ(m.Entries().size(), TZelMoving::MaxEntries) << "a refused text changes nothing";
}

}  // namespace
