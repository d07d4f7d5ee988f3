// The engine's links between the widgets and the desktop, over the headless platform with a small
// document: an edit's clipboard keys reach the platform's clipboard, the logos of a file beside
// the game appear on their window and open only web and mail links, and the game's hints are
// placed by their balloon's tip, shown on the game's time and hidden again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_hints.h"
#include "base/log.h"
#include "tests/app/engine_fixture.h"
#include "tests/app/title_interface.h"
#include "tests/ui/interface_text.h"
#include "ui/zel_edit.h"
#include "ui/zel_interface_engine.h"
#include "ui/zel_rich_label.h"

namespace {

using namespace bftest::title_interface;
using bf_test::Obj;
using bf_test::P;

// The grey the logo picture is filled with. Shown compares a single byte with it, and the check
// beside the logo relies on its being different from TitleGrey.
constexpr uint8_t LogoGrey = 0xA0;

// ZelUnicode with glyphs for the letters the cases type: A, ä and ж.
std::string WideFont() {
  // Each entry after the first begins with a decimal character code: 65 is A, 228 is ä and 1078 is
  // U+0436, the ж that the clipboard case types.
  return "<Font Name=\"ZelUnicode\" Height=\"4\" Picture=\"ZelUnicode.png\" "
         "Metrics=\"0:0:0:0:2:1,65:2:0:0:4:1,228:2:0:0:4:1,1078:2:0:0:4:1\"/>\r\n";
}

// The cases depend on these numbers. The click at 150, 110 has to land in the edit's box, and the
// two ShowTime values, 1000 and 500, give the ticks at which the hint case expects each hint to be
// visible or gone.
std::string Extra() {
  return Obj("TZelEdit", "WTitle_EName", "WTitle",
             Box(100, 100, 300, 30) + P("Visible", "true") + P("FontName", "ZelUnicode") + P("MaxLength", "20") + P("MaxWidth", "280")) +
         Obj("TZelHint", "WGame_Hint1", "WGame",
             P("Width", "200") + P("Height", "100") + P("ShowTime", "1000") + P("Caption", "A A")) +
         Obj("TZelHint", "WGame_HWarning1", "WGame", P("Width", "200") + P("ShowTime", "500") + P("Caption", "A"));
}

class EngineGlue : public bftest::EngineFixture {
 protected:
  // The base class has already written an archive by now, and this writes it again under the same
  // name, so it must happen before Start opens the engine. The font is assigned after Members has
  // filled the map, so the wide one wins over any entry of that name.
  void SetUp() override {
    EngineFixture::SetUp();
    std::map<std::string, std::string> members = Members(Document(Extra()));
    members["ZelUnicode.xml"] = WideFont();
    WriteArchive(members);
  }
  // Queues a move to the point ahead of the click, as a real mouse would, then runs one pass of
  // the loop so that the caller can check the outcome on return.
  void Click(int x, int y) {
    platform::TEvent move;
    move.Kind = platform::TEventKind::MouseMove;
    move.X = x;
    move.Y = y;
    Host->Inject(move);
    Host->InjectClick(x, y);
    Loop->RunOnce(0);
  }
  void Ctrl(char key) {
    Host->InjectKey(key, platform::ssCtrl);
    Loop->RunOnce(0);
  }
  // Runs a pass first so that the frame shows the latest state, then reads the first byte of the
  // pixel. That takes four bytes per pixel for granted, and one byte is enough only because the
  // pictures compared are grey.
  int Shown(int x, int y) {
    Loop->RunOnce(0);
    const bf::TSurface* s = Engine().Services().Display.Surfaces()->FindSurface("MemorySurface");
    return s->Bits[static_cast<size_t>(y) * s->Pitch + static_cast<size_t>(x) * 4];
  }
  bf::TZelInterfaceEngine& Ui() { return *Engine().Interface(); }
  // Gives null both for an unknown name and for a widget of another type, so callers assert the
  // result before using it.
  template <class T>
  T* Widget(const std::string& name) {
    return dynamic_cast<T*>(Ui().FindObject(name));
  }
};

TEST_F(EngineGlue, AnEditsClipboardKeysReachThePlatformsClipboard) {
  ASSERT_TRUE(Start());
  Click(150, 110);
  Host->InjectText(u"A\u0436A");
  Loop->RunOnce(0);
  auto* edit = Widget<bf::TZelEdit>("WTitle_EName");
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->Caption(), u"A\u0436A");

