// sdl_display.cpp
#include "platform/sdl/sdl_display.h"

#include <algorithm>

#include "platform/letterbox.h"

namespace platform {

namespace {
// Shows a software-drawn frame in an SDL window. SetDisplayMode only records size and format;
// CreatePrimarySurface must follow to allocate the pixels, which FrameView wraps for SDL. Present
// then chooses by window size: an unscaled frame goes to the window surface, any other through a
// texture and renderer. Both paths share NeedFullPresent, which replaces the caller's rectangles
// by the whole frame after a path change, new surfaces or a restore. Pacing comes from vsync or,
// without it, from a timer.
Uint32 SdlFormat(TPixelFormat format) {
  return format == TPixelFormat::B5G6R5 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}
}  // namespace

TSdlDisplay::TSdlDisplay(SDL_Window* window, std::set<int> refusedDepths)
    : Window(window), RefusedDepths(std::move(refusedDepths)) {}

// The body runs before the members are destroyed, so FrameView is freed while the Primary pixels
// it points at still exist. The window is left to its creator.
TSdlDisplay::~TSdlDisplay() {
  DropRenderer();
  if (FrameView) SDL_FreeSurface(FrameView);
}

bool TSdlDisplay::SetCooperativeLevel(bool fullScreen, std::string& error) {
  FullScreen = fullScreen;
  const Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(Window, flags) != 0) {
    error = std::string("SDL_SetWindowFullscreen failed: ") + SDL_GetError();
    return false;
  }
  NeedFullPresent = true;
  return true;
}

// A refused mode leaves the previous format and size in place.
bool TSdlDisplay::SetDisplayMode(int width, int height, int bits, std::string& error) {
  // The frame is drawn in software and scaled to the desktop, so the desktop's own mode never
  // changes; the depth chooses the frame's pixel format.
  if ((bits != 16 && bits != 32) || RefusedDepths.count(bits) || width <= 0 || height <= 0) {
    error = "The display refuses the mode " + std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bits);
    return false;
  }
  Format = bits == 16 ? TPixelFormat::B5G6R5 : TPixelFormat::B8G8R8X8;
  FrameWidth = width;
  FrameHeight = height;
  return true;
}

bool TSdlDisplay::CreatePrimarySurface(bool withBackBuffer, std::string& error) {
  // The texture was made for the old size and format, so it goes too; the next scaled Present
  // makes a new one.
  DropRenderer();
  if (FrameView) SDL_FreeSurface(FrameView);
  Primary = std::make_unique<TDisplaySurface>(FrameWidth, FrameHeight, Format);
  Back = withBackBuffer ? std::make_unique<TDisplaySurface>(FrameWidth, FrameHeight, Format) : nullptr;
  // No pixels are copied: the view points into Primary, so drawing there shows up in it, and it
  // must be remade whenever Primary is replaced.
  FrameView = SDL_CreateRGBSurfaceWithFormatFrom(Primary->Row(0), FrameWidth, FrameHeight, BitsPerPixel(Format),
                                                 Primary->Pitch(), SdlFormat(Format));
  if (!FrameView) {
    error = std::string("SDL_CreateRGBSurfaceWithFormatFrom failed: ") + SDL_GetError();
    Primary.reset();
    Back.reset();
    return false;
  }
  SDL_SetSurfaceBlendMode(FrameView, SDL_BLENDMODE_NONE);
  NeedFullPresent = true;
  return true;
}

std::unique_ptr<TDisplaySurface> TSdlDisplay::CreateSurface(int width, int height) {
  return std::make_unique<TDisplaySurface>(width, height, Format);
}

