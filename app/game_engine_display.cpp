// game_engine_display.cpp: the switch between window and full screen (Alt+Enter, the options
// window), a new depth of the frame, and minimising the window.
#include "app/game_engine.h"
#include "base/log.h"
#include "base/zel_exception.h"

namespace bf {

namespace {

// States whose background shows a level, which a depth change has to draw again.
bool ShowsALevel(int state) {
  return state == StatePlay || state == StateLevelComplete || state == StateWindow || state == StateIntro ||
         state == StateLayerFall || state == StateSceneFinish || state == StateElementsIn;
}

}  // namespace

void TZelGameEngine::ChangeWindowMode() {
  GuardOperation("Exception Error in TZelGameEngine.ChangewindowMode.", [&] {
    // Play resumes with its next pass, so the clock stands still for the time of the switch.
    PauseGameClock();
    const bool wasFullScreen = Options.FullScreenMode == 1;
    if (RecreateDisplay(!wasFullScreen)) {
      // Only a mode that was shown is saved, so a mode this desktop cannot show never becomes
      // the one every later start fails in.
      Options.FullScreenMode = wasFullScreen ? 0 : 1;
      SaveOptionsOrLog();
    } else if (!RecreateDisplay(wasFullScreen)) {
      WriteLog("Neither full screen nor a window can be shown; the game ends");
      Exit = 1;
      Loop.SetFatalError();
      return;
    }
    Handlers.FillDisplayBoxes();
  });
}

bool TZelGameEngine::RecreateDisplay() {
  return GuardOperation("Exception Error in TZelGameEngine.RecreateDisplay.", [&] {
    if (RecreateDisplay(Options.FullScreenMode == 1)) return true;
    WriteLog("The display cannot be shown again; the game ends");
    Exit = 1;
    Loop.SetFatalError();
    return false;
  });
}

bool TZelGameEngine::RecreateDisplay(bool fullScreen) {
  TEngineDisplay& display = EngineServices.Display;
  if (!display.Device() || !display.Surfaces()) return false;
  const int before = display.Bits();
  Platform.ApplyWindowStyle(fullScreen, Options.WindowModeX, Options.WindowModeY);
  std::string error;
  bool shown = display.Reconfigure(fullScreen, ScreenW, Options.BitsPerPixel, ScreenH, error);
  // A surface of the old depth is dropped as soon as another depth is tried.
  bool surfacesDropped = Options.BitsPerPixel != before;
  if (!shown && Options.BitsPerPixel != 16) {
    surfacesDropped = surfacesDropped || before != 16;
    shown = display.Reconfigure(fullScreen, ScreenW, 16, ScreenH, error);
  }
  if (!shown) return false;
  if (surfacesDropped) {
    // Only pixel memory is rebuilt; every name, size, alpha map and id stays.
    WriteLog("Surface mode: " + display.Surfaces()->PixelFormatText());
    display.Surfaces()->ReloadSurfaces(EngineServices.Archive.Files(), Dirs.DataDir, "");
    if (ShowsALevel(GameState()) && !Game().Level.Layers.empty()) MakeSceneBack();
    EngineServices.Screen->DrawGameStateBackground(GameState());
  }
  PresentFullScreen();
  return true;
}

void TZelGameEngine::MinimizeWindow() { Platform.MinimizeMainWindow(); }

}  // namespace bf