  Ctrl('A');
  Ctrl('C');
  // The literal is split because A is a hex digit: written together, it would be read as part of
  // the escape before it.
  EXPECT_EQ(Host->Clipboard, "A\xD0\xB6" "A") << "the copy is UTF-8 on the desktop";

  Host->Clipboard = "\xC3\xA4" "A";
  Ctrl('V');
  // Copying left all three characters selected, so the two pasted ones replace them instead of
  // being added.
  EXPECT_EQ(edit->Caption(), u"\u00e4A") << "the paste takes the selection's place";

  Ctrl('A');
  Ctrl('X');
  EXPECT_EQ(Host->Clipboard, "\xC3\xA4" "A");
  EXPECT_EQ(edit->Caption(), u"");
  Stop();
}

TEST_F(EngineGlue, LogosBesideTheGameShowOnTheirWindowAndOpenOnlyWebAddresses) {
  bftest::WriteFile(Data + "/Logo.PNG", Png(40, 20, LogoGrey));
  // Everything is written before Start, as the logos are read while starting. The second and
  // fourth entries spell the picture's name in another case than the file on disk, and the third
  // has neither a position nor a picture.
  bftest::WriteFile(Data + "/AddLogo.xml",
                    "<Logos>"
                    "<Logo><Position x=\"600\" y=\"20\"/><Parent>WTitle</Parent><Picture>Logo.PNG</Picture>"
                    "<URL Source=\"web\">https://logo.invalid/a?b=1</URL></Logo>"
                    "<Logo><Position x=\"600\" y=\"100\"/><Parent>WTitle</Parent><Picture>logo.png</Picture>"
                    "<URL Source=\"web\">file:///etc/passwd</URL></Logo>"
                    "<Logo><Parent>WTitle</Parent></Logo>"
                    "<Logo><Position x=\"600\" y=\"200\"/><Parent>WTitle</Parent><Picture>logo.png</Picture>"
                    "<URL>folder.url</URL></Logo>"
                    "</Logos>");
  bftest::WriteFile(Data + "/folder.url", "[InternetShortcut]\r\nURL=$(touch x)\r\n");
  ASSERT_TRUE(Start());
  const bf::TAddedLogos* logos = Engine().AddedLogos().Logos();
  ASSERT_NE(logos, nullptr);
  // Four although the third entry is left out: a dropped logo still takes a place in the list.
  EXPECT_EQ(logos->Links().size(), 4u);
  EXPECT_EQ(Shown(610, 25), LogoGrey) << "the logo is drawn at its place on the title";
  EXPECT_EQ(Shown(590, 25), TitleGrey);

  bf::TLogCapture log;
  Click(610, 25);
  Click(610, 105);
  Click(610, 205);
  EXPECT_EQ(Host->OpenedUrls, (std::vector<std::string>{"https://logo.invalid/a?b=1"}));
  EXPECT_TRUE(log.Contains("Added logos: the link 'file:///etc/passwd' is refused"));
  EXPECT_TRUE(log.Contains("Added logos: the link '" + Data + "/folder.url' is refused"));
  Stop();
  // The message about the dropped entry came while starting, before the capture began, so it is
  // looked up in the log file. Entries are counted from zero, which makes the third one entry 2.
  const auto messages = LogMessages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Added logos: entry 2 left out: a logo needs a Position and a Parent"),
            messages.end());
}

