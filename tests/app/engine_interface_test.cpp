// The interface in the running game, driven through the headless platform with a small
// interface document made here: the start's log, a button's pictures on the screen as the mouse
// moves over it and presses it, a click's script and handler, a dialog holding the input, Enter
// and Escape, --window, and an idle pass that marks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/engine_fixture.h"
#include "tests/app/title_interface.h"
#include "tests/ui/interface_text.h"
#include "ui/zel_form.h"

namespace {

using namespace bftest::title_interface;
using bf_test::Obj;
using bf_test::P;

class EngineInterface : public bftest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteInterface(Document());
  }
  void WriteInterface(const std::string& document) { WriteArchive(Members(document)); }
  bool StartWith(const std::string& window) {
    bf::TCommandLine line;
    line.Window = window;
    Engine().SetCommandLine(line);
    return Start();
  }

  // The grey of a pixel of the presented frame, after one pass for what the events changed.
  int Shown(int x, int y) {
    Loop->RunOnce(0);
    const bf::TSurface* s = Engine().Services().Display.Surfaces()->FindSurface("MemorySurface");
    return s->Bits[static_cast<size_t>(y) * s->Pitch + static_cast<size_t>(x) * 4];
  }
  void Inject(platform::TEventKind kind, int x, int y, uint32_t shift = 0) {
    platform::TEvent e;
    e.Kind = kind;
    e.X = x;
    e.Y = y;
    e.Shift = shift;
    Host->Inject(e);
  }
  void Click(int x, int y) {
    Inject(platform::TEventKind::MouseMove, x, y);
    Host->InjectClick(x, y);
    Loop->RunOnce(0);
  }
  std::string Top() { return Engine().Services().Interface.TopWindow(); }
  bool Logged(const std::string& line) {
    const auto log = LogMessages();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

TEST_F(EngineInterface, TheStartLogsTheInterfaceInItsPlaceAndShowsTheTitle) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Top(), "WTitle");
  EXPECT_EQ(Shown(10, 10), TitleGrey);
  EXPECT_EQ(Shown(110, 410), ButtonGrey);
  Stop();
  const auto log = LogMessages();
  // The report is one entry of several lines.
  EXPECT_NE(bftest::ReadFile(User + "/Brackenfold.log")
                .find("} ZelInterfaceInfo:\r\n\t\tZelInterafce XML file: V2.1\r\n\t\tZelInterfaceEngine: V3.07 "
                      "(27.09.05)\r\n\t\tZelInterfaceClasses: V3.12 (27.09.05)\r\n"),
            std::string::npos);
  const std::vector<std::string> expected = {
      "Zel Font Loaded Ok...", "ZelInterfaceInfo:", "The interface holds 5 forms in 9 objects", "Zel Interface Loaded Ok...", "Prepare for Game run...",
      "resource List Reinit Surfaces Ok...",
      "Changed Language Ok...", "Game Started..."};
  size_t at = 0;
  for (const std::string& line : log)
    if (at < expected.size() && line == expected[at]) ++at;
  EXPECT_EQ(at, expected.size()) << "missing or out of order: " << (at < expected.size() ? expected[at] : "");
}

// A document with a fault says so in the log; what it could read loads and the game goes on.
TEST_F(EngineInterface, AFaultyDocumentIsReportedAndTheRestLoads) {
  const struct {
    const char* What;
    std::string Extra;
    std::string Message;
    bool StopsEarly;  // the windows after the fault are lost, and the start does not claim success
  } cases[] = {
      {"unknown class", Obj("TZelButton", "WTitle_BOdd", "WTitle", Box(0, 0, 10, 10)),
       "[TZelInterfaceEngine.CreateInterfaceObjects] Class \"TZelButton\" of \"WTitle_BOdd\" is not registered; the "
       "object is not made",
       false},
      {"unknown property", Obj("TZelLabel", "WTitle_LOdd", "WTitle", P("Colour", "5")),
       "Property \"Colour\" does not exist in TZelLabel", false},
      {"object without class", "<o><p n=\"Name\">X</p></o>\r\n",
       "[TZelInterfaceEngine.CreateInterfaceObjects] Tag <o> has wrong number of attributes!", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    bftest::TTempDir user;
    User = user.Path();
    Reset();
    WriteInterface(Document(c.Extra));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Engine().GameState(), bf::StateTitle);
    EXPECT_EQ(Top(), "WTitle");
    EXPECT_EQ(Engine().Interface()->FindObject("WOptions") == nullptr, c.StopsEarly);
    Stop();
    EXPECT_TRUE(Logged(c.Message));
    EXPECT_EQ(Logged("Zel Interface Loaded Ok..."), !c.StopsEarly);
  }
}

