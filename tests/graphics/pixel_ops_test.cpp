// pixel_ops_test.cpp: the edge cases of the pixel operations, at both depths.
#include "graphics/pixel_ops.h"

#include <gtest/gtest.h>

#include <vector>

namespace bf {
namespace {

using platform::TPixelFormat;

// A small picture in memory with an optional alpha map.
struct TPicture {
  TPicture(int width, int height, TPixelFormat format, bool withAlpha, int padding = 0)
      : Bytes(static_cast<size_t>(width * (format == TPixelFormat::B8G8R8X8 ? 4 : 2) + padding) * height),
        AlphaMap(withAlpha ? static_cast<size_t>(width) * height : 0) {
    View = {Bytes.data(), width * (format == TPixelFormat::B8G8R8X8 ? 4 : 2) + padding, width,
            height, format, withAlpha ? AlphaMap.data() : nullptr};
  }
  std::vector<uint8_t> Bytes;
  std::vector<uint8_t> AlphaMap;
  TPixelView View;
};

TEST(PixelOps, OpacityZeroDrawsNothing) {
  for (TPixelFormat format : {TPixelFormat::B5G6R5, TPixelFormat::B8G8R8X8}) {
    TPicture source(4, 4, format, true), dest(8, 8, format, false);
    std::fill(source.Bytes.begin(), source.Bytes.end(), 0xAB);
    std::fill(source.AlphaMap.begin(), source.AlphaMap.end(), 200);
    std::fill(dest.Bytes.begin(), dest.Bytes.end(), 0x40);
    const std::vector<uint8_t> before = dest.Bytes;
    DrawWithAlphaChannel(source.View, dest.View, 1, 1, 0, std::nullopt, 0, 0, nullptr);
    EXPECT_EQ(dest.Bytes, before);
  }
}

}  // namespace
}  // namespace bf
