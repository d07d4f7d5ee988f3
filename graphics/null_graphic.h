// null_graphic.h: a drawing interface that draws nothing, measures every picture as 0 x 0 and the
// screen as 800 x 600; tests, benchmarks and the content builder override what they need of it.
#pragma once

#include "graphics/zel_graphic.h"

namespace bf {

class TNullGraphic : public IZelGraphic {
 public:
  void Draw(const std::string&, const std::string&, TBlendingMode, int, int, uint8_t,
            std::optional<TRect>) override {}
  void DrawBumpMap(const std::string&, const std::string&, int, int) override {}
  void DrawRect(const std::string&, TRect, uint32_t, uint8_t, uint8_t) override {}
  void ExtDraw(const std::string&, int) override {}
  void DrawColoredAlpha(const std::string&, const std::string&, int, int, uint32_t, uint8_t) override {}
  void GetPictureSize(int& width, int& height, const std::string&) override { width = height = 0; }
  void GetScreenSize(int& width, int& height) override {
    width = 800;
    height = 600;
  }
  void PlaySound(const std::string&) override {}
  void PostFormDraw(const std::string&) override {}
  void LowExtDraw(const std::string&, TRect, const std::string&, int, int, uint32_t, uint8_t) override {}
};

}  // namespace bf
