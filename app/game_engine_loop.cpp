// game_engine_loop.cpp: the main loop's pass, the timers by game state, activation and the
// game clock.
#include "app/game_engine.h"
#include "base/helpers.h"
#include "base/zel_exception.h"
#include "base/clock.h"

namespace bf {

void TZelGameEngine::AppIdle() {
  if (FatalError) {
    App.RemoveIdleHandler();
    Platform.CloseMainWindow();
    App.Terminate();
    return;
  }
  NowTick = bf::TickCount();
  if (!DirectDraw) return;
  TickTimer(NowTick);
  try {
    ComposeFrame();
    PresentFrame();
  } catch (const std::exception& e) {
    LogPlainError(e);
    FatalError = true;
    throw ZelException(Options.FullScreenMode == 1 ? "Exception error in ZelGameEngine.AppIdle! Fullscreen mode on."
                                                   : "Exception error in ZelGameEngine.AppIdle! Fullscreen mode off.");
  }
  PrevCursorPos = CursorPos;
  PresentRects.clear();
  RedrawRects.clear();
  EffectRects.clear();
  SampleFrameRate(bf::TickCount());
  PrevTick = NowTick;
}

void TZelGameEngine::SampleFrameRate(uint32_t tick) {
  if (tick - LastFPSSampleTick <= 1000) return;
  LastFPSSampleTick = tick;
  CurrentFPS = FrameCounter & 0xFF;
  if (Options.DebugEnabled())
    Platform.SetCaption("FPS:" + FormatGeneral(CurrentFPS, 3) + " " + std::to_string(CursorPos.X) + " " +
                        std::to_string(CursorPos.Y));
  ++FPSSamples;
  const double n = FPSSamples;
  AverageFPS = (n - 1) * AverageFPS / n + CurrentFPS / n;
  FrameCounter = 0;
}

void TZelGameEngine::TickTimer(uint32_t now) {
  GuardOperation("Exception error in TZelGameEngine.TickTimer!", [&] {
    // The rules run the timer of the game state (play resumes the game clock first); the
    // effects, the sound queue, the interface, the map and the title join with their parts.
    Game->TickGameState(now);
  });
}

void TZelGameEngine::PauseGameClock() { Game->PauseGameClock(bf::TickCount()); }

void TZelGameEngine::ResumeGameClock() { Game->ResumeGameClock(bf::TickCount()); }

void TZelGameEngine::InstallApplicationHooks() {
  // The message hook is set from FormCreate; the activation handlers are reached through
  // DispatchEvent. While the game is in the foreground the screen saver is held off.
  Platform.SetScreenSaverEnabled(!Platform.IsActive());
}

void TZelGameEngine::AppMessage(const platform::TEvent& event, bool& handled) {
  using platform::TEventKind;
  if (event.Kind == TEventKind::Activate) {
    App.PostRestoreMessage();
  } else if (event.Kind == TEventKind::Deactivate) {
    App.RemoveIdleHandler();
  } else if (event.Kind == TEventKind::Private && event.Message == platform::RestoreMessage) {
    handled = true;
    if (!Platform.IsActive() || !DirectDraw) return;
    DirectDraw->RestoreSurfaces();
    App.InstallIdleHandler([this] { AppIdle(); });
    RedrawRects = {FullScreenRect()};
    PresentFullScreen();
  }
}

void TZelGameEngine::ComposeFrame() {
  // The game screen draws the state's picture into "MemoryBufer" and copies the changed areas,
  // which become the rectangles to present, into the finished frame.
  Screen->ComposeFrame(NowTick, CursorPos, PresentRects);
  ++FrameCounter;
}

void TZelGameEngine::PresentFrame() {
  if (GameState == StatePlay || GameState == StateWindow || GameState == 10)
    PresentRects.insert(PresentRects.end(), EffectRects.begin(), EffectRects.end());
  if (BackBuffer) {
    SurfEngine->CopyRedrawRects(PresentRects);
    // The back buffer is the frame of the full-screen flip; only its changed parts need to
    // reach the visible surface.
    for (const TRect& r : PresentRects) PrimarySurface->BltFast(r.Left, r.Top, *BackBuffer, r);
  } else {
    SurfEngine->CheckClipper();
    SurfEngine->CopyRedrawRects(PresentRects);
  }
  DirectDraw->Present(PresentRects);
}

void TZelGameEngine::PresentFullScreen() {
  if (!DirectDraw || !SurfEngine) return;
  RedrawRects = {FullScreenRect()};
  ComposeFrame();
  PresentRects = {FullScreenRect()};
  PresentFrame();
  PresentRects.clear();
  RedrawRects.clear();
}

void TZelGameEngine::ApplicationDeactivated() {
  App.RemoveIdleHandler();
  DemoPlaying = false;
  PauseGameClock();
  Platform.SetScreenSaverEnabled(true);
  Platform.ShowSystemCursor(true);
}

void TZelGameEngine::ApplicationActivated() {
  App.PostRestoreMessage();
  Platform.SetScreenSaverEnabled(false);
}

void TZelGameEngine::DispatchEvent(const platform::TEvent& event) {
  using platform::TEventKind;
  switch (event.Kind) {
    case TEventKind::Activate:
      ApplicationActivated();
      FormActivate();
      break;
    case TEventKind::Deactivate:
      ApplicationDeactivated();
      break;
    case TEventKind::Close:
      App.Terminate();
      break;
    case TEventKind::Paint:
      PresentFullScreen();
      break;
    case TEventKind::MouseDown:
      FormMouseDown(event.Button, event.Shift, event.X, event.Y);
      break;
    case TEventKind::MouseMove:
      FormMouseMove(event.X, event.Y);
      break;
    case TEventKind::MouseWheel:
      FormMouseWheel(event.WheelDelta);
      break;
    default:
      break;
  }
}

}  // namespace bf
