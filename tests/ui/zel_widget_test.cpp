// The widget base: layout by alignment, auto size and picture offset, the area a changed widget
// remembers, drawing, and the copy of a widget.
#include "ui/zel_widget.h"

#include <gtest/gtest.h>

#include "tests/ui/widget_fixture.h"

namespace {

using bf::TZelInterfaceObject;
using bf_test::TTestEngine;

using TProps = std::initializer_list<std::pair<const char*, const char*>>;

// Each test adds widgets to a form at (100, 50) of 400 x 300 and compares their places, changed
// areas, draws or copied properties. Properties are applied in the order listed, which decides the
// result where an alignment or auto size takes over from a plain value. Left and Top count from
// the parent, AbsLeft and AbsTop from the screen. Change tracking runs from one ClearChanged to
// the next, so tests clear it after building a widget and before the step they watch.
struct TWidgetFixture : testing::Test {
  TTestEngine Engine;
  void SetUp() override {
    // Giving the picture a size makes it count as loaded; the case with missing.png relies on a
    // name that is not registered here.
    Engine.Graphic.Sizes["p120.png"] = {120, 40};
    Engine.Make("TZelForm", "F", "Screen", {{"Left", "100"}, {"Top", "50"}, {"Width", "400"}, {"Height", "300"}});
  }
};

// Centring gives (400 - 100) / 2 = 150, bottom with a shift 300 - 20 - 10 = 270, and right with a
// shift 400 - 100 - 5 = 295. The cases on the screen itself come out as an area of 800 x 600.
TEST_F(TWidgetFixture, LayoutByAlignmentAutoSizeAndPicture) {
  const struct {
    const char* Case;
    const char* Parent;
    // Order matters: a Width before AutoSize is stored, while the same property after it is
    // ignored.
    TProps Props;
    int Left, Top, Width, Height;
    // Offset is where the picture starts within its widget, and is negative when the picture is
    // larger: (100 - 120) / 2 + 3 = -7 across, and 60 - 40 - 2 = 18 down.
    bf::TPoint Abs, Offset;
  } cases[] = {
      {"centred: a later Left is ignored", "F",
       {{"Width", "100"}, {"Height", "20"}, {"HAlign", "haCenter"}, {"Left", "7"}},
       150, 0, 100, 20, {250, 50}, {0, 0}},
      {"centred: a new Width centres again", "F",
       {{"Width", "100"}, {"HAlign", "haCenter"}, {"Width", "60"}}, 170, 0, 60, 0, {270, 50}, {0, 0}},
      {"centred on the screen without a parent", "Screen",
       {{"Width", "200"}, {"HAlign", "haCenter"}, {"VAlign", "vaCenter"}}, 300, 300, 200, 0, {300, 300}, {0, 0}},
      {"bottom with a shift up", "F",
       {{"Height", "20"}, {"VAlign", "vaBottom"}, {"ShiftTop", "-10"}}, 0, 270, 0, 20, {100, 320}, {0, 0}},
      {"right with a shift left", "F",
       {{"Width", "100"}, {"HAlign", "haRight"}, {"ShiftLeft", "-5"}}, 295, 0, 100, 0, {395, 50}, {0, 0}},
      {"justified fills the parent", "F", {{"HAlign", "haJustify"}, {"VAlign", "vaJustify"}}, 0, 0, 400, 300,
       {100, 50}, {0, 0}},
      {"justified leaves an auto size alone", "F",
       {{"Left", "4"}, {"Picture", "p120.png"}, {"AutoSize", "asPicture"}, {"HAlign", "haJustify"}}, 4, 0, 120,
       40, {104, 50}, {0, 0}},
      {"picture size, and a later Width is ignored", "F",
       {{"Picture", "p120.png"}, {"AutoSize", "asPicture"}, {"Width", "5"}, {"Height", "5"}}, 0, 0, 120, 40,
       {100, 50}, {0, 0}},
      {"a picture not loaded leaves size and offset", "F",
       {{"Width", "50"}, {"Height", "30"}, {"PictureHAlign", "phaCenter"}, {"AutoSize", "asPicture"},
        {"Picture", "missing.png"}},
       0, 0, 50, 30, {100, 50}, {0, 0}},
      {"picture centred and at the bottom, with shifts", "F",
       {{"Width", "100"}, {"Height", "60"}, {"Picture", "p120.png"}, {"PictureHAlign", "phaCenter"},
        {"PictureVAlign", "pvaBottom"}, {"PictureShiftLeft", "3"}, {"PictureShiftTop", "-2"}},
       0, 0, 100, 60, {100, 50}, {-7, 18}},
      {"picture at the right", "F", {{"Width", "100"}, {"Picture", "p120.png"}, {"PictureHAlign", "phaRight"}},
       0, 0, 100, 0, {100, 50}, {-20, 0}},
      {"asCaption only stores the picture", "F",
       {{"Width", "10"}, {"AutoSize", "asCaption"}, {"Picture", "p120.png"}, {"Width", "99"}}, 0, 0, 10, 0,
       {100, 50}, {0, 0}},
      {"places stay within the layout bounds", "F", {{"Left", "2147483647"}, {"Width", "2147483647"}},
       2147483647, 0, 2147483647, 0, {1'000'000, 50}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // The number of objects goes into the name, so the widgets of earlier cases can stay in the
    // same engine.
    const std::string name = bf_test::Numbered("W", Engine.Count());
    auto& w = Engine.Add<TZelInterfaceObject>(name, c.Parent, c.Props);
    EXPECT_EQ(w.Left(), c.Left);
    EXPECT_EQ(w.Top(), c.Top);
    EXPECT_EQ(w.Width(), c.Width);
    EXPECT_EQ(w.Height(), c.Height);
    EXPECT_EQ((bf::TPoint{w.AbsLeft(), w.AbsTop()}), c.Abs);
    EXPECT_EQ(w.PictureOffset(), c.Offset);
    // Left and Width of 2147483647 would overflow an int when added; the rectangle is held to a
    // million although Left() and Width() return the stored values.
    EXPECT_LE(w.AbsoluteRect().Right, 1'000'000);
  }
}

// Children follow by either route. Setting the form's Left to 10 puts the child at 10 + 5 = 15 and
// leaves it at 50 + 6 = 56 down; MoveTo then gives (25, 36).
TEST_F(TWidgetFixture, AMovedFormTakesItsChildrenAlong) {
  auto& child = Engine.Add<TZelInterfaceObject>("C", "F", {{"Left", "5"}, {"Top", "6"}});
  Engine.SetProp("F", "Left", "10");
  EXPECT_EQ((bf::TPoint{child.AbsLeft(), child.AbsTop()}), (bf::TPoint{15, 56}));
  Engine.Get("F").MoveTo(20, 30);
  EXPECT_EQ((bf::TPoint{child.AbsLeft(), child.AbsTop()}), (bf::TPoint{25, 36}));
}

TEST_F(TWidgetFixture, AChangedWidgetRemembersTheAreaItFirstCovered) {
  // The screen area of the widget as built below: 100 + 10 and 50 + 20, then 30 wide and 40 high.
  const bf::TRect before{110, 70, 140, 110};
  const struct {
    const char* Case;
    TProps Props;
    bool Changed;
  } cases[] = {
      {"a move", {{"Left", "50"}}, true},
      {"two moves keep the first area", {{"Left", "50"}, {"Top", "90"}, {"Width", "7"}}, true},
      {"a stored value", {{"Style", "x"}, {"OnMouseUp", "HideModal;"}, {"Tag", "3"}}, false},
      {"a picture shift only moves the picture", {{"PictureShiftLeft", "3"}}, false},
      {"opacity", {{"PictureAlpha", "3"}}, true},
      {"visibility", {{"Visible", "true"}}, true},
      {"an alignment", {{"HAlign", "haRight"}}, true},
      {"a picture", {{"Picture", "p120.png"}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const std::string name = bf_test::Numbered("W", Engine.Count());
    auto& w = Engine.Add<TZelInterfaceObject>(name, "F", {{"Left", "10"}, {"Top", "20"}, {"Width", "30"}, {"Height", "40"}});
    // Building the widget already counts as a change, so it is cleared to let the case's own
    // properties be the first.
    w.ClearChanged();
    // A case may apply several properties in a row. The remembered area must be the one before the
    // first of them, so a repaint covers what was last on the screen.
    Engine.Apply(name, c.Props);
    EXPECT_EQ(w.Changed(), c.Changed);
    // Without a change there is no remembered area to compare.
    if (c.Changed) {
      EXPECT_EQ(w.PreviousArea(), before);
    }
    w.ClearChanged();
    EXPECT_FALSE(w.Changed());
  }
}

TEST_F(TWidgetFixture, MoveToIsIgnoredWhileAnAlignmentPlacesTheWidget) {
  auto& w = Engine.Add<TZelInterfaceObject>("W", "F", {{"Left", "1"}, {"Top", "2"}});
  w.ClearChanged();
  w.MoveTo(30, 40);
  EXPECT_EQ((bf::TPoint{w.AbsLeft(), w.AbsTop()}), (bf::TPoint{130, 90}));
  // The widget has no size, so the area it left is an empty rectangle at its old place, (101, 52).
  EXPECT_EQ(w.PreviousArea(), (bf::TRect{101, 52, 101, 52}));
  Engine.Apply("W", {{"VAlign", "vaTop"}});
  w.MoveTo(0, 0);
  // Only the vertical alignment is set, yet the horizontal move is refused as well: Left stays at
  // 30 from the earlier MoveTo.
  EXPECT_EQ(w.Left(), 30);
}

TEST_F(TWidgetFixture, DrawsItsPictureAtItsPlaceWithItsOpacity) {
  auto& w = Engine.Add<TZelInterfaceObject>(
      "W", "F", {{"Left", "10"}, {"Width", "100"}, {"Picture", "p120.png"}, {"PictureHAlign", "phaCenter"},
                 {"PictureAlpha", "77"}});
  auto& empty = Engine.Add<TZelInterfaceObject>("E", "F", {{"Width", "10"}});
  w.Draw();
  empty.Draw();
  // Both widgets were drawn, but the one without a picture adds nothing, which leaves a single
  // draw.
  ASSERT_EQ(Engine.Graphic.Draws.size(), 1u);
  const auto& d = Engine.Graphic.Draws[0];
  EXPECT_EQ(d.Picture, "p120.png");
  // The form's 100 and the widget's 10, then half the width less half the picture: the wider
  // picture sticks out 10 pixels at either side.
  EXPECT_EQ(d.X, 100 + 10 + 50 - 60);
  EXPECT_EQ(d.Y, 50);
  EXPECT_EQ(d.Opacity, 77);
  // No source rectangle means the whole picture is drawn, even where it is larger than the widget.
  EXPECT_FALSE(d.Source.has_value());
}

TEST_F(TWidgetFixture, TheMouseIsInsideByTheHalfOpenArea) {
  auto& w = Engine.Add<TZelInterfaceObject>("W", "F", {{"Width", "10"}, {"Height", "5"}});
  // The widget covers 100..109 by 50..54. The same widget gets all the moves, so the later rows
  // also show that leaving it clears the flag.
  const struct {
    int X, Y;
    bool Inside;
  } cases[] = {{100, 50, true}, {109, 54, true}, {110, 50, false}, {100, 55, false}, {99, 50, false}};
  for (const auto& c : cases) {
    w.MouseMove({}, c.X, c.Y);
    EXPECT_EQ(w.MouseInside(), c.Inside) << c.X << "," << c.Y;
  }
}

TEST_F(TWidgetFixture, ACopyTakesLayoutAndScriptsButNotNamesOrShifts) {
  auto& source = Engine.Add<TZelInterfaceObject>(
      "S", "F", {{"Left", "3"}, {"Width", "100"}, {"Picture", "p120.png"}, {"PictureHAlign", "phaRight"},
                 {"PictureShiftLeft", "4"}, {"Style", "s"}, {"OnMouseUp", "HideModal;"},
                 {"OnDblClick", "HideModal;"}, {"SoundMouseUp", "Click"}, {"BumpMapPicture", "b"},
                 {"Visible", "true"}, {"Tag", "9"}});
  // The copy starts under another parent than the source, to show that Assign leaves it there.
  auto& copy = Engine.Add<TZelInterfaceObject>("D", "Screen");
  copy.Assign(source);
  for (const char* same : {"Left", "Width", "Picture", "PictureHAlign", "OnMouseUp", "SoundMouseUp", "Visible", "Tag"}) {
    EXPECT_EQ(Engine.GetProp("D", same), Engine.GetProp("S", same)) << same;
  }
  // These stay as they were in the copy; the source has a value of its own for each, so a copied
  // one would compare equal and fail.
  for (const char* kept : {"Name", "ParentName", "Style", "OnDblClick", "BumpMapPicture", "PictureShiftLeft"}) {
    EXPECT_NE(Engine.GetProp("D", kept), Engine.GetProp("S", kept)) << kept;
  }
  // The offset is taken over as computed, 100 - 120 + 4 = -16, although the shift of 4 that went
  // into it is not copied.
  EXPECT_EQ(copy.PictureOffset(), source.PictureOffset());
  // The absolute place is copied too: both are at 103, where a fresh layout under the screen would
  // give 3.
  EXPECT_EQ(copy.AbsLeft(), source.AbsLeft());
}

}  // namespace