// Empty without a primary surface or while the window is hidden or minimized; otherwise the whole
// frame in frame pixels, even when it is shown scaled.
bf::TRect TSdlDisplay::VisibleRegion() {
  if (!Primary) return {};
  if (SDL_GetWindowFlags(Window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return {};
  return {0, 0, Primary->Width(), Primary->Height()};
}

bf::TRect TSdlDisplay::FrameInWindow() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(Window, &w, &h);
  return FitFrame(w, h, FrameWidth, FrameHeight);
}

void TSdlDisplay::Present(const bf::TRects& rects) {
  if (!Primary || !FrameView) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(Window, &w, &h);
  if (w == FrameWidth && h == FrameHeight) {
    PresentToWindowSurface(rects);
    WaitForRefresh();
  } else {
    PresentWithRenderer(rects);
  }
}

void TSdlDisplay::PresentToWindowSurface(const bf::TRects& rects) {
  // SDL does not allow a window surface and a renderer on the same window, so the renderer goes
  // first.
  if (Renderer) {
    DropRenderer();
    NeedFullPresent = true;
  }
  SDL_Surface* target = SDL_GetWindowSurface(Window);
  if (!target) return;
  std::vector<SDL_Rect> sdlRects;
  if (NeedFullPresent) {
    sdlRects.push_back({0, 0, FrameWidth, FrameHeight});
  } else {
    for (const bf::TRect& r : rects) {
      // Clips to the frame: at width 800, Left 790 and Right 820 become x 790, width 10. A
      // rectangle wholly outside has no area left and is dropped.
      const int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
      const int right = std::min(r.Right, FrameWidth), bottom = std::min(r.Bottom, FrameHeight);
      if (right > left && bottom > top) sdlRects.push_back({left, top, right - left, bottom - top});
    }
  }
  if (sdlRects.empty()) return;
  for (SDL_Rect r : sdlRects) {
    SDL_Rect dst = r;
    SDL_BlitSurface(FrameView, &r, target, &dst);
  }
  // A failed update leaves the flag as it was, so a full present still owed is tried again next
  // time.
  if (SDL_UpdateWindowSurfaceRects(Window, sdlRects.data(), static_cast<int>(sdlRects.size())) == 0) NeedFullPresent = false;
}

void TSdlDisplay::PresentWithRenderer(const bf::TRects& rects) {
  if (!Renderer) {
    const Uint32 vsync = Pacing ? SDL_RENDERER_PRESENTVSYNC : 0;
    Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!Renderer) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    if (!Renderer) return;
    // Must come before SDL_CreateTexture, because SDL reads this hint when a texture is created.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RendererInfo info{};
    // Asks what the renderer really got, since the software fallback is requested without vsync.
    RendererWaitsForVsync = SDL_GetRendererInfo(Renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    Texture = SDL_CreateTexture(Renderer, SdlFormat(Format), SDL_TEXTUREACCESS_STREAMING, FrameWidth, FrameHeight);
    NeedFullPresent = true;
  }
  if (!Texture) return;
  if (NeedFullPresent) {
    SDL_UpdateTexture(Texture, nullptr, Primary->Row(0), Primary->Pitch());
  } else {
    const int bpp = BytesPerPixel(Format);
    for (const bf::TRect& r : rects) {
      const int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
      const int right = std::min(r.Right, FrameWidth), bottom = std::min(r.Bottom, FrameHeight);
      if (right <= left || bottom <= top) continue;
      const SDL_Rect area{left, top, right - left, bottom - top};
      // Points at the first changed pixel; at 16 bits, left 10 is 20 bytes into the row. The pitch
      // stays that of the whole surface, so SDL steps from row to row correctly.
      SDL_UpdateTexture(Texture, &area, Primary->Row(top) + left * bpp, Primary->Pitch());
    }
  }
  NeedFullPresent = false;
  const bf::TRect frame = FrameInWindow();
  const SDL_Rect dest{frame.Left, frame.Top, frame.Right - frame.Left, frame.Bottom - frame.Top};
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  // The back buffer's contents are not kept after a present, so the whole window is redrawn even
  // for a small change; the black clear also fills the letterbox borders.
  SDL_RenderClear(Renderer);
  SDL_RenderCopy(Renderer, Texture, nullptr, &dest);
  SDL_RenderPresent(Renderer);
  if (!RendererWaitsForVsync) WaitForRefresh();
}

void TSdlDisplay::DropRenderer() {
  // The texture belongs to the renderer, so it is destroyed first.
  if (Texture) SDL_DestroyTexture(Texture);
  if (Renderer) SDL_DestroyRenderer(Renderer);
  Texture = nullptr;
  Renderer = nullptr;
}

void TSdlDisplay::WaitForRefresh() {
  if (!Pacing) return;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(Window);
  int refresh = 60;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t interval = frequency / static_cast<uint64_t>(refresh);
  const uint64_t now = SDL_GetPerformanceCounter();
  // The first call, or one more than an interval late, restarts the schedule at now instead of
  // rushing through the missed refreshes.
  if (NextRefresh == 0 || now > NextRefresh + interval) NextRefresh = now;
  // Rounded down to milliseconds: with a counter of 1,000,000,000 ticks a second at 60 Hz, a full
  // interval of 16,666,666 ticks sleeps 16 ms.
  if (NextRefresh > now) SDL_Delay(static_cast<Uint32>((NextRefresh - now) * 1000 / frequency));
  NextRefresh += interval;
}

bool TSdlDisplay::RestoreSurfaces() {
  if (Primary) Primary->Restore();
  if (Back) Back->Restore();
  NeedFullPresent = true;
  return true;
}

void TSdlDisplay::RestoreDisplayMode() {
  if (FullScreen) SDL_SetWindowFullscreen(Window, 0);
  FullScreen = false;
}

}  // namespace platform
