// sdl_display.h: the display over an SDL window. At 1:1 the frame goes to the window surface and
// only the changed rectangles are sent; when the window is larger (full screen, a resized window)
// a renderer with a streaming texture scales the frame with its aspect kept.
#pragma once

#include <SDL.h>

#include <memory>
#include <set>

#include "platform/display.h"

namespace platform {

class TSdlDisplay : public IDisplay {
 public:
  TSdlDisplay(SDL_Window* window, std::set<int> refusedDepths);
  ~TSdlDisplay() override;

  bool SetCooperativeLevel(bool fullScreen, std::string& error) override;
  bool SetDisplayMode(int width, int height, int bits, std::string& error) override;
  bool CreatePrimarySurface(bool withBackBuffer, std::string& error) override;
  TDisplaySurface* PrimarySurface() override { return Primary.get(); }
  TDisplaySurface* BackBuffer() override { return Back.get(); }
  TPixelFormat PixelFormat() const override { return Format; }
  std::unique_ptr<TDisplaySurface> CreateSurface(int width, int height) override;
  bf::TRect VisibleRegion() override;
  void Present(const bf::TRects& rects) override;
  bool RestoreSurfaces() override;
  void RestoreDisplayMode() override;
  void SetPacing(bool on) override { Pacing = on; }

  // Where the frame lies in the window (letterboxed), in window pixels.
  bf::TRect FrameInWindow() const;
  int FrameW() const { return FrameWidth; }
  int FrameH() const { return FrameHeight; }

 private:
  void PresentToWindowSurface(const bf::TRects& rects);
  void PresentWithRenderer(const bf::TRects& rects);
  void DropRenderer();
  void WaitForRefresh();

  SDL_Window* Window;
  std::set<int> RefusedDepths;
  TPixelFormat Format = TPixelFormat::B8G8R8X8;
  bool FullScreen = false;
  bool Pacing = true;
  bool NeedFullPresent = true;
  int FrameWidth = 800, FrameHeight = 600;
  std::unique_ptr<TDisplaySurface> Primary, Back;
  SDL_Surface* FrameView = nullptr;  // an SDL view of the primary surface's memory
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  bool RendererWaitsForVsync = false;
  uint64_t NextRefresh = 0;  // performance-counter time of the next refresh
};

}  // namespace platform
