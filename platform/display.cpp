// display.cpp: memory surfaces of the display layer.
#include "platform/display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform {

// Allocates zeroed pixel memory for surfaces and copies clipped rectangles between them row by
// row. The format gives the bytes per pixel, and the pitch, which can exceed a row's pixel bytes,
// gives the distance between rows. Locking only counts; copies do not look at it.
int BitsPerPixel(TPixelFormat format) { return format == TPixelFormat::B5G6R5 ? 16 : 32; }
int BytesPerPixel(TPixelFormat format) { return BitsPerPixel(format) / 8; }

TDisplaySurface::TDisplaySurface(int width, int height, TPixelFormat format)
    : W(std::max(width, 0)), H(std::max(height, 0)), PixFormat(format) {
  // Rows start on 16-byte boundaries so vector code can use aligned loads on whole rows.
  RowPitch = (W * BytesPerPixel(format) + 15) & ~15;
  const size_t bytes = static_cast<size_t>(RowPitch) * H;
  // aligned_alloc gets a multiple of its alignment, and an empty surface still gets 64 bytes. For
  // 5 x 3 at 16 bits the pitch is 16, so 48 bytes become 64.
  const size_t rounded = ((bytes > 0 ? bytes : 1) + 63) & ~static_cast<size_t>(63);
  auto* memory = static_cast<uint8_t*>(std::aligned_alloc(64, rounded));
  if (!memory) throw std::bad_alloc();
  std::memset(memory, 0, rounded);
  Memory.reset(memory);
}

void TDisplaySurface::TFreeMemory::operator()(uint8_t* p) const { std::free(p); }

TLockedBits TDisplaySurface::Lock() {
  ++LockCount;
  return {Memory.get(), RowPitch};
}

void TDisplaySurface::Unlock() {
  if (LockCount > 0) --LockCount;
}

bool TDisplaySurface::BltFast(int x, int y, const TDisplaySurface& src, const bf::TRect& srcRect) {
  if (src.PixFormat != PixFormat) return false;
  int left = std::max(srcRect.Left, 0), top = std::max(srcRect.Top, 0);
  int right = std::min(srcRect.Right, src.W), bottom = std::min(srcRect.Bottom, src.H);
  // Cutting the source's left or top edge moves the target equally: Left -5 with x 10 copies from
  // column 0 to column 15.
  x += left - srcRect.Left;
  y += top - srcRect.Top;
  if (x < 0) { left -= x; x = 0; }
  if (y < 0) { top -= y; y = 0; }
  right = std::min(right, left + (W - x));
  bottom = std::min(bottom, top + (H - y));
  // Nothing left after clipping counts as success.
  if (right <= left || bottom <= top) return true;
  const int bpp = BytesPerPixel(PixFormat);
  const size_t rowBytes = static_cast<size_t>(right - left) * bpp;
  for (int row = top; row < bottom; ++row)
    std::memmove(Row(y + row - top) + static_cast<size_t>(x) * bpp, src.Row(row) + static_cast<size_t>(left) * bpp, rowBytes);
  return true;
}

}  // namespace platform
