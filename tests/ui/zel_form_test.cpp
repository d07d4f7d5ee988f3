// Forms: the headline and dragging, the focus list and Tab, routing of keys and the mouse,
// drawing, tab groups, copies with children, renaming, and cycles of parents.
#include "ui/zel_form.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "tests/ui/widget_fixture.h"

namespace {

using bf::TShift;
using bf::TZelForm;
using bf::TZelInterfaceObject;
using bf_test::TTestEngine;

// The probes find the log through this pointer. SetUp aims it at the fixture's Events and TearDown
// clears it, because Events is destroyed before Engine and a later event must not write to it.
std::vector<std::string>* EventLog = nullptr;

// A focusable widget that writes the events it receives into EventLog.
class TProbe : public bf::TZelFocusedObject {
 public:
  void Note(const std::string& what) const {
    if (EventLog) EventLog->push_back(Name() + " " + what);
  }
  void KeyDown(int key, bf::TShiftState) override { Note("key " + std::to_string(key)); }
  void KeyPress(char16_t) override { Note("char"); }
  void KeyUp(int, bf::TShiftState) override { Note("up"); }
  void MouseDown(bf::TMouseButton b, bf::TShiftState s, int x, int y) override {
    // The base comes first: it sets the focus and the pressed state that the tests look at.
    TZelFocusedObject::MouseDown(b, s, x, y);
    Note("mouse down");
  }
  void MouseMove(bf::TShiftState, int, int) override { Note("move"); }
  void MouseWheel(bf::TShiftState, int, int, int, bool&) override { Note("wheel"); }
  void Draw() override { Note("draw"); }
};

struct TFormFixture : testing::Test {
  TTestEngine Engine;
  std::vector<std::string> Events;
  TZelForm* Form = nullptr;
  void SetUp() override {
    EventLog = &Events;
    Form = &Engine.Make<TZelForm>("TZelForm", "F", "Screen",
                                  {{"Left", "100"}, {"Top", "50"}, {"Width", "400"}, {"Height", "300"},
                                   {"HeadLine", "0;0;400;30;"}, {"Visible", "true"}, {"Picture", "f.png"}});
  }
  void TearDown() override { EventLog = nullptr; }
  TProbe& Probe(const std::string& name, const char* tabOrder, const char* parent = "F") {
    return Engine.Add<TProbe>(name, parent, {{"TabOrder", tabOrder}, {"Width", "10"}, {"Height", "10"}, {"Visible", "true"}});
  }
  // Joins the names of all focused probes, so a result of one name also proves that no other probe
  // has the focus.
  std::string FocusedNames() const {
    std::string names;
    for (int i = 0; i < Engine.Count(); ++i) {
      if (auto* p = dynamic_cast<TProbe*>(Engine.Object(i)); p && p->Focused()) names += p->Name();
    }
    return names;
  }
};

// A number counts once a semicolon closes it: "1;2;3" leaves the third field 0, and the open x at
// the end of a text is ignored, as is a fifth number. "a;" and the empty field in "1;;" are closed
// and therefore refused.
TEST(ZelFormHeadLine, TextAndBack) {
  const struct {
    const char* Text;
    const char* ReadBack;  // nullptr: refused
  } cases[] = {
      {"1;2;3;4;", "1;2;3;4;"},     {"1;2;3", "1;2;0;0;"},     {"", "0;0;0;0;"},
      {"5;6;7;8;9;", "5;6;7;8;"},   {"-1; 2 ;+3;4;x", "-1;2;3;4;"}, {"a;", nullptr},
      {"1;;", nullptr},
  };
  for (const auto& c : cases) {
    TZelForm form;
    form.SetHeadLine("9;9;9;9;");
    bf::TLogCapture log;
    if (c.ReadBack) {
      bf::SetPropFromText(form, "HeadLine", c.Text);
      EXPECT_EQ(form.HeadLine(), c.ReadBack) << c.Text;
    } else {
      EXPECT_THROW(bf::SetPropFromText(form, "HeadLine", c.Text), bf::TPropertyError) << c.Text;
      EXPECT_EQ(form.HeadLine(), "9;9;9;9;");
    }
  }
}

// On the screen the headline spans x 100 to 500 and y 50 to 80. The edges do not count, which
// leaves 101 to 499 and 51 to 79.
TEST_F(TFormFixture, OnlyAPressStrictlyInsideTheHeadLineDrags) {
  const struct {
    int X, Y;
    bf::TMouseButton Button;
    bool Drags;
  } cases[] = {
      {100, 60, bf::TMouseButton::Left, false},  // the left edge
      {101, 60, bf::TMouseButton::Left, true},   {499, 79, bf::TMouseButton::Left, true},
      {500, 60, bf::TMouseButton::Left, false},  {200, 50, bf::TMouseButton::Left, false},
      {200, 80, bf::TMouseButton::Left, false},  {200, 60, bf::TMouseButton::Right, false},
  };
  for (const auto& c : cases) {
    Form->MouseDown(c.Button, {}, c.X, c.Y);
    EXPECT_EQ(Form->Dragging(), c.Drags) << c.X << "," << c.Y;
    Form->MouseUp(c.Button, {}, c.X, c.Y);
    EXPECT_FALSE(Form->Dragging());
  }
}

TEST_F(TFormFixture, ADraggedFormMovesWithItsChildrenAndStaysOnTheScreen) {
  auto& child = Engine.Add<TZelInterfaceObject>("C", "F", {{"Left", "5"}, {"Top", "6"}, {"Visible", "true"}});
  auto& inner = Engine.Make<TZelForm>("TZelForm", "I", "F", {{"Left", "20"}, {"Top", "30"}, {"Visible", "true"}});
  auto& grandchild = Engine.Add<TZelInterfaceObject>("G", "I", {{"Left", "1"}, {"Top", "1"}});
  Engine.ResetBumpFlag();
  Form->ClearChanged();
  // The press holds the form 10 right of and 10 below its corner. From then on the corner is the
  // mouse position less 10, so (210, 110) puts it at (200, 100).
  Form->MouseDown(bf::TMouseButton::Left, {TShift::Left}, 110, 60);
  // A move off the screen or without the button changes nothing, but does not end the drag either:
  // the last row moves the form without a new press. (800, 600) still counts as on the screen.
  const struct {
    int X, Y;
    bf::TShiftState Shift;
    int Left, Top;  // the form's place afterwards
  } moves[] = {
      {210, 110, {TShift::Left}, 200, 100},
      {900, 110, {TShift::Left}, 200, 100},  // past the screen: ignored
      {210, -1, {TShift::Left}, 200, 100},
      {130, 70, {}, 200, 100},  // the button is no longer held
      {800, 600, {TShift::Left}, 790, 590},
  };
  for (const auto& m : moves) {
    Form->MouseMove(m.Shift, m.X, m.Y);
    EXPECT_EQ(Form->Left(), m.Left) << m.X << "," << m.Y;
    EXPECT_EQ(Form->Top(), m.Top) << m.X << "," << m.Y;
    EXPECT_EQ(child.AbsLeft(), m.Left + 5);
    EXPECT_EQ(inner.AbsTop(), m.Top + 30);
    EXPECT_EQ(grandchild.AbsLeft(), m.Left + 21);
  }
  EXPECT_TRUE(Engine.BumpFlagSet());
  EXPECT_TRUE(Form->Changed());
  // This is the area from before the first move after ClearChanged, with right and bottom at 100 +
  // 400 and 50 + 300, not the one from before the last move.
  EXPECT_EQ(Form->PreviousArea(), (bf::TRect{100, 50, 500, 350}));
}

TEST_F(TFormFixture, AFormItsAlignmentPlacesIsNotDraggedApartFromItsChildren) {
  auto& child = Engine.Add<TZelInterfaceObject>("C", "F", {{"Left", "5"}});
  Engine.Apply("F", {{"HAlign", "haCenter"}});
  // Read after the alignment is applied, since haCenter decides the place. The press below is
  // inside the headline, so only the alignment can prevent the drag.
  const int left = Form->AbsLeft();
  Form->MouseDown(bf::TMouseButton::Left, {TShift::Left}, left + 10, 60);
  Form->MouseMove({TShift::Left}, left + 60, 90);
  EXPECT_EQ(Form->AbsLeft(), left);
  EXPECT_EQ(child.AbsLeft(), left + 5);
}

TEST_F(TFormFixture, TabCyclesTheFocusAndPassesOverGaps) {
  // TabOrder is the index in the focus list, so D at 3 makes the list 4 long with an empty place
  // at 2.
  for (const auto& [name, order] : {std::pair{"A", "0"}, {"B", "1"}, {"D", "3"}}) Probe(name, order);
  Engine.Link();
  ASSERT_EQ(Form->FocusList().size(), 4u);
  // Tab goes one place on, or back with Shift, wraps at the ends and steps over empty places: from
  // D back over 2 to B. Without a focus the walk starts from place 0, so Tab finds B and Shift+Tab
  // wraps to D.
  const struct {
    const char* From;  // "" for none
    bool Shift;
    const char* To;
  } cases[] = {
      {"A", false, "B"}, {"B", false, "D"}, {"D", false, "A"}, {"A", true, "D"},
      {"D", true, "B"},  {"", false, "B"},  {"", true, "D"},
  };
  for (const auto& c : cases) {
    for (const char* n : {"A", "B", "D"}) Engine.Get<TProbe>(n).SetFocused(n == std::string(c.From));
    Form->KeyDown(bf::KeyTab, c.Shift ? bf::TShiftState{TShift::Shift} : bf::TShiftState{});
    EXPECT_EQ(FocusedNames(), c.To) << c.From << (c.Shift ? " shift" : "");
  }
  EXPECT_TRUE(Events.empty()) << "Tab goes to no child";
}

TEST_F(TFormFixture, TabOrdersOutsideTheFocusListTakeNoPlaceInIt) {
  bf::TLogCapture log;
  Probe("Neg", "-1");
  Probe("Huge", "1000000000");
  Probe("Last", "255");
  Engine.Link();
  // The last order allowed is 255, which makes 256 places. The other two orders must not count
  // here: a list sized by the largest one would need a billion entries.
  EXPECT_EQ(Form->FocusList().size(), 256u);
  EXPECT_EQ(Form->FocusList()[255], &Engine.Get<TProbe>("Last"));
  EXPECT_TRUE(log.Contains(
      "[TZelForm.BuildFocusList] Huge: TabOrder 1000000000 is outside 0..255; it has no place in the focus list of F"));
  Form->KeyDown(bf::KeyTab, {});
  EXPECT_EQ(FocusedNames(), "Last");
}

TEST_F(TFormFixture, ATabOrderSetAfterLoadingMovesTheEntryWithinTheList) {
  for (const auto& [name, order] : {std::pair{"A", "0"}, {"B", "1"}, {"C", "2"}}) Probe(name, order);
  Engine.Link();
  // The object is taken out and put in again at the new place, limited to the list: -5 becomes 0
  // and 1000000000 the end. In the last case C leaves "CBA", and place 1 of "BA" gives "BCA". The
  // others are numbered anew, so each TabOrder equals its index.
  const struct {
    const char* Object;
    const char* Value;
    const char* Order;  // the list afterwards
  } cases[] = {{"C", "0", "CAB"}, {"C", "-5", "CAB"}, {"A", "1000000000", "CBA"}, {"B", "1", "CBA"}, {"C", "1", "BCA"}};
  for (const auto& c : cases) {
    Engine.SetProp(c.Object, "TabOrder", c.Value);
    std::string order;
    for (size_t i = 0; i < Form->FocusList().size(); ++i) {
      order += Form->FocusList()[i]->Name();
      EXPECT_EQ(Form->FocusList()[i]->TabOrder(), static_cast<int>(i));
    }
    EXPECT_EQ(order, c.Order) << c.Object << " " << c.Value;
  }
  // Reading switches the move off: 77 is kept although the list holds three entries.
  Engine.Reading(true);
  Engine.SetProp("A", "TabOrder", "77");
  EXPECT_EQ(Engine.Get<TProbe>("A").TabOrder(), 77) << "only stored while the document is read";
}

TEST_F(TFormFixture, KeysGoToChildFormsUpToTheFocusedChild) {
  Engine.Make("TZelForm", "Sub1", "F");
  Probe("P", "0");
  Probe("Q", "1").SetFocused(true);
  Engine.Make("TZelForm", "Sub2", "F");
  Probe("S1", "0", "Sub1").SetFocused(true);
  Probe("S2", "0", "Sub2").SetFocused(true);
  Engine.Link();
  // The children are walked in the order they were made: Sub1, P, Q, Sub2. KeyDown enters child
  // forms until it meets a focused child, which takes the key and ends the walk, so P is passed
  // over and Sub2 not reached. KeyPress goes to all of them, focused or not.
  Form->KeyDown(65, {});
  EXPECT_EQ(Events, (std::vector<std::string>{"S1 key 65", "Q key 65"}));
  Events.clear();
  Form->KeyPress(u'a');
  EXPECT_EQ(Events, (std::vector<std::string>{"S1 char", "P char", "Q char", "S2 char"}));
}

TEST_F(TFormFixture, MouseAndDrawingReachOnlyVisibleChildren) {
  Probe("A", "0");
  Probe("B", "1");
  Engine.Apply("B", {{"Visible", "false"}});
  // (0, 0) lies outside the form and its probes, and A still gets every event: the form hands the
  // mouse to its visible children and leaves it to them whether the point matters.
  Form->MouseDown(bf::TMouseButton::Left, {}, 0, 0);
  Form->MouseMove({}, 0, 0);
  bool handled = false;
  Form->MouseWheel({}, 120, 0, 0, handled);
  Form->Draw();
  EXPECT_EQ(Events, (std::vector<std::string>{"A mouse down", "A move", "A wheel", "A draw"}));
  EXPECT_EQ(Engine.Graphic.DrawnPictures(), std::vector<std::string>{"f.png"});
}

TEST_F(TFormFixture, APressFocusesTheChildAndTakesTheFocusFromAnother) {
  auto& a = Probe("A", "0");
  Engine.Link();
  a.ClearChanged();
  a.MouseDown(bf::TMouseButton::Right, {}, 105, 55);
  EXPECT_TRUE(a.Focused() && a.PressedInside());
  EXPECT_FALSE(a.Changed()) << "the only entry is focused without a redraw";
  auto& b = Probe("B", "1");
  // Linked again so that the focus list holds B before B is pressed.
  Engine.Link();
  b.MouseDown(bf::TMouseButton::Left, {}, 105, 55);
  EXPECT_EQ(FocusedNames(), "B");
  EXPECT_TRUE(a.Changed() && b.Changed());
  // A press outside clears PressedInside but leaves the focus where it is.
  b.MouseDown(bf::TMouseButton::Left, {}, 0, 0);
  EXPECT_FALSE(b.PressedInside());
  EXPECT_TRUE(b.Focused());
}

TEST_F(TFormFixture, ShowingATabFormHidesTheOthersOfItsGroupUnderTheSameParent) {
  for (const auto& [name, group, parent] :
       {std::tuple{"T1", "1", "F"}, {"T2", "1", "F"}, {"T3", "2", "F"}, {"T4", "1", "Other"}}) {
    Engine.Make("TZelTabForm", name, parent, {{"TabGroup", group}, {"Visible", "true"}, {"Width", "5"}});
  }
  Engine.Make("TZelForm", "Other", "Screen");
  Engine.Link();
  // Cleared here so that Changed below comes from the hiding.
  Engine.Get("T2").ClearChanged();
  // T1 was made visible already, so setting the same value again is enough to hide T2. T3 stays
  // because of its group, T4 because of its parent.
  Engine.SetProp("T1", "Visible", "true");
  const struct {
    const char* Name;
    bool Visible;
  } expected[] = {{"T1", true}, {"T2", false}, {"T3", true}, {"T4", true}};
  for (const auto& e : expected) EXPECT_EQ(Engine.Get(e.Name).Visible(), e.Visible) << e.Name;
  EXPECT_TRUE(Engine.Get("T2").Changed()) << "the hidden frame's area is redrawn";
  Engine.SetProp("T1", "Visible", "false");
  EXPECT_FALSE(Engine.Get("T1").Visible());
  EXPECT_TRUE(Engine.Get("T3").Visible());
}

// A child's new name is its new parent's name followed by its own: K and Sub give KSub, then KSub
// and SubChild give KSubSubChild. Names, parents and properties are in place right after Assign,
// without another Link.
TEST_F(TFormFixture, ACopyOfAFormClonesItsChildrenUnderJoinedNames) {
  Engine.Add<TZelInterfaceObject>("L", "F", {{"Left", "7"}, {"Picture", "l.png"}});
  Engine.Make("TZelTabForm", "Sub", "F", {{"TabGroup", "3"}, {"Left", "2"}});
  Engine.Make<TZelForm>("TZelForm", "SubChild", "Sub", {{"Top", "4"}});
  Engine.Link();
  auto& copy = Engine.Make<TZelForm>("TZelForm", "K", "Screen");
  Engine.Link();
  copy.Assign(*Form);
  ASSERT_EQ(copy.Children().size(), 1u) << "L cannot be made by class; Sub can";
  auto& sub = Engine.Get<bf::TZelTabForm>("KSub");
  EXPECT_EQ(copy.Children()[0], &sub);
  EXPECT_EQ(sub.ParentName, "K");
  EXPECT_EQ(sub.Parent(), &copy);
  EXPECT_EQ(sub.TabGroup, 3);
  EXPECT_EQ(sub.Left(), 2);
  ASSERT_EQ(sub.Children().size(), 1u);
  EXPECT_EQ(sub.Children()[0]->Name(), "KSubSubChild");
  EXPECT_EQ(sub.Children()[0]->Parent(), &sub);
  EXPECT_EQ(Engine.Get("KSubSubChild").Top(), 4);
}

TEST_F(TFormFixture, RenamingAFormRenamesItsChildrensParentName) {
  auto& child = Engine.Add<TZelInterfaceObject>("C", "F");
  Engine.Make("TZelForm", "Taken", "Screen");
  Engine.Link();
  // Another object holds this name, so the form stays F, and the child's ParentName must not run
  // ahead of it.
  Engine.SetProp("F", "Name", "Taken");
  EXPECT_EQ(child.ParentName, "F") << "a refused name changes nothing";
  Engine.SetProp("F", "Name", "G");
  EXPECT_EQ(child.ParentName, "G");
  // Collects the children anew under the new name; the child is found again because its ParentName
  // changed along with the form's name.
  Form->CollectChildren();
  EXPECT_EQ(Form->Children().size(), 1u);
}

// The form's own picture comes first, then its children in order, each child form followed by its
// own children. B and Sub repeat names already listed, and D, without a picture, adds no empty
// entry.
TEST_F(TFormFixture, PictureNamesOfAFormAndItsChildrenEachOnce) {
  Engine.Add<TZelInterfaceObject>("A", "F", {{"Picture", "a.png"}});
  Engine.Add<TZelInterfaceObject>("B", "F", {{"Picture", "f.png"}});
  Engine.Make("TZelForm", "Sub", "F", {{"Picture", "a.png"}});
  Engine.Add<TZelInterfaceObject>("C", "Sub", {{"Picture", "c.png"}});
  Engine.Add<TZelInterfaceObject>("D", "F");
  Engine.Link();
  EXPECT_EQ(Form->GetPictureNames(), (std::vector<std::string>{"f.png", "a.png", "c.png"}));
}

// A and B are each other's parent, so a walk without a stop would call itself until the stack runs
// out; each call below has to return. S names itself as parent and still does not become its own
// child.
TEST(ZelFormCycles, WalksThroughFormsThatHoldEachOtherEnd) {
  TTestEngine engine;
  auto& a = engine.Make<TZelForm>("TZelForm", "A", "B", {{"Visible", "true"}, {"Picture", "a.png"}});
  auto& b = engine.Make<TZelForm>("TZelForm", "B", "A", {{"Visible", "true"}, {"Picture", "b.png"}});
  auto& self = engine.Make<TZelForm>("TZelForm", "S", "S", {{"Visible", "true"}});
  engine.Link();
  ASSERT_EQ(a.Children().size(), 1u);
  ASSERT_EQ(b.Children().size(), 1u);
  EXPECT_TRUE(self.Children().empty());
  a.Relayout();
  engine.Apply("A", {{"Left", "5"}});
  a.Draw();
  a.MouseDown(bf::TMouseButton::Left, {}, 1, 1);
  a.MouseMove({}, 1, 1);
  a.KeyDown(65, {});
  a.KeyPress(u'x');
  EXPECT_EQ(a.GetPictureNames(), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(engine.Graphic.DrawnPictures(), (std::vector<std::string>{"a.png", "b.png"}));
  auto& copy = engine.Make<TZelForm>("TZelForm", "K", "Screen");
  copy.Assign(a);
  // Followed without a stop, the joined names would go on as KB, KBA, KBAB and so on, adding
  // objects without end.
  EXPECT_LE(engine.Count(), 8) << "a copy follows a cycle once";
}

}  // namespace
