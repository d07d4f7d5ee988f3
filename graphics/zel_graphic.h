// zel_graphic.h: the narrow drawing interface through which widgets and fonts draw into the frame
// under construction, measure pictures, play sounds and report finished forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/geometry.h"

namespace bf {

// Stored by every interface object as one byte; every mode draws with the normal alpha rule.
enum class TBlendingMode : uint8_t {
  bmNormal,
  bmAddBlend,
  bmMulBlend,
  bmAvrBlend,
  bmAddBump,
  bmMulBump,
  bmAvrBump,
};

// The operations keep this order; callers rely on it. Source rectangles have inclusive corners,
// DrawRect's rectangle exclusive right and bottom edges; colours are 24-bit, red in bits 0-7.
class IZelGraphic {
 public:
  virtual ~IZelGraphic() = default;

  virtual void Draw(const std::string& picture, const std::string& bumpName, TBlendingMode mode,
                    int x, int y, uint8_t opacity, std::optional<TRect> sourceRect) = 0;
  virtual void DrawBumpMap(const std::string& picture, const std::string& bumpName, int x,
                           int y) = 0;
  virtual void DrawRect(const std::string& name, TRect rect, uint32_t color, uint8_t opacity,
                        uint8_t unused) = 0;
  virtual void ExtDraw(const std::string& picture, int glyphCount) = 0;
  virtual void DrawColoredAlpha(const std::string& picture, const std::string& unused, int x,
                                int y, uint32_t color, uint8_t opacity) = 0;
  virtual void GetPictureSize(int& width, int& height, const std::string& picture) = 0;
  virtual void GetScreenSize(int& width, int& height) = 0;
  virtual void PlaySound(const std::string& sound) = 0;
  virtual void PostFormDraw(const std::string& formName) = 0;
  virtual void LowExtDraw(const std::string& picture, TRect sourceRect, const std::string& unused,
                          int x, int y, uint32_t color, uint8_t opacity) = 0;
};

}  // namespace bf