TEST_F(EngineInterface, TheButtonsPictureFollowsTheMouseAtItsPlace) {
  ASSERT_TRUE(Start());
  const struct {
    platform::TEventKind Kind;
    int X, Y;
    uint32_t Shift;
    int Picture;  // inside the quit button at (100, 400), 120 x 40
  } steps[] = {
      {platform::TEventKind::MouseMove, 150, 420, 0, OverGrey},
      {platform::TEventKind::MouseMove, 500, 100, 0, ButtonGrey},
      {platform::TEventKind::MouseMove, 219, 439, 0, OverGrey},
      {platform::TEventKind::MouseDown, 219, 439, platform::ssLeft, DownGrey},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.X) + "," + std::to_string(s.Y));
    Inject(s.Kind, s.X, s.Y, s.Shift);
    EXPECT_EQ(Shown(100, 400), s.Picture);
    EXPECT_EQ(Shown(219, 439), s.Picture);
    EXPECT_EQ(Shown(220, 410), TitleGrey);
    EXPECT_EQ(Shown(150, 440), TitleGrey);
    EXPECT_EQ(Shown(99, 420), TitleGrey);
  }
  Inject(platform::TEventKind::MouseUp, 219, 439);
  Loop->RunOnce(0);
  EXPECT_TRUE(Loop->IsTerminated()) << "the release on the quit button ran its handler";
  Engine().FormDestroy();
}

TEST_F(EngineInterface, ADialogHoldsTheInputUntilItsButtonClosesIt) {
  ASSERT_TRUE(Start());
  Click(310, 410);  // the options button
  EXPECT_EQ(Top(), "WOptions");
  EXPECT_EQ(Shown(210, 160), DialogGrey);
  Inject(platform::TEventKind::MouseMove, 110, 410);  // over the quit button, under the dialog's
  EXPECT_EQ(Shown(110, 410), ButtonGrey) << "the window below sees no mouse";
  Click(110, 410);
  EXPECT_FALSE(Loop->IsTerminated());
  Click(360, 410);  // the dialog's button at (350, 400)
  EXPECT_EQ(Top(), "WTitle");
  EXPECT_EQ(Shown(210, 160), TitleGrey) << "the area the dialog covered is drawn again";
  Stop();
}

TEST_F(EngineInterface, EnterAndEscapeReachTheTopWindowsWayOnAndBack) {
  ASSERT_TRUE(Start());
  bf::TZelInterfaceEngine& ui = *Engine().Interface();
  ui.ShowModal("WPlayerExist");
  Host->InjectKey(platform::VK_RETURN);
  Loop->RunOnce(0);
  EXPECT_EQ(Top(), "WTitle") << "Enter closes the notice";

  // Escape opens the game menu over play and resumes from it.
  ui.HideModalList();
  ui.ShowModal("WGame");
  Engine().Game().SetGameState(bf::StatePlay);
  Host->InjectKey(platform::VK_ESCAPE);
  Loop->RunOnce(0);
  EXPECT_EQ(Top(), "WGameMenu");
  EXPECT_EQ(Engine().GameState(), bf::StateWindow);
  EXPECT_EQ(Shown(260, 210), DialogGrey);
  Host->InjectKey(platform::VK_ESCAPE);
  Loop->RunOnce(0);
  EXPECT_EQ(Top(), "WGame");
  EXPECT_EQ(Engine().GameState(), bf::StatePlay);
  Stop();
}

TEST_F(EngineInterface, WindowOfTheCommandLineOpensOverTheTitle) {
  ASSERT_TRUE(StartWith("WOptions"));
  EXPECT_EQ(Top(), "WOptions");
  EXPECT_EQ(Engine().Interface()->Forms().size(), 2u);
  EXPECT_EQ(Shown(210, 160), DialogGrey);
  Stop();

  bftest::TTempDir user;
  User = user.Path();
  Reset();
  ASSERT_TRUE(StartWith("WNowhere"));
  EXPECT_EQ(Top(), "WTitle");
  Stop();
  EXPECT_TRUE(Logged("The interface has no window WNowhere to open"));
}

// Once the title is drawn and the mouse rests, a pass presents only the cursor's box.
TEST_F(EngineInterface, AnIdlePassMarksNothingOfTheInterface) {
  ASSERT_TRUE(Start());
  Inject(platform::TEventKind::MouseMove, 150, 420);
  Loop->RunOnce(0);
  Loop->RunOnce(0);
  bf::TRects changed;
  Engine().Interface()->CollectRedrawRects(changed);
  EXPECT_TRUE(changed.empty());
  Host->DisplayState.Presents.clear();
  Engine().AppIdle();
  ASSERT_EQ(Host->DisplayState.Presents.size(), 1u);
  for (const bf::TRect& r : Host->DisplayState.Presents[0]) {
    EXPECT_GE(r.Left, 150 - 8);
    EXPECT_LE(r.Right, 150 + 40);
    EXPECT_GE(r.Top, 420 - 8);
    EXPECT_LE(r.Bottom, 420 + 40);
  }
  Stop();
}

