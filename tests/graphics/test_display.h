// test_display.h: a display over plain memory surfaces whose format, back buffer and visible
// part a test chooses.
#pragma once

#include <memory>

#include "platform/display.h"

namespace bftest {

// Stands in for a real display: the engine under test gets memory surfaces from it, and tests then
// read Primary and Back directly to see what was copied. Mode and cooperative-level calls just
// succeed, and Present does nothing, so copied pixels stay where the engine put them. Tests may
// change Visible at any time to imitate covered windows.
class TTestDisplay : public platform::IDisplay {
 public:
  explicit TTestDisplay(platform::TPixelFormat format, bool fullScreen = false, int width = 800, int height = 600)
      : Format(format), Primary(std::make_unique<platform::TDisplaySurface>(width, height, format)),
        Back(fullScreen ? std::make_unique<platform::TDisplaySurface>(width, height, format) : nullptr),
        Visible{0, 0, width, height} {}

  bool SetCooperativeLevel(bool, std::string&) override { return true; }
  bool SetDisplayMode(int, int, int, std::string&) override { return true; }
  bool CreatePrimarySurface(bool, std::string&) override { return true; }
  platform::TDisplaySurface* PrimarySurface() override { return Primary.get(); }
  platform::TDisplaySurface* BackBuffer() override { return Back.get(); }
  platform::TPixelFormat PixelFormat() const override { return Format; }
  std::unique_ptr<platform::TDisplaySurface> CreateSurface(int width, int height) override {
    // Lets a test prove that a request was refused before reaching the display.
    ++SurfacesCreated;
    return std::make_unique<platform::TDisplaySurface>(width, height, Format);
  }
  bf::TRect VisibleRegion() override { return Visible; }
  void Present(const bf::TRects&) override {}
  bool RestoreSurfaces() override { return true; }
  void RestoreDisplayMode() override {}
  void SetPacing(bool) override {}

  platform::TPixelFormat Format;
  // Back is null in windowed mode, so BackBuffer() returns null there.
  std::unique_ptr<platform::TDisplaySurface> Primary, Back;
  bf::TRect Visible;
  int SurfacesCreated = 0;
};

}  // namespace bftest
