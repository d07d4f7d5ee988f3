// Labels, check boxes and radio buttons over a font whose characters all advance 10 pixels:
// lines by the label's properties, the pictures and colours of the states, the scripts of a
// press and release, justified and slanted lines, the box, and radio groups.
#include "ui/zel_label.h"

#include <gtest/gtest.h>

#include "ui/zel_check_box.h"
#include "tests/ui/widget_fixture.h"

namespace {

using bf::TMouseButton;
using bf::TZelLabel;
using bf_test::TTestEngine;
using TScripts = std::vector<TTestEngine::TScript>;

// Every character of the table (and the blank) advances 10 pixels; glyphs start at the pen.
std::string FontDocument() {
  // Metrics is one comma-separated list of entries, each starting with a decimal character code.
  // The last two numbers of the blank and of each letter add up to the advance: 0 + 10 for the
  // blank (32), 8 + 2 for a letter.
  std::string metrics = "0:0:0:0:8:2,32:0:0:0:0:10";
  int x = 0;
  // Walking UTF-16 units gives each letter beyond Latin a single entry. The place grows before it
  // is written, so 'a' becomes 97:10:0:0:8:2 and 'b' 98:20:0:0:8:2. A caption with a letter
  // outside this list has no entry here, so extend the list first.
  for (char16_t c : std::u16string(u"abcdefghijklmnopqrstuvwxyzJ\u00f6\u0416\u0443\u043a")) {
    metrics.append(",").append(std::to_string(int(c))).append(":").append(std::to_string(x += 10)).append(":0:0:8:2");
  }
  return "<Font Name=\"ZelUnicode\" Height=\"16\" Picture=\"font.png\" Metrics=\"" + metrics + "\"/>";
}

// Wires a font engine and a recording graphic into one test engine and puts a form at (100, 50).
// Mouse positions in the tests are on the screen, so (110, 55) is 10 right and 5 down in the form,
// while Glyphs() converts drawn places back to the form.
struct TLabelFixture : testing::Test {
  TTestEngine Engine;
  bf::TZelFontEngine Fonts;
  void SetUp() override {
    Fonts.SetGraphic(&Engine.Graphic);
    Engine.Graphic.Fonts = &Fonts;
    // The document needs a named variable because the span only views its bytes, which have to
    // live until LoadFont returns.
    const std::string doc = FontDocument();
    Fonts.LoadFont(std::span(reinterpret_cast<const uint8_t*>(doc.data()), doc.size()));
    Engine.SetFonts(&Fonts);
    // The widths differ on purpose: 12 for the open box and 14 for the checked one, so the place
    // of the text tells which picture was used.
    Engine.Graphic.Sizes = {{"n.png", {100, 20}}, {"over.png", {100, 20}}, {"down.png", {100, 20}},
                            {"box.png", {12, 12}}, {"checked.png", {14, 12}}};
    Engine.Make("TZelForm", "F", "Screen", {{"Left", "100"}, {"Top", "50"}, {"Width", "400"}, {"Height", "300"}});
  }
  template <typename T = TZelLabel>
  T& Make(const char* cls, std::initializer_list<std::pair<const char*, const char*>> props) {
    // The engine refuses a name already taken, so the name is built from the object count, which
    // grows with each label a test makes.
    return Engine.Make<T>(cls, bf_test::Numbered("L", Engine.Count()), "F", props);
  }
  // The glyphs drawn since the last call, as (x, y) relative to the form.
  std::vector<bf::TPoint> Glyphs() {
    std::vector<bf::TPoint> places;
    for (const auto& g : Engine.Graphic.Glyphs) places.push_back({g.X - 100, g.Y - 50});
    // Emptying the list makes each call report just the latest drawing. Read anything else needed
    // from the glyphs, such as their colour, before calling this.
    Engine.Graphic.Glyphs.clear();
    return places;
  }
};

// Properties are applied in the order they are listed, and several cases depend on it: a caption
// may come before the size or the font it needs, and a height set later has to move lines already
// laid out.
TEST_F(TLabelFixture, LinesFollowTheLabelsProperties) {
  // Places follow from 10 pixels a character and 16 a line. Centred: (100 - 20) / 2 = 40. Right
  // with a shift: 100 - 20 + 3 = 83. Centred block: 16 + 2 + 16 = 34, so it starts at (50 - 34) /
  // 2 = 8 and its second line at 8 + 18 = 26. Bottom: 50 - 16 = 34. Beside the floating box 50 -
  // 12 = 38 pixels remain, enough for "ab" but not "ab cd"; the line at 16 lies below the 12 pixel
  // box and holds "cd ef" in the full 50.
  const struct {
    const char* Case;
    std::initializer_list<std::pair<const char*, const char*>> Props;
    std::vector<std::u16string> Lines;
    std::vector<bf::TPoint> Places;
  } cases[] = {
      {"no width, no lines", {{"Height", "20"}, {"Caption", "ab"}}, {}, {}},
      {"caption before the size", {{"Caption", "aaa bbb ccc"}, {"Width", "70"}, {"Height", "40"}},
       {u"aaa bbb", u"ccc"}, {{0, 0}, {0, 16}}},
      {"centred", {{"Width", "100"}, {"Height", "20"}, {"Alignment", "taCenter"}, {"Caption", "ab"}}, {u"ab"}, {{40, 0}}},
      {"right with a shift", {{"Width", "100"}, {"Height", "20"}, {"Caption", "ab"}, {"Alignment", "taRight"},
                              {"TextShiftLeft", "3"}, {"TextShiftTop", "-2"}},
       {u"ab"}, {{83, -2}}},
      {"centred block with line space", {{"Width", "30"}, {"Height", "50"}, {"Caption", "ab cd"}, {"Layout", "tlCenter"},
                                         {"LineSpace", "2"}},
       {u"ab", u"cd"}, {{0, 8}, {0, 26}}},
      {"a later height moves a bottom block", {{"Width", "30"}, {"Height", "20"}, {"Caption", "ab"}, {"Layout", "tlBottom"},
                                               {"Height", "50"}},
       {u"ab"}, {{0, 34}}},
      {"letters beyond Latin are one unit each", {{"Width", "1000"}, {"Height", "20"}, {"Caption", "J\xC3\xB6rg \xD0\x96\xD1\x83\xD0\xBA"}},
       {u"J\u00f6rg \u0416\u0443\u043a"}, {{0, 0}}},
      {"an unknown font keeps no lines", {{"FontName", "Nope"}, {"Width", "100"}, {"Height", "20"}, {"Caption", "ab"}}, {}, {}},
      {"a font named later wraps the caption", {{"FontName", "Nope"}, {"Width", "100"}, {"Height", "20"}, {"Caption", "ab"},
                                                {"FontName", "ZelUnicode"}},
       {u"ab"}, {{0, 0}}},
      {"a floating picture narrows the lines beside it",
       {{"Picture", "box.png"}, {"Floating", "true"}, {"Width", "50"}, {"Height", "60"}, {"Caption", "ab cd ef gh ij"}},
       {u"ab", u"cd ef", u"gh ij"}, {{12, 0}, {0, 16}, {0, 32}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TZelLabel& label = Make("TZelLabel", c.Props);
    std::vector<std::u16string> lines;
    std::vector<bf::TPoint> places;
    // Text and place go into separate lists, so a failure shows whether the wrapping or the
    // alignment went wrong.
    for (const bf::TTextBlock& b : label.Lines()) {
      lines.push_back(b.Text);
      places.push_back({b.X, b.Y});
    }
    EXPECT_EQ(lines, c.Lines);
    EXPECT_EQ(places, c.Places);
  }
}

// The caption is 12 bytes of UTF-8 but 8 units inside the label, since its four letters beyond
// ASCII take two bytes each. Reading the property has to restore the same 12 bytes.
TEST_F(TLabelFixture, ACaptionReadsBackAsUtf8) {
  TZelLabel& label = Make("TZelLabel", {{"Caption", "J\xC3\xB6rg \xD0\x96\xD1\x83\xD0\xBA"}});
  EXPECT_EQ(label.Caption().size(), 8u);
  EXPECT_EQ(Engine.GetProp(label.Name(), "Caption"), "J\xC3\xB6rg \xD0\x96\xD1\x83\xD0\xBA");
}

TEST_F(TLabelFixture, EachStateDrawsItsPictureAndColourWithoutStandIns) {
  // The pressed look needs both the press and the mouse over the label: once the mouse has left,
  // picture, colour and text shift are those of the normal state. An empty over picture draws no
  // picture at all, not n.png, while the over colour still applies.
  const struct {
    const char* Case;
    bool Over;
    bool Press;
    const char* OverPicture;
    std::vector<std::string> Pictures;
    uint32_t Color;
    bf::TPoint FirstGlyph;
  } cases[] = {
      {"normal", false, false, "over.png", {"n.png"}, 1, {0, 0}},
      {"over", true, false, "over.png", {"over.png"}, 2, {0, 0}},
      {"pressed", true, true, "over.png", {"down.png"}, 2, {3, 4}},
      {"pressed but the mouse left", false, true, "over.png", {"n.png"}, 1, {0, 0}},
      {"over without an over picture", true, false, "", {}, 2, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TZelLabel& label = Make("TZelLabel", {{"Width", "100"}, {"Height", "20"}, {"Caption", "ab"}, {"Picture", "n.png"},
                                          {"MouseOverPicture", c.OverPicture}, {"MouseDownPicture", "down.png"},
                                          {"Color", "1"}, {"MouseOverColor", "2"}, {"TextDownShiftLeft", "3"},
                                          {"TextDownShiftTop", "4"}});
    // The press comes before the move, so the move has the last word on whether the mouse is over
    // the label. Without that order the case of a pressed label the mouse has left could not
    // arise.
    if (c.Press) label.MouseDown(TMouseButton::Left, {}, 110, 55);
    label.MouseMove({}, c.Over ? 110 : 0, 55);
    // Recordings are dropped here so that the checks see the one Draw below and nothing left by an
    // earlier case.
    Engine.Graphic.Draws.clear();
    Engine.Graphic.Glyphs.clear();
    label.Draw();
    EXPECT_EQ(Engine.Graphic.DrawnPictures(), c.Pictures);
    ASSERT_EQ(Engine.Graphic.Glyphs.size(), 2u);
    // The colour is checked first because Glyphs() on the next line empties the list.
    EXPECT_EQ(Engine.Graphic.Glyphs[0].Color, c.Color);
    EXPECT_EQ(Glyphs()[0], c.FirstGlyph);
  }
}

TEST_F(TLabelFixture, AButtonFiresOnMouseUpOnlyWhenPressedAndReleasedInside) {
  // Scripts holds pairs of object name and text in the order they were queued. A sound is not an
  // entry of its own: its PlaySound command is put in front of the handler's text.
  const struct {
    const char* Case;
    TMouseButton Button;
    bool PressInside, ReleaseInside;
    TScripts Scripts;
  } cases[] = {
      {"inside", TMouseButton::Left, true, true, {{"B", "Down;"}, {"B", "PlaySound Sound=\"Click\";Up;"}}},
      {"released outside", TMouseButton::Left, true, false, {{"B", "Down;"}}},
      {"pressed outside", TMouseButton::Left, false, true, {}},
      {"right button", TMouseButton::Right, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // A new engine for each case starts with no scripts and lets the name "B" be used again. This
    // label is not in the form, so x = 10 is inside its width of 50 and x = 60 outside.
    TTestEngine engine;
    auto& b = engine.Make<TZelLabel>("TZelLabel", "B", "Screen",
                                     {{"Width", "50"}, {"Height", "20"}, {"OnMouseDown", "Down;"}, {"OnMouseUp", "Up;"},
                                      {"SoundMouseUp", "Click"}});
    b.MouseDown(c.Button, {}, c.PressInside ? 10 : 60, 10);
    b.MouseUp(c.Button, {}, c.ReleaseInside ? 10 : 60, 10);
    // This release is inside, yet it must add nothing: the first release has already ended the
    // press, even where that one was outside the label.
    b.MouseUp(c.Button, {}, 10, 10);  // a second release without a press
    EXPECT_EQ(engine.Scripts, c.Scripts);
  }
}

TEST_F(TLabelFixture, EveryMoveInsideQueuesItsScriptWithTheSoundFirst) {
  TZelLabel& label = Make("TZelLabel", {{"Width", "50"}, {"Height", "20"}, {"OnMouseMove", "M;"}, {"SoundMouseMove", "s"}});
  // With the label at 100 to 149 the moves to 110, 120 and 130 count and the one to 200 does not,
  // hence three scripts. The move to 120 queues one although the mouse was already inside.
  for (int x : {110, 120, 200, 130}) label.MouseMove({}, x, 55);
  EXPECT_EQ(Engine.Scripts.size(), 3u);
  EXPECT_EQ(Engine.Scripts[0].Text, "PlaySound Sound=\"s\";M;");
}

// "aa bb" takes 50 of the 70 pixels, as "aa bb cc" would need 80. The 20 left over widen the gap,
// moving "bb" from 30 to 50 so that it ends at 70. The last line keeps its natural gap, and its
// blank is recorded as a glyph at 20, whereas the justified line records its letters alone.
TEST_F(TLabelFixture, JustifiedLinesEndAtTheRightEdgeButTheLast) {
  TZelLabel& label = Make("TZelLabel", {{"Width", "70"}, {"Height", "40"}, {"Alignment", "taJustify"}, {"Caption", "aa bb cc dd"}});
  ASSERT_EQ(label.Lines().size(), 2u);
  label.Draw();
  EXPECT_EQ(Glyphs(), (std::vector<bf::TPoint>{{0, 0}, {10, 0}, {50, 0}, {60, 0}, {0, 16}, {10, 16}, {20, 16}, {30, 16}, {40, 16}}));
}

// An angle of -45 goes downwards: the tangent is 1, so each advance of 10 to the right also lowers
// the next character by 10.
TEST_F(TLabelFixture, SlantedLinesDrawEachCharacterOnTheBaseline) {
  TZelLabel& label = Make("TZelLabel", {{"Width", "100"}, {"Height", "40"}, {"CharShiftAngle", "-45"}, {"Caption", "abc"}});
  label.Draw();
  EXPECT_EQ(Glyphs(), (std::vector<bf::TPoint>{{0, 0}, {10, 10}, {20, 20}}));
  // A right angle has no finite tangent, so the test asks just that the three characters are still
  // drawn and leaves their places open.
  Engine.SetProp(label.Name(), "CharShiftAngle", "90");
  label.Draw();
  EXPECT_EQ(Glyphs().size(), 3u) << "a right angle still draws, within the layout bounds";
}

TEST_F(TLabelFixture, ACopyRebuildsTheLinesAndLeavesTheSlantAndFloatingOut) {
  TZelLabel& source = Make("TZelLabel", {{"Width", "30"}, {"Height", "40"}, {"Caption", "ab cd"}, {"Color", "5"},
                                         {"CharShiftAngle", "10"}, {"Floating", "true"}, {"Alignment", "taRight"}});
  TZelLabel& copy = Make("TZelLabel", {});
  // The target starts without size or caption, so its two lines can come only from the copied
  // properties. The first line at X = 30 - 20 = 10 shows that width and alignment were both taken
  // over before the layout.
  copy.Assign(source);
  EXPECT_EQ(copy.Lines().size(), 2u);
  EXPECT_EQ(copy.Lines()[0].X, 10);
  EXPECT_EQ(copy.Color(), 5);
  EXPECT_EQ(copy.CharShiftAngle(), 0);
  EXPECT_FALSE(copy.Floating());
}

TEST_F(TLabelFixture, ACheckBoxTogglesOnAClickAndDrawsItsBoxBesideTheText) {
  auto& box = Make<bf::TZelCheckBox>("TZelCheckBox", {{"Width", "62"}, {"Height", "20"}, {"Picture", "box.png"},
                                                      {"MouseDownPicture", "checked.png"}, {"Caption", "ab cd"},
                                                      {"OnMouseUp", "U;"}});
  EXPECT_EQ(box.Lines().size(), 1u) << "the text wraps in the width beside the box: 62 - 12";
  // The rows run in sequence on one box, so each starts from the state the row before left. A
  // toggle needs press and release both inside; the two middle rows miss one of them and leave the
  // box checked.
  const struct {
    int PressX, ReleaseX;
    bool Checked;
  } clicks[] = {{110, 110, true}, {110, 300, true}, {300, 110, true}, {110, 110, false}};
  for (const auto& c : clicks) {
    box.MouseDown(TMouseButton::Left, {}, c.PressX, 55);
    box.MouseUp(TMouseButton::Left, {}, c.ReleaseX, 55);
    EXPECT_EQ(box.Checked(), c.Checked) << c.PressX << " " << c.ReleaseX;
  }
  // The two complete clicks each queued the handler, the one that unchecks included.
  EXPECT_EQ(Engine.Scripts.size(), 2u);

  Engine.SetProp(box.Name(), "Checked", "true");
  box.Draw();
  ASSERT_EQ(Engine.Graphic.Draws.size(), 1u);
  EXPECT_EQ(Engine.Graphic.Draws[0].Picture, "checked.png");
  EXPECT_EQ(Engine.Graphic.Draws[0].X, 100);
  // The text starts right after the picture drawn, here the 14 pixels of checked.png, although the
  // open box is 12 wide.
  EXPECT_EQ(Glyphs()[0], (bf::TPoint{14, 0}));
  Engine.SetProp(box.Name(), "BoxPlace", "bpRight");
  Engine.SetProp(box.Name(), "Checked", "false");
  box.Draw();
  // Draws is not cleared between the two drawings, so the second one is at index 1. With the box
  // on the right the text moves back to 0.
  EXPECT_EQ(Engine.Graphic.Draws[1].Picture, "box.png");
  EXPECT_EQ(Engine.Graphic.Draws[1].X, 100 + 62 - 12);
  EXPECT_EQ(Glyphs()[0], (bf::TPoint{0, 0}));
}

TEST_F(TLabelFixture, OneRadioButtonOfAGroupIsChecked) {
  // Each row is a button's name and its group. "Other" has a group of its own to show that a click
  // in group 1 leaves it checked.
  const char* props[][2] = {{"R1", "1"}, {"R2", "1"}, {"R3", "1"}, {"Other", "2"}, {"Gone", "1"}};
  for (const auto& [name, group] : props) {
    Engine.Make("TZelRadioButton", name, "F",
                {{"Width", "50"}, {"Height", "20"}, {"RadioGroup", group}, {"OnMouseUp", "U;"}, {"CheckedColor", "7"}});
  }
  Engine.Make("TZelCheckBox", "Box", "F", {{"Checked", "true"}});
  Engine.SetProp("R1", "Checked", "true");
  Engine.SetProp("Other", "Checked", "true");
  Engine.SetProp("Gone", "Checked", "true");
  // The click below has to work through the group after one of its checked members is gone,
  // without reaching the deleted object.
  Engine.DeleteObjectByName("Gone");  // the form has not collected its children since
  auto& r2 = Engine.Get<bf::TZelRadioButton>("R2");
  // The mouse calls go straight to R2, so it does not matter that the buttons all lie at the same
  // place in the form.
  const auto click = [&] {
    r2.MouseDown(TMouseButton::Left, {}, 110, 55);
    r2.MouseUp(TMouseButton::Left, {}, 110, 55);
  };
  click();
  // The second click finds R2 checked and must neither uncheck it nor queue its handler, which
  // leaves a single script.
  click();
  const struct {
    const char* Name;
    const char* Checked;
  } expected[] = {{"R1", "false"}, {"R2", "true"}, {"R3", "false"}, {"Other", "true"}, {"Box", "true"}};
  for (const auto& e : expected) EXPECT_EQ(Engine.GetProp(e.Name, "Checked"), e.Checked) << e.Name;
  EXPECT_EQ(Engine.Scripts, (TScripts{{"R2", "U;"}})) << "a checked button takes no clicks";

  auto& copy = Engine.Make<bf::TZelRadioButton>("TZelRadioButton", "Copy", "F");
  // The copy joins group 1, so taking over the check as well would give that group two checked
  // buttons. Group and colour are copied, the check is not.
  copy.Assign(r2);
  EXPECT_FALSE(copy.Checked());
  EXPECT_EQ(copy.RadioGroup, 1);
  EXPECT_EQ(copy.CheckedColor(), 7);
}

}  // namespace
