// Sliders dragged and clicked along their track and buttons, sliders without a range or a room
// to move in, a slider and a grid linked both ways, and progress bars from empty to full and
// past it.
#include "ui/zel_slider.h"

#include <gtest/gtest.h>

#include "tests/ui/widget_font_fixture.h"
#include "ui/widget_keys.h"
#include "ui/zel_grid.h"

namespace {

using bf::TMouseButton;
using bf::TShift;
using bf::TZelSlider;

// Each test builds a slider with known picture sizes, feeds it mouse events, keys or direct
// positions, and checks the position, the queued scripts or the recorded draws. A drag needs a
// press on the bar before moves with the left button held, and ends with the release. Every
// OnChange lands in the script queue, which MakeSlider empties so that a test counts only its own
// changes. The linked grid test watches the same queue for echoes between the two widgets.
struct TSliderFixture : bf_test::TWidgetFontFixture {
  void SetUp() override {
    TWidgetFontFixture::SetUp();
    // The bar can travel 200 - 20 = 180 pixels over a range of 100, which gives the 1.8 pixels a
    // step.
    Engine.Graphic.Sizes = {{"track.png", {200, 20}}, {"bar.png", {20, 20}}, {"up.png", {10, 20}},
                            {"down.png", {10, 20}},   {"pb.png", {100, 10}}, {"step.png", {10, 10}}};
  }
  // At (110, 60) on the screen, 200 x 20; the bar's offset is 1.8 pixels a step of position.
  TZelSlider& MakeSlider(std::initializer_list<std::pair<const char*, const char*>> props) {
    TZelSlider& s = Make<TZelSlider>("TZelSlider", {{"Left", "10"}, {"Top", "10"}, {"Width", "200"}, {"Height", "20"},
                                                    {"Picture", "track.png"}, {"BarPicture", "bar.png"},
                                                    {"UpPicture", "up.png"}, {"DownPicture", "down.png"}, {"Min", "0"},
                                                    {"Max", "100"}, {"Step", "1"}, {"BigStep", "10"},
                                                    {"OnChange", "ExecMethod Method=\"Change\";"}});
    // The test's own properties come second and so override the defaults above, such as Step or
    // Picture.
    Engine.Apply(s.Name(), props);
    // Discards scripts queued while the properties were applied, for example by a starting
    // Position.
    Scripts();
    return s;
  }
};

// The bar's centre follows the mouse. At 174 its offset is 174 - 110 - 10 = 54, and 54 / 1.8 = 30;
// at 219 it is 99, giving 55, which snaps up to 60 with a Step of 10. At 170 the offset of 50
// gives 27.8, rounded to 28. Mouse places beyond the track end at 0 or 100.
TEST_F(TSliderFixture, ADragSnapsToTheStepAndStaysInTheRange) {
  const struct {
    const char* Step;
    int X;
    int32_t Position;
  } cases[] = {
      {"10", 174, 30}, {"10", 219, 60}, {"10", 100, 0}, {"10", 400, 100}, {"1", 170, 28}, {"1", 300, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(bf_test::Numbered(c.Step, c.X));
    TZelSlider& s = MakeSlider({{"Step", c.Step}, {"Position", "50"}});
    s.MouseDown(TMouseButton::Left, {}, 205, 70);  // on the bar at 200..220
    ASSERT_TRUE(s.Dragging());
    s.MouseMove({TShift::Left}, c.X, 70);
    // The release comes at the place of the last move, so it must not queue a second OnChange.
    s.MouseUp(TMouseButton::Left, {}, c.X, 70);
    EXPECT_FALSE(s.Dragging());
    EXPECT_EQ(s.Position(), c.Position);
    EXPECT_EQ(Scripts().size(), c.Position == 50 ? 0u : 1u) << "OnChange once, on a change only";
  }
}

// The track moves by BigStep and the buttons by Step. Both buttons lie over the track, so 115 has
// to give 39 and not 40: the button is hit first.
TEST_F(TSliderFixture, APressMovesByTheStepsOfWhatItHits) {
  // Up button 110..120, track 110..310, bar 200..220 at 50, down button 300..310.
  const struct {
    const char* Case;
    int X;
    int32_t Position;
  } cases[] = {
      {"the track before the bar", 150, 40},
      {"the track after the bar", 250, 60},
      {"the up button over the track", 115, 39},
      {"the down button over the track", 305, 61},
      {"the bar starts a drag", 210, 50},
      {"outside", 320, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // A new slider at 50 for each case keeps one press from moving the bar under the next.
    TZelSlider& s = MakeSlider({{"Position", "50"}});
    s.MouseDown(TMouseButton::Left, {}, c.X, 70);
    EXPECT_EQ(s.Position(), c.Position);
  }
}

// Each case takes away something the drag has to divide by: the range, the free pixels (20 - 20 =
// 0) or the step. The drag still starts, but moves nothing.
TEST_F(TSliderFixture, NoRangeNoRoomOrNoStepLeavesTheDragWhereItIs) {
  const struct {
    const char* Case;
    std::initializer_list<std::pair<const char*, const char*>> Props;
  } cases[] = {
      {"Max equals Min", {{"Max", "0"}}},
      {"a track no longer than its bar", {{"Picture", "bar.png"}}},
      {"Step 0", {{"Step", "0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TZelSlider& s = MakeSlider(c.Props);
    const int32_t before = s.Position();
    // The press is placed from the bar's own offset, so it hits the bar wherever the case has put
    // it.
    s.MouseDown(TMouseButton::Left, {}, 110 + s.BarOffset() + 5, 70);
    ASSERT_TRUE(s.Dragging());
    // On an ordinary slider this move would reach (250 - 120) / 1.8, about 72, so an unchanged
    // position is a real result.
    s.MouseMove({TShift::Left}, 250, 70);
    EXPECT_EQ(s.Position(), before);
  }
}

TEST_F(TSliderFixture, PositionsAreClampedAndTheSameOneQueuesNothing) {
  TZelSlider& s = MakeSlider({});
  s.SetPosition(500);
  EXPECT_EQ(s.Position(), 100);
  // Reading the queue also empties it, so the next check covers only the repeated position.
  EXPECT_EQ(Scripts(), (std::vector<std::string>{"ExecMethod Method=\"Change\";"}));
  s.SetPosition(100);
  EXPECT_TRUE(Scripts().empty());
  s.SetMin(200);  // Min above Max: Min wins
  s.SetPosition(0);
  // With a range of 200 down to 100 both limits cannot hold; 0 ends at Min although that is above
  // Max.
  EXPECT_EQ(s.Position(), 200);
}

TEST_F(TSliderFixture, ALinkedGridAndSliderFollowEachOtherOnce) {
  auto& grid = Make<bf::TZelGrid>("TZelGrid", {{"Left", "0"}, {"Top", "100"}, {"Width", "100"}, {"Height", "100"},
                                               {"RowsHeight", "20"}, {"AddColumns", "Width=\"100\";"},
                                               {"OnMouseDown", "ExecMethod Method=\"Pick\";"}});
  std::string cells;
  // One column means one cell makes a row, so the twenty cells give rows 0 to 19.
  for (int i = 0; i < 20; ++i) cells += bf_test::Numbered("Text=\"", i).append("\";");
  Engine.Apply(grid.Name(), {{"AddCells", cells.c_str()}});
  TZelSlider& s = MakeSlider({});
  Engine.Apply(s.Name(), {{"LinkedObjectName", grid.Name().c_str()}});
  // Naming the grid on the slider also sets the link back from the grid, and the slider takes the
  // last row, 19, as its Max.
  EXPECT_EQ(grid.LinkedObjectName(), s.Name());
  EXPECT_EQ(s.Max(), 19);
  Scripts();

  s.SetPosition(10);
  EXPECT_EQ(grid.Position(), 10);
  // Rows of 20 pixels in a height of 100 leave five visible, so showing row 10 at the bottom puts
  // row 6 at the top.
  EXPECT_EQ(grid.FirstVisibleRow(), 6);
  EXPECT_EQ(Scripts().size(), 2u) << "the slider's OnChange and the grid's OnMouseDown";

  grid.SetFocused(true);
  grid.KeyDown(bf::KeyDown, {});
  EXPECT_EQ(s.Position(), 11);
  // The key starts the change in the grid this time, yet again each side queues one script; an
  // endless echo or a repeated one would raise the count.
  EXPECT_EQ(Scripts().size(), 2u);

  s.SetMax(5);  // a linked slider's range follows the grid's rows
  EXPECT_EQ(s.Max(), 19);
}

TEST_F(TSliderFixture, DrawsTrackBarAndButtons) {
  TZelSlider& s = MakeSlider({{"Position", "50"}, {"MouseOverBarPicture", "over.png"}});
  s.Draw();
  EXPECT_EQ(Engine.Graphic.DrawnPictures(), (std::vector<std::string>{"track.png", "bar.png", "up.png", "down.png"}));
  // Position 50 puts the bar at 110 + 90 = 200, and the down button ends with the track at 310, so
  // it starts at 300.
  EXPECT_EQ(Engine.Graphic.Draws[1].X, 200);
  EXPECT_EQ(Engine.Graphic.Draws[3].X, 300);
  Engine.Graphic.Draws.clear();
  // The mouse is over the track, not over the bar at 200..220: being anywhere inside the slider is
  // enough to change the bar's picture.
  s.MouseMove({}, 150, 70);
  s.Draw();
  EXPECT_EQ(Engine.Graphic.Draws[1].Picture, "over.png");
}

// With a shift of 5 and bars of 10, nine bars end at 95 of the 100 pixels and a tenth would end at
// 105, so nine is the most even far past Max. A third of the range gives three.
TEST_F(TSliderFixture, AProgressBarFillsByItsPositionAndNeverPastItsWidth) {
  const struct {
    const char* Case;
    const char* Position;
    const char* StepWidth;
    const char* Max;
    int64_t Bars;
  } cases[] = {
      {"empty", "0", "10", "99", 0},   {"a third", "33", "10", "99", 3},          {"full", "99", "10", "99", 9},
      {"far past Max", "1000000000", "10", "99", 9}, {"below Min", "-50", "10", "99", 0},
      {"no step width", "50", "0", "99", 0},         {"no range", "50", "10", "0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    auto& pb = Make<bf::TZelProgressBar>("TZelProgressBar", {{"Left", "10"}, {"Top", "10"}, {"Width", "100"},
                                                             {"Height", "10"}, {"Picture", "pb.png"},
                                                             {"BarPicture", "step.png"}, {"BarShiftLeft", "5"},
                                                             {"Min", "0"}, {"Max", c.Max}, {"StepWidth", c.StepWidth},
                                                             {"Position", c.Position}});
    EXPECT_EQ(pb.BarCount(), c.Bars);
    Engine.Graphic.Draws.clear();
    pb.Draw();
    // The background is always one draw, and each bar adds one, so an empty progress bar still
    // draws once.
    ASSERT_EQ(Engine.Graphic.Draws.size(), static_cast<size_t>(c.Bars) + 1);
    if (c.Bars > 0) {
      // Bars start at 110 + 5 = 115 and follow every 10 pixels; the ninth is at 195.
      EXPECT_EQ(Engine.Graphic.Draws.back().X, 115 + (c.Bars - 1) * 10);
    }
  }
}

}  // namespace
