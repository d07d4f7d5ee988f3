// engine_display.h: the display object, its primary surface and back buffer, and the surface
// engine that draws into surfaces the display made, with the pictures kept from start-up to exit.
#pragma once

#include <memory>
#include <string>

#include "base/geometry.h"
#include "graphics/pictures.h"
#include "graphics/surf_engine.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace bf {

class TEngineDisplay {
 public:
  // The surface engine, not yet bound to a display.
  void CreateSurfaceEngine() { SurfEngine = std::make_unique<TSurfEngine>(); }
  // Creates the display and runs its mode steps; false with the error text (logged) when any
  // step fails, and no display is left then.
  bool Init(platform::IPlatform& platform, bool fullScreen, int width, int bits, int height, bool pacing,
            std::string& error);
  // Changes the mode of the display there is: full screen or window, and the frame's depth. It
  // makes a new primary surface (and back buffer); every other surface keeps its memory, so at an
  // unchanged depth nothing needs loading again. When the depth changed, the surface engine's
  // surfaces are dropped first and must be reloaded (ReloadSurfaces). False with the error text
  // (logged) when a step fails; the display then shows nothing until a mode succeeds.
  bool Reconfigure(bool fullScreen, int width, int bits, int height, std::string& error);
  // The depth the display's surfaces are in; 0 without a display.
  int Bits() const;
  void Release();
  // The shutdown's order: the surface engine first, then the display mode and the display, which
  // made the surfaces.
  void Shutdown();

  // Nothing before Init and after a failed one.
  platform::IDisplay* Device() const { return DirectDraw.get(); }
  // Nothing before CreateSurfaceEngine and after Shutdown.
  TSurfEngine* Surfaces() const { return SurfEngine.get(); }
  platform::TDisplaySurface* PrimarySurface() const { return Primary; }
  platform::TDisplaySurface* BackBuffer() const { return Back; }
  // The pictures the start-up list loaded; a level never frees them.
  TPermanentPictures& Permanent() { return PermanentPictures; }

 private:
  // The display outlives the surface engine, whose surfaces it made.
  std::unique_ptr<platform::IDisplay> DirectDraw;
  std::unique_ptr<TSurfEngine> SurfEngine;
  TPermanentPictures PermanentPictures;
  platform::TDisplaySurface* Primary = nullptr;
  platform::TDisplaySurface* Back = nullptr;
};

}  // namespace bf
