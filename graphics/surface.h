// surface.h: one named surface of the surface engine: its pixel memory, where the picture came
// from, and its optional alpha map.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/pixel_view.h"
#include "platform/display.h"

namespace bf {

struct TSurface {
  std::string Name;      // exact, case-sensitive; the first entry with a name wins
  std::string FileName;  // archive member or file the picture came from; empty for work surfaces
  int32_t AlphaWidth = -1;  // = Width when the alpha map exists, -1 otherwise
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Alpha;  // Width x Height bytes, rows top to bottom
  std::unique_ptr<platform::TDisplaySurface> Surface;  // null while the display is re-created
  uint8_t* Bits = nullptr;  // taken once at creation; the memory never moves
  int32_t Pitch = 0;

  bool HasAlpha() const { return AlphaWidth >= 0; }

  // The pixels and alpha map for the pixel kernels; an empty view while there is no memory. A
  // record whose fields disagree with its memory never lets a kernel past either.
  TPixelView View() const {
    if (!Surface || !Bits || Width != Surface->Width() || Height != Surface->Height()) return {};
    const bool alphaFits = HasAlpha() && AlphaWidth == Width && Alpha.size() == static_cast<size_t>(Width) * Height;
    return {Bits, Pitch, Width, Height, Surface->Format(), alphaFits ? Alpha.data() : nullptr};
  }
};

}  // namespace bf
