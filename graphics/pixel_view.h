// pixel_view.h: a plain view of a surface's memory (and of its alpha map) that the pixel kernels
// work on, so they need neither the surface list nor the display.
#pragma once

#include <cstdint>

#include "platform/display.h"

namespace bf {

struct TPixelView {
  uint8_t* Bits = nullptr;
  int Pitch = 0;  // bytes per row
  int Width = 0;
  int Height = 0;
  platform::TPixelFormat Format = platform::TPixelFormat::B8G8R8X8;
  const uint8_t* Alpha = nullptr;  // one byte a pixel, Width bytes a row; null when the picture has none
};

}  // namespace bf