// A buffer made anew (after a display switch) is drawn again from a full redraw request.
TEST_F(EngineInterface, AFullRedrawDrawsTheWindowsAnew) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Shown(10, 10), TitleGrey);
  Engine().Services().Display.Surfaces()->FillSurface("MemoryBufer", 0);
  Engine().Presenter().MarkRedraw({0, 0, 800, 600});
  EXPECT_EQ(Shown(10, 10), TitleGrey);
  EXPECT_EQ(Shown(110, 410), ButtonGrey);
  Stop();
}

// Switching away during play opens the game menu; coming back leaves the game paused under it.
TEST_F(EngineInterface, LosingTheForegroundInPlayOpensTheGameMenu) {
  ASSERT_TRUE(Start());
  Engine().Interface()->ShowModal("WGame");
  Engine().Game().SetGameState(bf::StatePlay);
  Host->InjectActivation(false);
  Loop->RunOnce(0);
  EXPECT_EQ(Top(), "WGameMenu");
  EXPECT_EQ(Engine().GameState(), bf::StateWindow);
  EXPECT_EQ(Engine().ScreenHandlers().StateBeforeMenu(), bf::StatePlay);
  Host->InjectActivation(true);
  Loop->RunOnce(0);
  Loop->RunOnce(0);
  EXPECT_EQ(Top(), "WGameMenu");
  EXPECT_EQ(Engine().GameState(), bf::StateWindow);
  // On the title the foreground changes no window.
  Engine().Interface()->HideModalList();
  Engine().Interface()->ShowModal("WTitle");
  Engine().Game().SetGameState(bf::StateTitle);
  Host->InjectActivation(false);
  Loop->RunOnce(0);
  EXPECT_EQ(Top(), "WTitle");
  Host->InjectActivation(true);
  Loop->RunOnce(0);
  Stop();
}

// The level-loading window takes the loading window's caption at start.
TEST_F(EngineInterface, TheLevelLoadingTextComesFromTheLoadingWindow) {
  WriteInterface(Document(Obj("TZelForm", "WGameLoading", "Screen", Box(0, 0, 800, 600)) +
                          Obj("TZelLabel", "WGameLoading_LLoading", "WGameLoading", P("Caption", "Loading ...")) +
                          Obj("TZelForm", "WLoadLevel", "Screen", Box(0, 0, 800, 600)) +
                          Obj("TZelLabel", "WLoadLevel_LLoadLevelText", "WLoadLevel", P("Caption", "x"))));
  ASSERT_TRUE(Start());
  EXPECT_EQ(Engine().Interface()->GetProp("WLoadLevel_LLoadLevelText", "Caption"), "Loading ...");
  Stop();
}

// The cursor's last place is drawn again every pass; a half-clear pane there must not darken or
// brighten pass by pass.
TEST_F(EngineInterface, TheTitleIsDrawnAgainUnderTheCursorWithoutBlendingTwice) {
  ASSERT_TRUE(Start());
  const int pane = Shown(530, 420);
  EXPECT_GT(pane, TitleGrey);
  EXPECT_LT(pane, GlassGrey);
  // Beside the pane (the mouse over it would show its empty mouse-over picture), with the cursor's
  // box reaching over it.
  for (const auto& [x, y] : {std::pair{495, 395}, std::pair{150, 420}, std::pair{490, 410}, std::pair{520, 385}}) {
    Inject(platform::TEventKind::MouseMove, x, y);
    for (int i = 0; i < 3; ++i) Loop->RunOnce(0);
    EXPECT_EQ(Shown(530, 420), pane) << x << "," << y;
    EXPECT_EQ(Shown(10, 10), TitleGrey);
  }
  Stop();
}

// Alone on the title's background, a half-clear window is drawn over what lies beneath it each
// time, never over itself.
TEST_F(EngineInterface, AHalfClearWindowAloneIsNotBlendedTwice) {
  WriteInterface(Document(Obj("TZelForm", "WPane", "Screen", Box(600, 100, 60, 40) + P("Picture", "glass.png"))));
  ASSERT_TRUE(Start());
  Engine().Interface()->HideModalList();
  Engine().Interface()->ShowModal("WPane");
  const int pane = Shown(630, 120);
  for (const auto& [x, y] : {std::pair{595, 95}, std::pair{590, 110}, std::pair{620, 90}}) {
    Inject(platform::TEventKind::MouseMove, x, y);
    for (int i = 0; i < 3; ++i) Loop->RunOnce(0);
    EXPECT_EQ(Shown(630, 120), pane) << x << "," << y;
  }
  Stop();
}

}  // namespace