TEST_F(EngineGlue, AHintIsPlacedByItsBalloonsTipAndGoesAfterItsTime) {
  ASSERT_TRUE(Start());
  Ui().HideModalList();
  Ui().ShowModal("WGame");
  bf::TTick now = 50000;
  // The hints read the time through this reference, so assigning `now` moves their clock, while
  // TickAnimations is handed its own tick.
  bf::TGameHints rules(Engine().Services().Interface, Engine().Presenter(), [&] { return now; });
  auto* hint = Widget<bf::TZelHint>("WGame_Hint1");
  auto* warning = Widget<bf::TZelHint>("WGame_HWarning1");
  ASSERT_TRUE(hint && warning);

  rules.Show("WGame_Hint1", {400, 400}, 0);
  EXPECT_TRUE(hint->Visible());
  EXPECT_EQ(hint->Picture(), "HintWindowRight.png") << "the lower right quarter";
  // The tip of this balloon is at 169, 165 within the picture, so pointing it at 400, 400 puts the
  // corner at 231, 235.
  EXPECT_EQ(hint->Left(), 400 - 169);
  EXPECT_EQ(hint->Top(), 400 - 165);
  Ui().TickAnimations(50999);
  EXPECT_TRUE(hint->Visible());
  Ui().TickAnimations(51000);
  EXPECT_FALSE(hint->Visible()) << "gone once its ShowTime has passed";

  // Showing one hides the others; the rules' hiding hides all.
  now = 60000;
  rules.Show("WGame_Hint1", {100, 100}, 1);
  EXPECT_EQ(hint->Layout(), bf::TTextLayout::tlBottom);
  // A label under the cursor draws its mouse-over or pressed picture: the balloon must be both,
  // or it vanishes while its text stays when the cursor comes to its tip.
  EXPECT_EQ(hint->Picture(), "HintWindowLeftTop.png");
  EXPECT_EQ(hint->MouseOverPicture(), hint->Picture());
  EXPECT_EQ(hint->MouseDownPicture(), hint->Picture());
  rules.Show("WGame_HWarning1", {300, 200}, -1);
  EXPECT_FALSE(hint->Visible());
  EXPECT_TRUE(warning->Visible());
  // Shown at 60000 for 500, the warning lasts until 60500, which makes 60499 its last visible
  // tick.
  Ui().TickAnimations(60499);
  EXPECT_TRUE(warning->Visible()) << "shown on the game's time, not that of the hint before";
  rules.HideAll();
  EXPECT_FALSE(warning->Visible());

  bf::TLogCapture log;
  rules.Show("WGame_Hint7", {1, 1}, 0);
  rules.Show("WTitle_BQuit", {1, 1}, 0);
  // The exact list also proves that the unknown WGame_Hint7 is passed over without a message.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"The widget WTitle_BQuit is no hint; it is not shown as one"}));
  Stop();
}

TEST(HintBalloon, ThePlacementPicksTheBalloonAndItsTip) {
  const struct {
    int Placement;
    bf::TPoint At;
    const char* Picture;
    bf::TPoint Tip;
    bool Bottom;
  } cases[] = {
      {-1, {0, 0}, "", {169, 165}, false},
      {1, {0, 0}, "HintWindowLeftTop.png", {93, 1}, true},
      {2, {0, 0}, "HintWindowRightTop.png", {168, 1}, true},
      {3, {0, 0}, "HintWindowLeft.png", {92, 165}, false},
      {4, {0, 0}, "HintWindowRight.png", {169, 165}, false},
      // Automatic: by the quarter of the screen, the edges at x 350 and y 300 on the right and
      // lower side.
      {0, {349, 299}, "HintWindowLeftTop.png", {93, 1}, true},
      {0, {350, 299}, "HintWindowRightTop.png", {168, 1}, true},
      {0, {349, 300}, "HintWindowLeft.png", {92, 165}, false},
      {0, {350, 300}, "HintWindowRight.png", {169, 165}, false},
      {7, {0, 0}, "", {169, 165}, false},
  };
  // The rows with placements 1 to 4 all use the point 0, 0, which automatic placement would give
  // to the upper left balloon, so they show that an explicit placement ignores the point. Values
  // outside 0 to 4 name no picture but still get the lower right tip.
  for (const auto& c : cases) {
    const bf::THintBalloon b = bf::HintBalloon(c.Placement, c.At);
    EXPECT_EQ(b.Picture, c.Picture) << c.Placement << " at " << c.At.X << "," << c.At.Y;
    EXPECT_EQ(b.Tip, c.Tip) << c.Placement;
    EXPECT_EQ(b.TextAtBottom, c.Bottom) << c.Placement;
  }
}

}  // namespace
