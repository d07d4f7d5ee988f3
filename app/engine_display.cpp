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

bool TEngineDisplay::Reconfigure(bool fullScreen, int width, int bits, int height, std::string& error) {
  if (!DirectDraw) {
    error = "There is no display to switch";
    WriteLog(error);
    return false;
  }
  const bool depthChanges = bits != Bits();
  // Surfaces of the old format must not meet the new one; their names, sizes and alpha maps stay.
  if (depthChanges && SurfEngine) SurfEngine->ReleaseDisplaySurfaces();
  Primary = Back = nullptr;
  if (!DirectDraw->SetCooperativeLevel(fullScreen, error) || !DirectDraw->SetDisplayMode(width, height, bits, error) ||
      !DirectDraw->CreatePrimarySurface(fullScreen, error)) {
    WriteLog(error);
    return false;
  }
  Primary = DirectDraw->PrimarySurface();
  Back = DirectDraw->BackBuffer();
  if (fullScreen && !Back) WriteLog("No back buffer attached to the primary surface");
  if (SurfEngine && SurfEngine->Display()) SurfEngine->Bind(DirectDraw.get(), SurfEngine->ScreenWidth(), SurfEngine->ScreenHeight());
  return true;
}

int TEngineDisplay::Bits() const { return DirectDraw ? platform::BitsPerPixel(DirectDraw->PixelFormat()) : 0; }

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
