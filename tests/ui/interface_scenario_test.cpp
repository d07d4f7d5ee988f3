// A small interface made here, driven through the engine with injected events as the game
// drives it: a button's pictures follow the mouse at its place, a click runs its script and the
// named handler, a dialog takes the input from the window below until it is closed, a check box
// toggles, radio buttons of one group exclude each other, and a caption wraps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/interface_text.h"
#include "tests/ui/widget_fixture.h"
#include "ui/zel_check_box.h"
#include "ui/zel_interface_engine.h"
#include "ui/zel_label.h"

namespace {

using bf::TMouseButton;
using bf::TShift;

using bf_test::Bytes;
using bf_test::Obj;
using bf_test::P;

// The place is relative to the parent. WTitle lies at 0,0, so for its children these are screen
// coordinates too; for those of WDialog 200,150 has to be added.
std::string Box(int left, int top, int width, int height) {
  return P("Left", std::to_string(left)) + P("Top", std::to_string(top)) + P("Width", std::to_string(width)) +
         P("Height", std::to_string(height));
}

// The defaults block must come before the objects it applies to: it makes labels, check boxes and
// radio buttons visible, which none of them asks for itself. The forms get no such default, as
// ShowModal shows them. The tests click at fixed points, so moving a box here means changing those
// points.
const std::string Document =
    "<ZelInterface Version=\"1.0\">\r\n"
    "<o c=\"TZelDefaults\">" + P("DefLine", "TZelLabel;Visible;true") + P("DefLine", "TZelCheckBox;Visible;true") +
    P("DefLine", "TZelRadioButton;Visible;true") + "</o>\r\n" +
    Obj("TZelForm", "WTitle", "Screen", Box(0, 0, 800, 600) + P("Picture", "title.png")) +
    Obj("TZelLabel", "WTitle_BStart", "WTitle",
        Box(100, 400, 120, 40) + P("Picture", "start.png") + P("MouseOverPicture", "start_over.png") +
            P("MouseDownPicture", "start_down.png") + P("SoundMouseUp", "click") +
            P("OnMouseUp", "ShowModal Form=\"WDialog\";ExecMethod Method=\"WTitle_BStartGame_MouseUp\";")) +
    Obj("TZelLabel", "WTitle_LNote", "WTitle", Box(300, 20, 40, 60) + P("Caption", "AA AA AA")) +
    Obj("TZelCheckBox", "WTitle_CBSound", "WTitle", Box(300, 300, 100, 20) + P("Caption", "A")) +
    Obj("TZelRadioButton", "WTitle_RB1", "WTitle", Box(500, 300, 100, 20) + P("RadioGroup", "1") + P("Checked", "true")) +
    Obj("TZelRadioButton", "WTitle_RB2", "WTitle", Box(500, 330, 100, 20) + P("RadioGroup", "1")) +
    Obj("TZelRadioButton", "WTitle_RB3", "WTitle", Box(500, 360, 100, 20) + P("RadioGroup", "2") + P("Checked", "true")) +
    Obj("TZelForm", "WDialog", "Screen", Box(200, 150, 400, 300) + P("Picture", "dialog.png")) +
    Obj("TZelLabel", "WDialog_BOk", "WDialog", Box(150, 250, 100, 30) + P("OnMouseUp", "HideModal;")) +
    "</ZelInterface>\r\n";

// The wrap test depends on these metrics: "AA AA" has to come to exactly 40 pixels, the width of
// WTitle_LNote.
const std::string FontDocument =
    "<Font Name=\"ZelUnicode\" Height=\"16\" Picture=\"font.png\" Metrics=\"0:0:0:0:8:1,32:0:0:0:0:4,65:10:0:0:8:1\"/>";

// The engine is declared after the graphic, fonts and handlers it points to, so it is destroyed
// before them.
class InterfaceScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    Fonts.SetGraphic(&Graphic);
    Fonts.LoadFont(Bytes(FontDocument));
    Graphic.Fonts = &Fonts;
    // Every picture gets the size of the start button's box, 120 by 40.
    for (const char* picture : {"title.png", "start.png", "start_over.png", "start_down.png", "dialog.png"}) {
      Graphic.Sizes[picture] = {120, 40};
    }
    // The name has to match the Method in the start button's script; the text added to Handled
    // shows that the call arrived.
    Handlers.Add("WTitle_BStartGame_MouseUp", [this] { Handled += "start "; });
    Engine.SetGraphic(&Graphic);
    Engine.SetFonts(&Fonts);
    Engine.SetHandlers(&Handlers);
    ASSERT_TRUE(Engine.LoadInterface(Bytes(Document)));
    // Comes last, since the form must be loaded before it can be shown. Each test starts with
    // WTitle as the top form.
    Engine.ShowModal("WTitle");
  }
  // The pictures drawn by one pass, each with its place.
  std::vector<std::string> Frame() {
    // Clears what earlier passes recorded, so the result holds this pass alone, in drawing order.
    Graphic.Draws.clear();
    Engine.DrawForms();
    std::vector<std::string> drawn;
    for (const auto& d : Graphic.Draws) drawn.push_back(d.Picture + "@" + std::to_string(d.X) + "," + std::to_string(d.Y));
    return drawn;
  }
  // Sends the events in the order a real click has, with the move first so that the engine knows
  // what lies under the mouse. The button is in the shift state on the press and gone from it on
  // the release.
  void Click(int x, int y) {
    Engine.MouseMove({}, x, y);
    Engine.MouseDown(TMouseButton::Left, {TShift::Left}, x, y);
    Engine.MouseUp(TMouseButton::Left, {}, x, y);
  }
  bool Checked(const std::string& name) { return Engine.GetProp(name, "Checked") == "true"; }

  bf_test::TRecordingGraphic Graphic;
  bf::TZelFontEngine Fonts;
  bf::TZelHandlerTable Handlers;
  bf::TZelInterfaceEngine Engine;
  std::string Handled;
};

