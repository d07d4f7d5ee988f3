// pixel_ops_test.cpp: the edge cases of the pixel operations, at both depths.
#include "graphics/pixel_ops.h"

#include <gtest/gtest.h>

#include "graphics/char_rects.h"
#include "tests/graphics/pixel_picture.h"

namespace bf {
namespace {

using platform::TPixelFormat;
constexpr TPixelFormat Formats[] = {TPixelFormat::B5G6R5, TPixelFormat::B8G8R8X8};

// A picture whose pixel values tell their column and row apart.
TTestPicture Numbered(int width, int height, TPixelFormat format, bool withAlpha) {
  TTestPicture p(width, height, format, withAlpha);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.SetPixel(x, y, 0x0100 * (y + 1) + x + 1);
  if (withAlpha) p.FillAlpha(255);
  return p;
}

TEST(PixelOps, OpacityZeroDrawsNothing) {
  for (TPixelFormat format : Formats) {
    for (bool withAlpha : {true, false}) {
      TTestPicture source = Numbered(4, 4, format, withAlpha), dest(8, 8, format, false);
      dest.Fill(0x40);
      const std::vector<uint8_t> before = dest.Bytes;
      DrawWithAlphaChannel(source.View, dest.View, 1, 1, 0, std::nullopt, 0, 0, nullptr);
      EXPECT_EQ(dest.Bytes, before);
    }
  }
}

TEST(PixelOps, PictureWithoutAlphaIsCopiedOpaque) {
  for (TPixelFormat format : Formats) {
    TTestPicture source = Numbered(4, 3, format, false), dest(8, 8, format, false);
    DrawWithAlphaChannel(source.View, dest.View, 2, 1, 77, TRect{1, 0, 2, 2}, 0xFF, 1, nullptr);
    EXPECT_EQ(dest.Pixel(2, 1), source.Pixel(1, 0));
    EXPECT_EQ(dest.Pixel(3, 3), source.Pixel(2, 2));
    EXPECT_EQ(dest.Pixel(4, 1), 0u);
    // A negative position becomes 0 without moving the picture.
    DrawWithAlphaChannel(source.View, dest.View, -3, 0, 255, std::nullopt, 0, 0, nullptr);
    EXPECT_EQ(dest.Pixel(0, 0), source.Pixel(0, 0));
  }
}

TEST(PixelOps, ClippingAtEveryEdge) {
  for (TPixelFormat format : Formats) {
    // x = -10 shows the columns from the 11th on.
    TTestPicture wide = Numbered(16, 2, format, true), dest(8, 4, format, false);
    DrawWithAlphaChannel(wide.View, dest.View, -10, 0, 255, std::nullopt, 0, 0, nullptr);
    EXPECT_EQ(dest.Pixel(0, 0), wide.Pixel(10, 0));
    EXPECT_EQ(dest.Pixel(5, 1), wide.Pixel(15, 1));
    EXPECT_EQ(dest.Pixel(6, 0), 0u);

    // Past the right and bottom edges, with and without a rectangle: cut at the last column and
    // row, and the bytes past each row (the pitch's padding) stay untouched.
    for (std::optional<TRect> rect : {std::optional<TRect>(), std::optional<TRect>(TRect{1, 1, 4, 4})}) {
      TTestPicture source = Numbered(5, 5, format, true), target(8, 6, format, false);
      DrawWithAlphaChannel(source.View, target.View, 5, 3, 255, rect, 0, 0, nullptr);
      const int left = rect ? 1 : 0;
      EXPECT_EQ(target.Pixel(5, 3), source.Pixel(left, left));
      EXPECT_EQ(target.Pixel(7, 5), source.Pixel(left + 2, left + 2));
      for (int y = 0; y < 6; ++y)
        for (int b = 8 * TTestPicture::Depth(format); b < target.View.Pitch; ++b)
          EXPECT_EQ(target.Bytes[y * target.View.Pitch + b], 0) << "row " << y;
    }
  }
}

TEST(PixelOps, AlphaOneWithOpacity200DarkensOnlyAt32Bits) {
  for (TPixelFormat format : Formats) {
    TTestPicture source(1, 1, format, true), dest(1, 1, format, false);
    source.SetPixel(0, 0, 0);
    source.FillAlpha(1);
    const uint32_t grey = format == TPixelFormat::B8G8R8X8 ? 0xAA808080 : 0x8410;
    dest.SetPixel(0, 0, grey);
    DrawWithAlphaChannel(source.View, dest.View, 0, 0, 200, std::nullopt, 0, 0, nullptr);
    EXPECT_EQ(dest.Pixel(0, 0), format == TPixelFormat::B8G8R8X8 ? 0xAA7F7F7Fu : grey);
  }
}

TEST(PixelOps, TintStrengths) {
  struct TCase {
    TPixelFormat Format;
    uint8_t Strength;
    uint32_t Source, Tint, Expected;
  };
  const TCase cases[] = {
      // 1: the shape in the tint colour (red 255), at the effective opacity 254.
      {TPixelFormat::B8G8R8X8, 1, 0x00FFFFFF, 0x0000FF, 0x00FD0000},
      {TPixelFormat::B5G6R5, 1, 0xFFFF, 0x0000FF, 30 << 11},
      // 255: the picture's colours (at 32 bits one step down by the rule), 16 bits unchanged.
      {TPixelFormat::B8G8R8X8, 255, 0x00C8C8C8, 0x000000, 0x00C5C5C5},
      {TPixelFormat::B5G6R5, 255, 0xFFFF, 0x000000, (30 << 11) | (62 << 5) | 30},
      // 0: no tint, the opaque pixel is copied.
      {TPixelFormat::B8G8R8X8, 0, 0x00123456, 0xFFFFFF, 0x00123456},
      {TPixelFormat::B5G6R5, 0, 0x1234, 0xFFFFFF, 0x1234},
  };
  for (const TCase& c : cases) {
    TTestPicture source(1, 1, c.Format, true), dest(1, 1, c.Format, false);
    source.SetPixel(0, 0, c.Source);
    source.FillAlpha(255);
    DrawWithAlphaChannel(source.View, dest.View, 0, 0, 255, std::nullopt, c.Tint, c.Strength, nullptr);
    EXPECT_EQ(dest.Pixel(0, 0), c.Expected) << "strength " << int(c.Strength);
  }
}

TEST(PixelOps, ChannelTableSetsTheStrengthPerValue) {
  TTestPicture source(1, 1, TPixelFormat::B8G8R8X8, true), dest(1, 1, TPixelFormat::B8G8R8X8, false);
  source.SetPixel(0, 0, 0x00FF0000);  // red 255, the rest 0
  source.FillAlpha(255);
  uint8_t table[256] = {};
  table[255] = 255;  // red resists hardly at all: k = 255 - 254 = 1
  DrawWithAlphaChannel(source.View, dest.View, 0, 0, 255, std::nullopt, 0x000000, 255, table);
  // Red: t = 0 + floor(255 * 1 / 256) = 0; green and blue: 0. All blended at 254.
  EXPECT_EQ(dest.Pixel(0, 0), 0u);
}

TEST(PixelOps, BlendRect) {
  // 16 bits: even white darkens; the whole surface including its last column and row.
  TTestPicture low(3, 2, TPixelFormat::B5G6R5, false);
  low.Fill(0xFFFF);
  BlendRect(low.View, TRect{-5, -5, 30, 30}, 0xFFFFFF, 128);
  EXPECT_EQ(low.Pixel(0, 0), 0x7BEFu);
  EXPECT_EQ(low.Pixel(2, 1), 0x7BEFu);
  // 32 bits: toward the colour; the unused byte stays.
  TTestPicture deep(3, 2, TPixelFormat::B8G8R8X8, false);
  deep.Fill(0xAA000000);
  BlendRect(deep.View, TRect{1, 0, 2, 2}, 0x0000FF, 128);
  EXPECT_EQ(deep.Pixel(1, 1), 0xAA7F0000u);
  EXPECT_EQ(deep.Pixel(0, 1), 0xAA000000u);
  EXPECT_EQ(deep.Pixel(2, 1), 0xAA000000u);
}

TEST(PixelOps, FillRectByteAndFillSurface) {
  for (TPixelFormat format : Formats) {
    TTestPicture p(4, 3, format, false);
    FillRectByte(p.View, 0x11, TRect{1, 1, 10, 10});
    EXPECT_EQ(p.Pixel(0, 1), 0u);
    EXPECT_EQ(p.Pixel(3, 2), format == TPixelFormat::B8G8R8X8 ? 0x11111111u : 0x1111u);
    FillSurface(p.View, 0x22);
    EXPECT_EQ(std::count(p.Bytes.begin(), p.Bytes.end(), 0x22), static_cast<long>(p.Bytes.size()));
  }
}

TEST(PixelOps, AddSurfacesSaturates) {
  struct TCase {
    TPixelFormat Format;
    uint32_t A, B, Sum;
  };
  const TCase cases[] = {
      {TPixelFormat::B8G8R8X8, 0x00F01008, 0x00201008, 0x00FF2010},
      {TPixelFormat::B5G6R5, (20 << 11) | (40 << 5) | 3, (20 << 11) | (40 << 5) | 4, (31 << 11) | (63 << 5) | 7},
  };
  for (const TCase& c : cases) {
    TTestPicture a(4, 4, c.Format, false), b(4, 4, c.Format, false), d(4, 4, c.Format, false);
    a.Fill(c.A);
    b.Fill(c.B);
    // A's rectangle starts at (1, 1): the destination's (2, 2) takes A's (1, 1) + B's (2, 2).
    AddSurfaces(d.View, a.View, b.View, TRect{1, 1, 4, 4}, TRect{2, 2, 4, 4}, std::nullopt);
    EXPECT_EQ(d.Pixel(2, 2), c.Sum);
    EXPECT_EQ(d.Pixel(3, 3), c.Sum);
    EXPECT_EQ(d.Pixel(1, 1), 0u);
  }
}

TEST(PixelOps, GlyphsAreDrawnInTheirColour) {
  for (TPixelFormat format : Formats) {
    TTestPicture font = Numbered(8, 2, format, true), dest(6, 3, format, false);
    // Dark glyph pixels under a white tint of strength 1 become 254 (one step below the tint),
    // then blended at 254 / 256.
    const uint32_t white = format == TPixelFormat::B8G8R8X8 ? 0x00FCFCFC : (29 << 11) | (61 << 5) | 29;
    const TCharsRects glyphs = {
        {{0, 0, 5, 1}, -3, 0, 0xFFFFFF, 255},  // shows from its fourth column on
        {{0, 0, 1, 1}, 4, 1, 0xFFFFFF, 0},     // opacity 0: nothing
    };
    font.FillAlpha(0);
    font.Alpha(3, 0) = 255;
    font.Alpha(5, 0) = 255;
    DrawCharsRects(font.View, dest.View, glyphs.data(), static_cast<int>(glyphs.size()));
    EXPECT_EQ(dest.Pixel(0, 0), white);
    EXPECT_EQ(dest.Pixel(1, 0), 0u);
    EXPECT_EQ(dest.Pixel(2, 0), white);
    EXPECT_EQ(dest.Pixel(4, 1), 0u);
  }
}

// Glyph cells carry empty rows above and below the letter, which the glyph drawing skips; what
// it draws must still equal drawing each glyph on its own as the picture's shape in its colour.
TEST(PixelOps, GlyphsDrawLikeTheirPicturesShapeInOneColour) {
  const struct {
    const char* What;
    TRect Source;
    int X, Y;
  } cases[] = {
      {"inside", {0, 0, 12, 9}, 4, 3},          {"part of the cell", {2, 1, 9, 8}, 6, 2},
      {"cut at the left", {0, 0, 12, 9}, -5, 3}, {"cut at the top", {0, 0, 12, 9}, 4, -4},
      {"cut at the right", {0, 0, 12, 9}, 22, 3}, {"cut at the bottom", {0, 0, 12, 9}, 4, 12},
      {"only empty rows", {0, 0, 12, 2}, 4, 3},  {"one inked row", {0, 4, 12, 4}, 4, 3},
  };
  for (TPixelFormat format : Formats) {
    // 13 columns: rows end in a remainder at every vector width. Rows 0-2, 5 and 7-9 are empty.
    TTestPicture font = Numbered(13, 10, format, true);
    font.FillAlpha(0);
    for (int y : {3, 4, 6})
      for (int x = 0; x < 13; ++x) font.Alpha(x, y) = static_cast<uint8_t>((x * 37 + y * 91) % 256);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.What) + (format == TPixelFormat::B5G6R5 ? " 16 bits" : " 32 bits"));
      TTestPicture fast(28, 16, format, false), plain(28, 16, format, false);
      fast.Fill(0x1234);
      plain.Fill(0x1234);
      const TCharsRects glyphs = {{c.Source, c.X, c.Y, 0x3080F0, 200}, {c.Source, c.X + 1, c.Y, 0xFFFFFF, 255}};
      DrawCharsRects(font.View, fast.View, glyphs.data(), static_cast<int>(glyphs.size()));
      for (const TCharRect& g : glyphs)
        DrawWithAlphaChannel(font.View, plain.View, g.X, g.Y, static_cast<uint8_t>(g.Opacity), g.Source, g.Color, 1,
                             nullptr);
      EXPECT_EQ(fast.Bytes, plain.Bytes);
    }
  }
}

}  // namespace
}  // namespace bf
