// shaders_test.cpp: shader kernels, shader drawing and loading, and the empty displacement maps.
#include "graphics/shaders.h"

#include <gtest/gtest.h>

#include <numeric>

#include "base/log.h"
#include "base/zel_exception.h"
#include "graphics/bump_maps.h"
#include "tests/graphics/pixel_picture.h"

namespace bf {
namespace {

using platform::TPixelFormat;

std::vector<int> Kernel(uint8_t r, uint8_t g, uint8_t b) {
  uint8_t k[ShaderTaps];
  MakeShaderKernel(r, g, b, k);
  return {k, k + ShaderTaps};
}

TEST(Shaders, KernelShapes) {
  // Flat: nine equal weights of round(255 * 255 / 2295).
  EXPECT_EQ(Kernel(128, 128, 0), std::vector<int>(9, 28));
  // Sharp and exactly on the centre: all weight there.
  EXPECT_EQ(Kernel(128, 128, 255), (std::vector<int>{0, 0, 0, 0, 255, 0, 0, 0, 0}));
  // Sharp and far from every grid point: no weight anywhere, which becomes the identity.
  EXPECT_EQ(Kernel(64, 64, 255), (std::vector<int>{0, 0, 0, 0, 255, 0, 0, 0, 0}));
  // Sharp at the top-left grid point.
  EXPECT_EQ(Kernel(0, 0, 255)[0], 255);
  // Softer kernels sum to about 255.
  const std::vector<int> soft = Kernel(40, 200, 60);
  EXPECT_NEAR(std::accumulate(soft.begin(), soft.end(), 0), 255, 5);
}

TShaderPicture FlatPicture(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  TShaderPicture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height) * 3)};
  for (size_t i = 0; i < p.Rgb.size(); i += 3) {
    p.Rgb[i] = r;
    p.Rgb[i + 1] = g;
    p.Rgb[i + 2] = b;
  }
  return p;
}

TEST(Shaders, DrawShaderFiltersTheInnerArea) {
  for (TPixelFormat format : {TPixelFormat::B5G6R5, TPixelFormat::B8G8R8X8}) {
    const bool deep = format == TPixelFormat::B8G8R8X8;
    TTestPicture source(8, 8, format, false), dest(8, 8, format, false);
    source.Fill(0);
    source.SetPixel(3, 3, deep ? 0x00FFFFFF : 0xFFFF);
    dest.Fill(deep ? 0x00123456 : 0x1234);
    const TSurfaceShader blur = MakeShader("ShaderBlur.png", FlatPicture(6, 6, 128, 128, 0));
    DrawShader(dest.View, blur, source.View, 1, 1, std::nullopt);
    // Columns and rows 2..4 are drawn (one border line left and above, two right and below); the
    // white pixel reaches all of them with weight 28.
    const uint32_t lit = deep ? 0x001B1B1Bu : ((31 * 28 / 256) << 11 | (63 * 28 / 256) << 5 | (31 * 28 / 256));
    EXPECT_EQ(dest.Pixel(3, 3), lit);
    EXPECT_EQ(dest.Pixel(2, 4), lit);
    EXPECT_EQ(dest.Pixel(5, 5), deep ? 0x00123456u : 0x1234u);
    EXPECT_EQ(dest.Pixel(1, 1), deep ? 0x00123456u : 0x1234u);

    // The identity kernel leaves the destination untouched.
    TTestPicture untouched(8, 8, format, false);
    untouched.Fill(deep ? 0x00ABCDEF : 0xABCD);
    const std::vector<uint8_t> before = untouched.Bytes;
    DrawShader(untouched.View, MakeShader("Sharp", FlatPicture(6, 6, 64, 64, 255)), source.View, 1, 1, std::nullopt);
    EXPECT_EQ(untouched.Bytes, before);
  }
}

TEST(Shaders, SumsAboveTheMaximumStayAtTheMaximum) {
  TTestPicture source(5, 5, TPixelFormat::B8G8R8X8, false), dest(5, 5, TPixelFormat::B8G8R8X8, false);
  source.Fill(0x00FFFFFF);
  TSurfaceShader shader = MakeShader("Heavy", FlatPicture(5, 5, 128, 128, 0));
  for (int i = 0; i < 25; ++i) {  // weights summing to 259
    uint8_t* k = shader.Kernels.data() + i * ShaderTaps;
    std::fill(k, k + ShaderTaps, 0);
    k[0] = 130, k[1] = 129;
  }
  shader.ArrangeTapPlanes();
  DrawShader(dest.View, shader, source.View, 0, 0, std::nullopt);
  EXPECT_EQ(dest.Pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Shaders, LoadAllShadersFromFolderLoadsShaderPictures) {
  auto folder = TFileFolder::NewFolder("unused.zxc");
  for (const char* name : {"ShaderWave.png", "Other.png", "ShaderNotes.txt", "shaderlow.PNG"})
    folder->AddFile(name, 0, TMemoryStream(std::string_view("x")));
  TShaderList list;
  TLogCapture log;
  list.LoadAllShadersFromFolder(*folder, [](const std::string&) { return FlatPicture(2, 2, 0, 0, 0); });
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.ShaderIndex("shaderlow.PNG"), 1);
  EXPECT_EQ(list.ShaderIndex("Other.png"), -1);
  EXPECT_TRUE(log.Contains("Shader ShaderWave.png loaded."));

  EXPECT_FALSE(list.LoadShader("NoPng.png", [](const std::string&) { return std::nullopt; }));
  EXPECT_THROW(list.LoadAllShadersFromFolder(*folder, [](const std::string&) -> std::optional<TShaderPicture> {
    throw std::runtime_error("broken picture");
  }), ZelException);
  EXPECT_TRUE(log.Contains("Exception error in TSurfEngine.LoadAllShadersFromFolder"));
}

TEST(BumpMaps, OperationsOnMissingMapsDoNothing) {
  TBumpList bumps;
  TTestPicture picture(4, 4, TPixelFormat::B8G8R8X8, true);
  bumps.CopyBump("Wave", "Bump", 0, 0, std::nullopt);
  bumps.FillBump("Bump", {1, 1}, std::nullopt);
  bumps.ClearBumpByAlpha("Bump", picture.View, std::nullopt);
  EXPECT_EQ(bumps.BumpIndex("Bump"), -1);

  // With maps present: transparent entries are not copied, clearing follows the alpha map.
  bumps.AddBump({"Bump", 3, 2, {std::vector<TBumpEntry>(3, {5, 5}), std::vector<TBumpEntry>(3, {5, 5})}});
  bumps.AddBump({"Wave", 2, 1, {{{1, 2}, {BumpTransparent, 0}}}});
  bumps.CopyBump("Wave", "Bump", 1, 1, std::nullopt);
  picture.FillAlpha(0);
  picture.AlphaMap[1] = 11;
  bumps.ClearBumpByAlpha("Bump", picture.View, TRect{0, 0, 2, 0});
  bumps.FillBump("Bump", {7, 7}, TRect{2, 1, 5, 1});
  const std::vector<std::vector<TBumpEntry>>& rows = bumps.Find("Bump")->Rows;
  EXPECT_EQ(rows[0], (std::vector<TBumpEntry>{{5, 5}, {0, 0}, {5, 5}}));
  EXPECT_EQ(rows[1], (std::vector<TBumpEntry>{{5, 5}, {1, 2}, {7, 7}}));
}

}  // namespace
}  // namespace bf
