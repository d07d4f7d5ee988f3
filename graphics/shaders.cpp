// shaders.cpp: kernels from shader pictures, the shader list, and the shader drawing walk.
#include "graphics/shaders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/helpers.h"
#include "base/log.h"
#include "base/zel_exception.h"
#include "graphics/pixel_kernels.h"

namespace bf {
namespace {

// Rounds half to even, the rounding of the floating-point unit the shaders were tuned with.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Without planes of the right size the kernels take the plain path.
TShaderWeights ShaderWeightsOf(const TSurfaceShader& shader) {
  const size_t taps = static_cast<size_t>(shader.Width) * shader.Height * ShaderTaps;
  const bool planes = shader.TapPlanes.size() == taps && shader.Kernels.size() == taps;
  return {shader.Kernels.data(), planes ? shader.TapPlanes.data() : nullptr, shader.Width};
}

}  // namespace

// Weights fall off linearly with distance from the point that red (across) and green (down) pick
// on the grid. Blue tilts the line: 0 gives a huge slope, so all nine weights equal 255 and the
// result is a flat blur; 128 gives a slope of about -1, so a weight reaches 0 at distance 128; 255
// leaves weight only at distance 0.
void MakeShaderKernel(uint8_t red, uint8_t green, uint8_t blue, uint8_t kernel[ShaderTaps]) {
  constexpr int Grid[3] = {0, 128, 255};
  const double slope = std::tan(blue * std::numbers::pi / 512 + std::numbers::pi / 2);
  int weights[ShaderTaps];
  int sum = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int d = (std::abs(Grid[col] - red) + std::abs(Grid[row] - green)) / 2;
      // The clamp keeps far taps from going negative, which the cast to a byte below could not
      // hold.
      const double f = std::max(0.0, (d / 128.0) / slope + 1);
      weights[3 * row + col] = RoundEven(255 * f);
      sum += weights[3 * row + col];
    }
  }
  // Each weight is rounded on its own, so the total can miss 255: nine equal weights become 28
  // each, 252 together. The sum is 0 for red 64, green 64, blue 255, where no tap is close enough;
  // the test also avoids dividing by it.
  for (int i = 0; i < ShaderTaps; ++i) {
    // A kernel with no weight anywhere becomes the identity.
    kernel[i] = sum == 0 ? (i == 4 ? 255 : 0) : static_cast<uint8_t>(RoundEven(weights[i] * 255.0 / sum));
  }
}

TSurfaceShader MakeShader(const std::string& name, const TShaderPicture& picture) {
  TSurfaceShader shader;
  shader.Name = name;
  // A picture with too few bytes still yields a named shader, but its Width of 0 makes DrawShader
  // skip it.
  if (picture.Width <= 0 || picture.Height <= 0 ||
      picture.Rgb.size() < static_cast<size_t>(picture.Width) * picture.Height * 3) {
    return shader;
  }
  shader.Width = picture.Width;
  shader.Height = picture.Height;
  const size_t pixels = static_cast<size_t>(picture.Width) * picture.Height;
  shader.Kernels.resize(pixels * ShaderTaps);
  for (int y = 0; y < shader.Height; ++y) {
    for (int x = 0; x < shader.Width; ++x) {
      const uint8_t* rgb = picture.Rgb.data() + (static_cast<size_t>(y) * picture.Width + x) * 3;
      uint8_t* k = shader.Kernels.data() + (static_cast<size_t>(y) * shader.Width + x) * ShaderTaps;
      MakeShaderKernel(rgb[0], rgb[1], rgb[2], k);
    }
  }
  shader.ArrangeTapPlanes();
  return shader;
}

void TSurfaceShader::ArrangeTapPlanes() {
  // Cleared before the size check, so mismatched kernels leave no stale planes behind.
  TapPlanes.clear();
  if (Width <= 0 || Height <= 0 || Kernels.size() != static_cast<size_t>(Width) * Height * ShaderTaps)
    return;
  TapPlanes.resize(Kernels.size());
  // With Width 4, tap 2 of pixel (3, 1) moves from kernel byte (1 * 4 + 3) * 9 + 2 = 65 to plane
  // byte (1 * 9 + 2) * 4 + 3 = 47.
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const uint8_t* k = Kernel(x, y);
      for (int tap = 0; tap < ShaderTaps; ++tap)
        TapPlanes[(static_cast<size_t>(y) * ShaderTaps + tap) * Width + x] = k[tap];
    }
  }
}

