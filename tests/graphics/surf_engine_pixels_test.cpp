// The pixel operations by surface name: they reach the kernels with the right surfaces, pictures
// without alpha map go the opaque way, unknown names draw nothing, and shaders come from the
// archive with their colours in the right order.
#include <gtest/gtest.h>

#include <cstring>

#include "base/log.h"
#include "graphics/surf_engine.h"
#include "storage/file_folder.h"
#include "tests/graphics/test_display.h"
#include "tests/support/temp_dir.h"

namespace {

using bf::TRect;
using bf::TSurfEngine;
using platform::TPixelFormat;

// The colour bits of a pixel (the unused byte of 32-bit pixels left out).
uint32_t PixelAt(const bf::TSurface& s, int x, int y) {
  uint32_t value = 0;
  const int bpp = platform::BytesPerPixel(s.Surface->Format());
  std::memcpy(&value, s.Bits + y * s.Pitch + x * bpp, bpp);
  return bpp == 4 ? value & 0xFFFFFF : value;
}

class SurfEnginePixelsTest : public ::testing::TestWithParam<TPixelFormat> {
 protected:
  SurfEnginePixelsTest() : Display(GetParam()) {
    Engine.Bind(&Display, 800, 600);
    EXPECT_TRUE(Engine.CreateEmptySurface("dst", 20, 10));
    EXPECT_TRUE(Engine.CreateEmptySurface("pic", 4, 4));
    EXPECT_TRUE(Engine.CreateEmptySurface("opaque", 4, 4));
    Engine.FillSurface("pic", 0xFF);  // white
    Engine.FillSurface("opaque", 0xFF);
    Engine.CreateAlphaMap("pic", 255);
  }
  const bf::TSurface& Dst() { return *Engine.FindSurface("dst"); }
  uint32_t White() const { return Engine.PixelFormat().Pack(255, 255, 255); }

  bftest::TTestDisplay Display;
  TSurfEngine Engine;
};

INSTANTIATE_TEST_SUITE_P(Depths, SurfEnginePixelsTest, ::testing::Values(TPixelFormat::B5G6R5, TPixelFormat::B8G8R8X8),
                         [](const auto& info) { return info.param == TPixelFormat::B5G6R5 ? "16bit" : "32bit"; });

TEST_P(SurfEnginePixelsTest, AlphaAndOpaquePicturesLandWhereTheyShould) {
  Engine.DrawWithAlphaChannel("pic", "dst", -2, 8, 255);
  EXPECT_EQ(PixelAt(Dst(), 0, 8), White());  // columns 2 and 3 of the picture, cut at the bottom
  EXPECT_EQ(PixelAt(Dst(), 1, 9), White());
  EXPECT_EQ(PixelAt(Dst(), 2, 8), 0u);
  EXPECT_EQ(PixelAt(Dst(), 0, 7), 0u);

  // No alpha map: opacity and tint are ignored and the inclusive rectangle becomes exclusive.
  Engine.DrawWithAlphaChannel("opaque", "dst", 10, 0, 1, TRect{0, 0, 1, 1}, 0x0000FF, 1);
  EXPECT_EQ(PixelAt(Dst(), 10, 0), White());
  EXPECT_EQ(PixelAt(Dst(), 11, 1), White());
  EXPECT_EQ(PixelAt(Dst(), 12, 0), 0u);
  Engine.DrawWithAlphaChannelInReal("opaque", "dst", 15.7, 5.2, 255);
  EXPECT_EQ(PixelAt(Dst(), 15, 5), White());
  EXPECT_EQ(PixelAt(Dst(), 14, 5), 0u);
  Engine.DrawWithAlphaChannelInReal("opaque", "dst", 1e300, -1e300, 255);  // far off: nothing

  Engine.DrawWithAlphaChannel("pic", "dst", 5, 0, 0);  // opacity 0 draws nothing
  EXPECT_EQ(PixelAt(Dst(), 5, 0), 0u);
  for (const char* missing : {"none", ""}) {
    Engine.DrawWithAlphaChannel(missing, "dst", 0, 0, 255);
    Engine.DrawWithAlphaChannel("pic", missing, 0, 0, 255);
    Engine.FillSurface(missing, 1);
    Engine.BlendRect(missing, {0, 0, 5, 5}, 0, 255);
    Engine.AddSurfaces(missing, "pic", "pic");
    Engine.DrawShader("dst", missing, "pic", 0, 0);
  }
}

TEST_P(SurfEnginePixelsTest, FillsBlendsAndSumsReachTheirSurface) {
  Engine.FillRectByte("dst", 0xFF, {-5, -5, 3, 2});
  EXPECT_EQ(PixelAt(Dst(), 2, 1), White());
  EXPECT_EQ(PixelAt(Dst(), 3, 1), 0u);
  Engine.BlendRect("dst", {0, 0, 1, 1}, 0, 128);  // toward black at both depths
  EXPECT_NE(PixelAt(Dst(), 0, 0), White());
  EXPECT_NE(PixelAt(Dst(), 0, 0), 0u);
  EXPECT_EQ(PixelAt(Dst(), 1, 0), White());

  ASSERT_TRUE(Engine.CreateEmptySurface("sum", 20, 10));
  Engine.AddSurfaces("sum", "pic", "dst", TRect{0, 0, 4, 4}, TRect{0, 0, 4, 4});
  EXPECT_EQ(PixelAt(*Engine.FindSurface("sum"), 3, 3), White());  // saturated
  EXPECT_EQ(PixelAt(*Engine.FindSurface("sum"), 5, 5), 0u);
}

TEST_P(SurfEnginePixelsTest, ShadersComeFromTheArchiveInRedGreenBlueOrder) {
  bftest::TTempDir dir;
  bf::TPicture picture = bf::MakePicture(3, 3, false);
  for (size_t i = 0; i < picture.Colour.size(); i += 3) {
    picture.Colour[i] = 90;       // blue: sharpness
    picture.Colour[i + 1] = 200;  // green
    picture.Colour[i + 2] = 30;   // red
  }
  auto folder = bf::TFileFolder::NewFolder(dir.File("a.zxc"));
  const std::vector<uint8_t> png = bf::EncodePng(picture);
  folder->AddFile("ShaderTest.png", 0, bf::TMemoryStream(std::string(png.begin(), png.end())));
  folder->AddFile("ShaderNot.png", 0, bf::TMemoryStream(std::string("text")));
  folder->SaveFolder();
  auto archive = bf::TFileFolder::OpenFolder(dir.File("a.zxc"));

  bf::TLogCapture log;
  Engine.LoadAllShadersFromFolder(*archive);
  EXPECT_TRUE(log.Contains("Shader ShaderTest.png loaded."));
  EXPECT_EQ(Engine.ShaderIndex("ShaderNot.png"), -1);
  const bf::TSurfaceShader* shader = Engine.ShaderList().Find("ShaderTest.png");
  ASSERT_NE(shader, nullptr);
  uint8_t expected[bf::ShaderTaps];
  bf::MakeShaderKernel(30, 200, 90, expected);
  EXPECT_EQ(std::vector<uint8_t>(shader->Kernel(1, 1), shader->Kernel(1, 1) + bf::ShaderTaps), std::vector<uint8_t>(expected, expected + bf::ShaderTaps));
  Engine.DrawShader("dst", "ShaderTest.png", "pic", 0, 0);
  Engine.DrawShader("dst", "ShaderTest.png", "pic", -3, 700);  // off the screen: nothing
  EXPECT_FALSE(Engine.LoadShader(*archive, "Missing.png"));
}

}  // namespace
