// engine_display.cpp: creating, releasing and shutting down the display.
#include "app/engine_display.h"

#include "base/log.h"

namespace bf {

bool TEngineDisplay::Init(platform::IPlatform& platform, bool fullScreen, int width, int bits, int height, bool pacing,
                          std::string& error) {
  DirectDraw = platform.CreateDisplay(error);
  if (!DirectDraw) {
    WriteLog(error);
    return false;
  }
  // The frame is drawn in software at the chosen depth in both modes, so the mode step runs in
  // a window too: it is what selects 16 or 32 bits.
  if (!DirectDraw->SetCooperativeLevel(fullScreen, error) || !DirectDraw->SetDisplayMode(width, height, bits, error) ||
      !DirectDraw->CreatePrimarySurface(fullScreen, error)) {
    WriteLog(error);
    DirectDraw.reset();
    return false;
  }
  Primary = DirectDraw->PrimarySurface();
  Back = DirectDraw->BackBuffer();
  if (fullScreen && !Back) WriteLog("No back buffer attached to the primary surface");
  // The primary surface is the client area itself, so the window's place on the desktop (the
  // window rectangle and client origin of a desktop blit) never enters the copies.
  DirectDraw->SetPacing(pacing);
  return true;
}

void TEngineDisplay::Release() {
  DirectDraw.reset();
  Primary = Back = nullptr;
}

void TEngineDisplay::Shutdown() {
  SurfEngine.reset();
  Primary = Back = nullptr;
  if (DirectDraw) DirectDraw->RestoreDisplayMode();
  DirectDraw.reset();
}

}  // namespace bf
