// game_engine_loop.cpp: the engine's steps of the main loop's pass, the timers by game state,
// activation and the game clock.
#include "app/game_engine.h"
#include "app/game_host.h"
#include "base/helpers.h"
#include "base/zel_exception.h"

namespace bf {

void TZelGameEngine::AppIdle() { Loop.RunPass(*this); }

void TZelGameEngine::CloseOnFatalError() {
  App.RemoveIdleHandler();
  Platform.CloseMainWindow();
  App.Terminate();
}

void TZelGameEngine::DrawFrame(TTick) {
  ComposeFrame();
  FramePresenter.PresentFrame(GameState());
}

std::string TZelGameEngine::DrawFailureMessage() const {
  return Options.FullScreenMode == 1 ? "Exception error in ZelGameEngine.AppIdle! Fullscreen mode on."
                                     : "Exception error in ZelGameEngine.AppIdle! Fullscreen mode off.";
}

void TZelGameEngine::EndFrame() {
  Input.EndPass();
  FramePresenter.Clear();
}

void TZelGameEngine::FrameRateSampled(int currentFPS) {
  if (Options.DebugEnabled()) {
    const TPoint cursor = Input.Cursor();
    Platform.SetCaption("FPS:" + FormatGeneral(currentFPS, 3) + " " + std::to_string(cursor.X) + " " +
                        std::to_string(cursor.Y));
  }
}

void TZelGameEngine::TickTimer(TTick now) {
  GuardOperation("Exception error in TZelGameEngine.TickTimer!", [&] {
    // The effects, the sound queue, the interface's animations, then the rules' timer of the game
    // state (play resumes the game clock first); the map and the title join with their parts.
    GameHost.TickEffects(now, GameState());
    EngineServices.Audio.Sounds().TickMusicTimer(now);
    if (TZelInterfaceEngine* ui = Interface()) ui->TickAnimations(now);
    Game().TickGameState(now);
    Handlers.DemoPass();
  });
}

void TZelGameEngine::PauseGameClock() { Game().PauseGameClock(Loop.ReadTick()); }

void TZelGameEngine::ResumeGameClock() { Game().ResumeGameClock(Loop.ReadTick()); }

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
    EngineServices.Audio.Pause();
  } else if (event.Kind == TEventKind::Private && event.Message == platform::RestoreMessage) {
    handled = true;
    if (!Platform.IsActive() || !EngineServices.Display.Device()) return;
    EngineServices.Display.Device()->RestoreSurfaces();
    InstallIdleHandler();
    PresentFullScreen();
    EngineServices.Audio.Resume();
  }
}

void TZelGameEngine::ComposeFrame() {
  try {
    GameHost.DrawScreenRequests();
  } catch (const ZelException&) {
    // Logged when made; the frame is composed from what was drawn before.
  } catch (const std::exception& e) {
    LogPlainError(e);
  }
  FramePresenter.Compose(*EngineServices.Screen, Loop.NowTick(), Input.Cursor());
  Loop.CountFrame();
}

void TZelGameEngine::PresentFullScreen() {
  if (!EngineServices.Display.Device() || !EngineServices.Display.Surfaces()) return;
  FramePresenter.RedrawRects() = {FullScreenRect()};
  ComposeFrame();
  FramePresenter.PresentFullScreen(GameState());
}

void TZelGameEngine::ApplicationDeactivated() {
  App.RemoveIdleHandler();
  Handlers.StopDemo();
  // Play waits under the game menu until the player resumes it; elsewhere the clock just stops.
  if (!Handlers.OpenGameMenuOverPlay()) PauseGameClock();
  EngineServices.Audio.Pause();
  Platform.SetScreenSaverEnabled(true);
  Platform.ShowSystemCursor(true);
}

void TZelGameEngine::ApplicationActivated() {
  App.PostRestoreMessage();
  Platform.SetScreenSaverEnabled(false);
  if (EngineServices.Effects && EngineServices.Effects->HasCursor()) Platform.ShowSystemCursor(false);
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
    default:
      Input.Dispatch(event);
      break;
  }
}

}  // namespace bf