void DrawShader(const TPixelView& dest, const TSurfaceShader& shader, const TPixelView& source,
                int x, int y, std::optional<TRect> shaderRect) {
  if (!dest.Bits || !source.Bits || dest.Format != source.Format || shader.Width <= 0) return;
  if (x < 0 || y < 0 || x > dest.Width || y > dest.Height) return;
  TRect r = shaderRect.value_or(TRect{0, 0, shader.Width - 1, shader.Height - 1});
  r = {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, shader.Width - 1),
       std::min(r.Bottom, shader.Height - 1)};
  // x + width and y + height stay inside the screen (and inside the source that is read).
  const long long room = std::min(dest.Width, source.Width) - static_cast<long long>(x);
  const long long roomDown = std::min(dest.Height, source.Height) - static_cast<long long>(y);
  // With both surfaces 640 wide and x = 600, room is 40, so a rectangle starting at 0 ends at 39
  // at the latest and count is 37: pixels 601 to 637, whose right neighbours still exist.
  r.Right = static_cast<int>(std::min<long long>(r.Right, r.Left + room - 1));
  r.Bottom = static_cast<int>(std::min<long long>(r.Bottom, r.Top + roomDown - 1));
  const int count = r.Right - r.Left - 2;  // columns Left + 1 .. Right - 2
  if (count <= 0) return;
  const TPixelKernels& k = ActiveKernels();
  const bool deep = dest.Format == platform::TPixelFormat::B8G8R8X8;
  const int bytes = deep ? 4 : 2;
  const int rows = r.Bottom - r.Top - 2;  // rows Top + 1 .. Bottom - 2
  if (rows <= 0) return;
  // The rectangle's corner, not the shader's, lands on (x, y): with Left 10, shader column 11
  // filters pixel x + 1. The source pointer starts one row and column earlier, at the top left tap
  // of the first kernel.
  const int u = x + 1, v = y + 1;
  (deep ? k.ShaderRows32 : k.ShaderRows16)(
      dest.Bits + static_cast<ptrdiff_t>(v) * dest.Pitch + u * bytes, dest.Pitch,
      source.Bits + static_cast<ptrdiff_t>(v - 1) * source.Pitch + (u - 1) * bytes, source.Pitch,
      ShaderWeightsOf(shader), r.Top + 1, r.Left + 1, count, rows);
}

void TShaderList::AddShader(const std::string& name, const TShaderPicture& picture) {
  Shaders.push_back(MakeShader(name, picture));
}

bool TShaderList::LoadShader(const std::string& member, const TShaderDecoder& decode) {
  const std::optional<TShaderPicture> picture = decode(member);
  // Nothing is appended unless decoding succeeded.
  if (!picture) return false;
  AddShader(member, *picture);
  return true;
}

void TShaderList::LoadAllShadersFromFolder(const TFileFolder& folder, const TShaderDecoder& decode) {
  GuardOperation("Exception error in TSurfEngine.LoadAllShadersFromFolder", [&] {
    for (const TDirEntry& entry : folder.Directory()) {
      const std::string name = entry.Name();
      const std::string lower = LowerCase(name);
      // Matching ignores case, but the shader keeps the member's own spelling, which later lookups
      // must repeat exactly.
      if (!lower.starts_with("shader") || !lower.ends_with(".png")) continue;
      if (LoadShader(name, decode)) WriteLog("Shader " + name.substr(0, 39) + " loaded.");
    }
  });
}

int TShaderList::ShaderIndex(const std::string& name) const {
  for (size_t i = 0; i < Shaders.size(); ++i)
    if (Shaders[i].Name == name) return static_cast<int>(i);
  return -1;
}

// The pointer goes into the vector, so adding or clearing shaders can invalidate it.
const TSurfaceShader* TShaderList::Find(const std::string& name) const {
  const int i = ShaderIndex(name);
  return i < 0 ? nullptr : &Shaders[i];
}

}  // namespace bf
