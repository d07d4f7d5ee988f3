// surf_engine_present.cpp: copying the changed rectangles of the finished frame to the screen
// side, cut to the visible part of the window.
#include "graphics/surf_engine.h"

#include <algorithm>
#include <cstring>

#include "base/zel_exception.h"

namespace bf {

namespace {

// Unlocks on every way out, so a failed copy leaves no surface locked.
class TLockGuard {
 public:
  explicit TLockGuard(platform::TDisplaySurface& surface) : Surface(surface), Locked(surface.Lock()) {}
  ~TLockGuard() { Surface.Unlock(); }
  TLockGuard(const TLockGuard&) = delete;
  TLockGuard& operator=(const TLockGuard&) = delete;
  const platform::TLockedBits& Bits() const { return Locked; }

 private:
  platform::TDisplaySurface& Surface;
  platform::TLockedBits Locked;
};

}  // namespace

void TSurfEngine::CheckClipper() {
  if (!DisplayRef || FullScreen()) return;
  GuardOperation("Exception error in TSurfEngine.CheckClipper!", [&] {
    // The primary surface is the client area itself, so the region needs no shift.
    const TRect visible = DisplayRef->VisibleRegion();
    Region.clear();
    if (visible.Left < visible.Right && visible.Top < visible.Bottom) Region.push_back(visible);
  });
}

void TSurfEngine::ClipRedrawRects(TRects& rects) const {
  if (Region.size() == 1 && Region.front() == TRect{0, 0, ScreenW, ScreenH}) return;
  GuardOperation("Exception error in TSurfEngine.ClipRedrawRects!", [&] {
    TRects clipped;
    for (const TRect& clip : Region) {
      for (const TRect& r : rects) {
        const TRect cut{std::max(clip.Left, r.Left), std::max(clip.Top, r.Top), std::min(clip.Right, r.Right), std::min(clip.Bottom, r.Bottom)};
        if (cut.Left < cut.Right && cut.Top < cut.Bottom) clipped.push_back(cut);
      }
    }
    rects = std::move(clipped);
  });
}

void TSurfEngine::CopyRedrawRects(TRects& rects) {
  if (!DisplayRef) return;
  const TSurface* frame = FindSurface(Frame.Id(*this));
  platform::TDisplaySurface* screen = FullScreen() ? DisplayRef->BackBuffer() : DisplayRef->PrimarySurface();
  if (!frame || !frame->Surface || !screen || frame->Surface->Format() != screen->Format()) return;
  if (!FullScreen()) ClipRedrawRects(rects);

  TLockGuard screenLock(*screen);
  TLockGuard frameLock(*frame->Surface);
  if (!screenLock.Bits().Bits || !frameLock.Bits().Bits) return;
  // Rectangles must lie inside the screen; they also stay inside both surfaces whatever their size.
  const int width = std::min({ScreenW, frame->Surface->Width(), screen->Width()});
  const int height = std::min({ScreenH, frame->Surface->Height(), screen->Height()});
  const int bpp = platform::BytesPerPixel(screen->Format());
  for (const TRect& r : rects) {
    if (r.Left < 0 || r.Top < 0 || r.Right > width || r.Bottom > height || r.Left >= r.Right || r.Top >= r.Bottom) continue;
    const size_t rowBytes = static_cast<size_t>(r.Right - r.Left) * bpp;
    for (int y = r.Top; y < r.Bottom; ++y) {
      const uint8_t* from = frameLock.Bits().Bits + static_cast<size_t>(y) * frameLock.Bits().Pitch + static_cast<size_t>(r.Left) * bpp;
      uint8_t* to = screenLock.Bits().Bits + static_cast<size_t>(y) * screenLock.Bits().Pitch + static_cast<size_t>(r.Left) * bpp;
      std::memcpy(to, from, rowBytes);
    }
  }
}

}  // namespace bf
