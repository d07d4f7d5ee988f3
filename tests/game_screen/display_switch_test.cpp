// The switch between window and full screen through the engine on the headless platform: Alt+Enter
// in play keeps play, the frame and the pieces' clock, and the mouse lands through the full
// screen's letterbox; the options window's boxes switch the mode and the depth on OK, are saved
// and come back at the next start; a mode the desktop cannot show is not saved; the bar's
// minimise button minimises and play waits under the menu.
#include <cstdlib>
#include <set>
#include <vector>

#include "app/options.h"
#include "base/log.h"
#include "platform/letterbox.h"
#include "tests/game_screen/flow_fixture.h"

namespace {

class DisplaySwitch : public bftest::GameFlow {
 protected:
  std::vector<uint8_t> Frame() {
    const platform::TDisplaySurface* primary = Engine->Services().Display.PrimarySurface();
    if (!primary) return {};
    std::vector<uint8_t> bytes;
    for (int y = 0; y < primary->Height(); ++y)
      bytes.insert(bytes.end(), primary->Row(y), primary->Row(y) + primary->Width() * platform::BytesPerPixel(primary->Format()));
    return bytes;
  }
  bf::TGameOptions SavedOptions() { return bf::LoadOptions(User + "/options.cfg"); }
  // Alt+Enter handled without time passing, so the frame after it can be compared with the one
  // before.
  void AltEnter() {
    Host.InjectKey(platform::VK_RETURN, platform::ssAlt);
    Loop.RunOnce(0);
  }
  // Pixels of the shown frame that are black, at either depth.
  size_t BlackPixels() {
    const platform::TDisplaySurface* primary = Engine->Services().Display.PrimarySurface();
    if (!primary) return 0;
    const int bpp = platform::BytesPerPixel(primary->Format());
    size_t black = 0;
    for (int y = 0; y < primary->Height(); ++y)
      for (int x = 0; x < primary->Width(); ++x) {
        const uint8_t* p = primary->Row(y) + x * bpp;
        black += (bpp == 2 ? (p[0] | p[1]) : (p[0] | p[1] | p[2])) == 0;
      }
    return black;
  }
  // The first picture loaded from a file, with its id.
  bf::TSurfaceId AnyPicture() {
    const bf::TSurfaceList& list = Engine->Services().Display.Surfaces()->Surfaces();
    for (size_t i = 0; i < list.Size(); ++i)
      if (!list.Find(list.At(i))->FileName.empty()) return list.At(i);
    return {};
  }
};

TEST_F(DisplaySwitch, AltEnterInPlayKeepsPlayTheFrameTheClockAndTheMouse) {
  bf::TZelGameEngine& engine = Start();
  bf::TGame& game = engine.Game();
  ASSERT_NO_FATAL_FAILURE(ReachPlay());
  for (int i = 0; i < 100; ++i) Pass(10);
  const std::vector<uint8_t> frame = Frame();
  const int64_t next = game.Level.NextFishkaTime;
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "to full screen" : "back to the window");
    AltEnter();
    EXPECT_EQ(Host.DisplayState.FullScreen, full);
    EXPECT_EQ(engine.Services().Display.BackBuffer() != nullptr, full);
    EXPECT_EQ(engine.GameState(), bf::StatePlay) << "the switch must not pause play under the menu";
    EXPECT_EQ(Top(), "WGame");
    EXPECT_EQ(SavedOptions().FullScreenMode, full ? 1 : 0);
    EXPECT_EQ(Frame(), frame) << "the frame is shown whole after the switch";
    EXPECT_EQ(game.Level.NextFishkaTime, next) << "a switch that took no time moves no deadline";
  }

  // In full screen the frame is scaled by 1.2 between bars of 160 pixels: a press at a slot's
  // place on the desktop takes its piece, and it follows the mouse after the switch back.
  AltEnter();
  int slot = 0;
  while (slot < game.Level.Steck.Size() && game.Level.Steck.Slots[slot] < 0) ++slot;
  ASSERT_LT(slot, game.Level.Steck.Size());
  const bf::TPoint slotAt = bf::TGame::SlotPosition(slot);
  const bf::TPoint at{slotAt.X + 27, slotAt.Y + 23};
  const bf::TPoint desktop{160 + at.X * 6 / 5, at.Y * 6 / 5};
  const bf::TPoint mapped = Host.ScreenPointOfWindow(desktop.X, desktop.Y);
  EXPECT_LE(std::abs(mapped.X - at.X) + std::abs(mapped.Y - at.Y), 2);
  Host.InjectClick(mapped.X, mapped.Y);
  Pass(10);
  ASSERT_GE(game.Level.HeldFishka, 0) << "the press reached the stack";
  AltEnter();
  EXPECT_GE(game.Level.HeldFishka, 0) << "the piece stays held across the switch";
  platform::TEvent move;
  move.Kind = platform::TEventKind::MouseMove;
  move.X = 400;
  move.Y = 300;
  Host.Inject(move);
  Pass(10);
  EXPECT_EQ(Host.ScreenPointOfWindow(400, 300), (bf::TPoint{400, 300})) << "a window maps one to one";
  engine.FormDestroy();
}

