// shaders.h: 3 x 3 filter shaders. Every pixel of a shader picture defines its own kernel, so a
// shader applies a different blur or sharpening at every place of the area it covers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "graphics/pixel_view.h"
#include "storage/file_folder.h"

namespace bf {

// A decoded shader picture: Width x Height pixels of three bytes, red, green, blue, row by row.
struct TShaderPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;
};

constexpr int ShaderTaps = 9;  // 3 rows of 3 weights, row-major

struct TSurfaceShader {
  std::string Name;
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Kernels;  // Width x Height kernels of ShaderTaps weights, row-major
  // The same weights by tap, for each row ShaderTaps planes of Width bytes, so that the vector
  // paths read one tap of many pixels at once. MakeShader fills both; code that changes Kernels
  // afterwards calls ArrangeTapPlanes. Without planes of the right size the plain path is used.
  std::vector<uint8_t> TapPlanes;

  const uint8_t* Kernel(int x, int y) const {
    return Kernels.data() + (static_cast<size_t>(y) * Width + x) * ShaderTaps;
  }
  const uint8_t* TapPlane(int y, int tap) const {
    return TapPlanes.data() + (static_cast<size_t>(y) * ShaderTaps + tap) * Width;
  }
  void ArrangeTapPlanes();
};

// The kernel of one shader pixel: blue sets the sharpness, red and green the centre of the
// kernel in the 3 x 3 grid; the weights sum to about 255.
void MakeShaderKernel(uint8_t red, uint8_t green, uint8_t blue, uint8_t kernel[ShaderTaps]);
TSurfaceShader MakeShader(const std::string& name, const TShaderPicture& picture);

// Filters `source` into `dest` through `shaderRect` (inclusive; none = the whole shader) of the
// shader placed at (x, y); only for 0 <= x <= dest width and 0 <= y <= dest height. The border
// row and column of the rectangle are not drawn, and kernels whose centre weight is 250 or more
// leave their pixel unchanged. Sums above a channel's maximum stay at the maximum.
void DrawShader(const TPixelView& dest, const TSurfaceShader& shader, const TPixelView& source,
                int x, int y, std::optional<TRect> shaderRect);

// Gives the decoded picture of an archive member, or none when the member holds no PNG; other
// decoding errors are thrown.
using TShaderDecoder = std::function<std::optional<TShaderPicture>(const std::string& member)>;

class TShaderList {
 public:
  // Appends a shader made from the picture.
  void AddShader(const std::string& name, const TShaderPicture& picture);
  // Decodes the member and adds a shader named after it; false when the member holds no PNG.
  bool LoadShader(const std::string& member, const TShaderDecoder& decode);
  // Loads every member named "Shader...png" and logs each; any failure raises ZelException.
  void LoadAllShadersFromFolder(const TFileFolder& folder, const TShaderDecoder& decode);
  // Index of the first shader of that name (exact comparison), or -1.
  int ShaderIndex(const std::string& name) const;
  const TSurfaceShader* Find(const std::string& name) const;
  int Count() const { return static_cast<int>(Shaders.size()); }
  void Clear() { Shaders.clear(); }

 private:
  std::vector<TSurfaceShader> Shaders;
};

}  // namespace bf
