// display.h: the display layer: a primary surface (and in full screen a back buffer) plus
// off-screen surfaces in system memory, all in the display's pixel format, with lock, unlock and
// a fast opaque copy. Presenting sends only the changed rectangles of the primary surface to the
// screen.
//
// The primary surface is the 800 x 600 game frame itself (the client area of the window), so the
// window's position on the desktop never enters the copies: the client rectangle is always
// (0, 0, width, height) in the primary surface's coordinates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace platform {

// 16-bit 5-6-5 (blue in the low bits) or 32-bit B, G, R, unused in memory order.
enum class TPixelFormat { B5G6R5, B8G8R8X8 };

int BitsPerPixel(TPixelFormat format);
int BytesPerPixel(TPixelFormat format);

struct TLockedBits {
  uint8_t* Bits = nullptr;
  int Pitch = 0;  // bytes from one row to the next
};

// A surface in system memory. Its memory is allocated once and never moves, so an address taken
// from Lock stays valid for the surface's whole life.
class TDisplaySurface {
 public:
  TDisplaySurface(int width, int height, TPixelFormat format);
  TDisplaySurface(const TDisplaySurface&) = delete;
  TDisplaySurface& operator=(const TDisplaySurface&) = delete;

  int Width() const { return W; }
  int Height() const { return H; }
  int Pitch() const { return RowPitch; }
  TPixelFormat Format() const { return PixFormat; }

  TLockedBits Lock();
  void Unlock();
  bool Locked() const { return LockCount > 0; }
  // Direct access for the display backends and tests.
  uint8_t* Row(int y) { return Memory.get() + static_cast<size_t>(y) * RowPitch; }
  const uint8_t* Row(int y) const { return Memory.get() + static_cast<size_t>(y) * RowPitch; }

  // Opaque copy of `srcRect` (exclusive right and bottom) of `src` to (x, y), clipped to both
  // surfaces. False when the formats differ.
  bool BltFast(int x, int y, const TDisplaySurface& src, const bf::TRect& srcRect);

  // A lost surface keeps its memory but must be restored before it is shown again.
  bool IsLost() const { return Lost; }
  void MarkLost() { Lost = true; }
  void Restore() { Lost = false; }

 private:
  int W, H, RowPitch;
  TPixelFormat PixFormat;
  struct TFreeMemory {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t[], TFreeMemory> Memory;
  int LockCount = 0;
  bool Lost = false;
};

class IDisplay {
 public:
  virtual ~IDisplay() = default;

  // Exclusive full screen, or a normal window. Fails with an error text.
  virtual bool SetCooperativeLevel(bool fullScreen, std::string& error) = 0;
  // Full screen only: the frame size and depth. A depth the display refuses fails here.
  virtual bool SetDisplayMode(int width, int height, int bits, std::string& error) = 0;
  // Creates the primary surface (with a back buffer in full screen).
  virtual bool CreatePrimarySurface(bool withBackBuffer, std::string& error) = 0;
  virtual TDisplaySurface* PrimarySurface() = 0;
  virtual TDisplaySurface* BackBuffer() = 0;  // null unless full screen
  virtual TPixelFormat PixelFormat() const = 0;
  virtual std::unique_ptr<TDisplaySurface> CreateSurface(int width, int height) = 0;

  // The part of the client area that is visible, in primary-surface coordinates (the whole
  // client area when nothing covers it).
  virtual bf::TRect VisibleRegion() = 0;
  // Shows the given rectangles of the primary surface (exclusive right and bottom). With pacing
  // on it then waits for the display, so a menu does not burn a whole core.
  virtual void Present(const bf::TRects& rects) = 0;
  // After the window was hidden or the display re-created: the surfaces become usable again.
  virtual bool RestoreSurfaces() = 0;
  virtual void RestoreDisplayMode() = 0;
  virtual void SetPacing(bool on) = 0;
};

}  // namespace platform