TEST_F(DisplaySwitch, TheOptionsBoxesSwitchOnOkAreSavedAndReadBack) {
  bf::TZelGameEngine& engine = Start();
  bf::TZelInterfaceEngine& ui = *engine.Interface();
  EXPECT_EQ(ui.GetProp("WOptions_CB32bitColor", "Visible"), "false");
  ui.SetProp("WOptions_CBFullScreen", "Checked", "true");
  Press("WOptions_BOk_MouseUp");
  EXPECT_TRUE(Host.DisplayState.FullScreen);
  EXPECT_EQ(ui.GetProp("WOptions_CB32bitColor", "Visible"), "true");
  EXPECT_EQ(ui.GetProp("WOptions_CB32bitColor", "Checked"), "true");

  // The depth box in full screen: every surface is made again at 16 bits under its old id.
  const bf::TSurfaceId picture = AnyPicture();
  ASSERT_TRUE(engine.Services().Display.Surfaces()->FindSurface(picture));
  ui.SetProp("WOptions_CB32bitColor", "Checked", "false");
  Press("WOptions_BOk_MouseUp");
  EXPECT_TRUE(Host.DisplayState.FullScreen);
  EXPECT_EQ(Host.DisplayState.ModeBits, 16);
  const bf::TSurface* reloaded = engine.Services().Display.Surfaces()->FindSurface(picture);
  ASSERT_TRUE(reloaded && reloaded->Surface);
  EXPECT_EQ(reloaded->Surface->Format(), platform::TPixelFormat::B5G6R5);
  EXPECT_EQ(std::make_pair(SavedOptions().FullScreenMode, SavedOptions().BitsPerPixel), std::make_pair(1, 16));
  engine.FormDestroy();
  Engine.reset();

  Host.DisplayState = {};
  Start();
  EXPECT_TRUE(Host.DisplayState.FullScreen);
  EXPECT_EQ(Host.DisplayState.ModeBits, 16);
  EXPECT_EQ(Engine->Interface()->GetProp("WOptions_CBFullScreen", "Checked"), "true");
  Engine->FormDestroy();
}

// A new depth in play makes every picture and the level's background again: the frame shows as
// much of the level as before.
TEST_F(DisplaySwitch, ANewDepthInPlayDrawsTheLevelAgain) {
  bf::TZelGameEngine& engine = Start();
  ASSERT_NO_FATAL_FAILURE(ReachPlay());
  AltEnter();
  const size_t black = BlackPixels();
  ASSERT_LT(black, size_t{800 * 600 / 2}) << "the level is drawn";
  engine.Interface()->SetProp("WOptions_CBFullScreen", "Checked", "true");
  engine.Interface()->SetProp("WOptions_CB32bitColor", "Checked", "false");
  EXPECT_TRUE(engine.ScreenHandlers().Table().Call("WOptions_BOk_MouseUp"));
  Loop.RunOnce(0);
  ASSERT_EQ(Host.DisplayState.ModeBits, 16);
  EXPECT_EQ(engine.GameState(), bf::StatePlay);
  // Only colours darker than 16-bit steps can turn black.
  EXPECT_LE(BlackPixels(), black + 800 * 600 / 100);
  engine.FormDestroy();
}

// A mode the desktop cannot show leaves the previous one, unsaved; only when that fails too does
// the game end.
TEST_F(DisplaySwitch, AModeThatCannotBeShownIsNotSaved) {
  struct TCase {
    const char* Name;
    bool RefuseFullScreen;
    std::set<int> RefusedDepths;
    bool Ends;
  };
  const TCase cases[] = {
      {"full screen refused", true, {}, false},
      {"every depth refused", false, {16, 32}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Host.DisplayState = {};
    bf::TZelGameEngine& engine = Start();
    Host.DisplayState.RefuseFullScreen = c.RefuseFullScreen;
    Host.DisplayState.RefusedDepths = c.RefusedDepths;
    AltEnter();
    Pass(10);
    EXPECT_FALSE(Host.DisplayState.FullScreen);
    EXPECT_EQ(SavedOptions().FullScreenMode, 0);
    EXPECT_EQ(Loop.IsTerminated(), c.Ends);
    EXPECT_EQ(engine.ExitCode(), c.Ends ? 1 : 0);
    if (!c.Ends) {
      EXPECT_EQ(engine.GameState(), bf::StateTitle);
    }
    engine.FormDestroy();
    Engine.reset();
  }
}

TEST_F(DisplaySwitch, TheMinimiseButtonMinimisesAndPlayWaitsUnderTheMenu) {
  bf::TZelGameEngine& engine = Start();
  ASSERT_NO_FATAL_FAILURE(ReachPlay());
  Press("WGame_BMize_MouseUp");
  EXPECT_TRUE(Host.Minimized);
  EXPECT_FALSE(Host.DisplayState.FullScreen) << "minimising is no switch";
  EXPECT_EQ(engine.GameState(), bf::StateWindow);
  EXPECT_EQ(Top(), "WGameMenu");
  Host.InjectActivation(true);
  Pass(10);
  EXPECT_FALSE(Host.Minimized);
  EXPECT_EQ(Top(), "WGameMenu") << "the player resumes when ready";
  engine.FormDestroy();
}

}  // namespace