TEST_F(InterfaceScenario, TheButtonsPictureFollowsTheMouseAndAClickRunsItsScript) {
  // Draws a new frame at each call and picks the first picture whose name begins with "start",
  // which all three pictures of the button do and title.png does not.
  const auto buttonPicture = [this] {
    for (const std::string& d : Frame()) {
      if (d.starts_with("start")) return d;
    }
    return std::string("none");
  };
  EXPECT_EQ(buttonPicture(), "start.png@100,400");
  Engine.MouseMove({}, 150, 410);
  EXPECT_EQ(buttonPicture(), "start_over.png@100,400");
  Engine.MouseDown(TMouseButton::Left, {TShift::Left}, 150, 410);
  EXPECT_EQ(buttonPicture(), "start_down.png@100,400");
  EXPECT_EQ(Handled, "") << "the script runs on the release";
  // One release runs both commands of the script: ShowModal puts the dialog on top and ExecMethod
  // calls the handler.
  Engine.MouseUp(TMouseButton::Left, {}, 150, 410);
  EXPECT_EQ(Handled, "start ");
  ASSERT_NE(Engine.TopForm(), nullptr);
  EXPECT_EQ(Engine.TopForm()->Name(), "WDialog");
}

TEST_F(InterfaceScenario, ADialogTakesTheInputUntilItIsClosed) {
  Engine.ShowModal("WDialog");
  // The point lies in the check box, 300..400 by 300..320, and also within the dialog, which
  // covers 200..600 by 150..450.
  Click(310, 310);
  EXPECT_FALSE(Checked("WTitle_CBSound")) << "the window below gets no input";
  // The dialog's button is at 200 + 150 = 350 and 150 + 250 = 400 on the screen, so it covers
  // 350..450 by 400..430.
  Click(400, 410);  // the dialog's button: HideModal
  EXPECT_EQ(Engine.TopForm()->Name(), "WTitle");
  Click(310, 310);
  EXPECT_TRUE(Checked("WTitle_CBSound"));
  Click(310, 310);
  EXPECT_FALSE(Checked("WTitle_CBSound"));
}

// The point 510,335 lies in RB2, which covers 330..350 downwards, and 510,305 lies in RB1. RB3 is
// in group 2 and has to stay checked through both clicks.
TEST_F(InterfaceScenario, RadioButtonsOfOneGroupExcludeEachOther) {
  Click(510, 335);
  EXPECT_EQ(std::vector<bool>({Checked("WTitle_RB1"), Checked("WTitle_RB2"), Checked("WTitle_RB3")}),
            std::vector<bool>({false, true, true}));
  Click(510, 305);
  EXPECT_EQ(std::vector<bool>({Checked("WTitle_RB1"), Checked("WTitle_RB2"), Checked("WTitle_RB3")}),
            std::vector<bool>({true, false, true}));
}

TEST_F(InterfaceScenario, ACaptionWrapsInItsWidth) {
  const auto& note = dynamic_cast<const bf::TZelLabel&>(*Engine.FindObject("WTitle_LNote"));
  // The first line takes two pairs and the second takes the last one. Were "AA AA" a pixel wider
  // than the label, each pair would need its own line and there would be three.
  EXPECT_EQ(note.Lines().size(), 2u) << "\"AA AA\" fills the 40 pixels exactly";
}

}  // namespace
