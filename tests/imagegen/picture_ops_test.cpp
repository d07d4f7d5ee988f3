// picture_ops_test.cpp: the pixel arithmetic of the image scripts, case by case, including the
// results chosen where pixels map outside a picture.
#include "imagegen/picture_ops.h"

#include <gtest/gtest.h>

#include <numbers>

namespace bf {
namespace {

using TBytes = std::vector<uint8_t>;

// Checks picture composing, alpha merging, hue changes, rotation, scaling, flipping and cropping
// on pictures of a few pixels, whose results can be worked out by hand. Solid and Greys build the
// inputs, the operation under test runs, and Pixel reads back three colour bytes in stored order:
// blue, green, red. Many expected values pin down a particular rounding, so a change in the
// arithmetic shows up even when it is off by one.
TPicture Solid(int width, int height, TBytes colour, std::optional<uint8_t> alpha = std::nullopt) {
  TPicture p = MakePicture(width, height, alpha.has_value(), alpha.value_or(255));
  for (size_t i = 0; i < p.PixelCount(); ++i) std::copy(colour.begin(), colour.end(), &p.Colour[i * 3]);
  return p;
}

// Every colour byte of a pixel set to `value`, row after row.
TPicture Greys(int width, int height, const TBytes& values) {
  // The picture must have at least as many pixels as there are values; pixels without a value keep
  // what MakePicture gave them.
  TPicture p = MakePicture(width, height, false);
  for (size_t i = 0; i < values.size(); ++i) p.Colour[i * 3] = p.Colour[i * 3 + 1] = p.Colour[i * 3 + 2] = values[i];
  return p;
}

TBytes Pixel(const TPicture& p, int x, int y) { return TBytes(p.ColourAt(x, y), p.ColourAt(x, y) + 3); }

TEST(PictureOps, ComposeCases) {
  // The expected bytes can be checked by hand. With g = 99 the first byte is (10 * 99 + 100 * 156)
  // / 256 = 64.8, cut to 64. Tint 128 goes halfway to the tint colour: the red byte is 31 + 169 *
  // 128 / 256 = 115.5, cut to 115.
  struct TCase {
    const char* Name;
    uint8_t SourceAlpha;
    int Tint;
    int Red;
    int Blue;
    int Opacity;
    bool First;
    TBytes Expected;
  };
  // Source bytes (10, 20, 31) onto canvas bytes (100, 100, 100); the tint colour's green is 0.
  const TCase cases[] = {
      {"opaque copies", 255, 0, 255, 255, 255, false, {10, 20, 31}},
      {"transparent leaves the canvas", 0, 0, 255, 255, 255, false, {100, 100, 100}},
      {"half alpha blends with g = 127", 128, 0, 255, 255, 255, false, {54, 59, 65}},
      {"the first picture replaces", 128, 0, 255, 255, 255, true, {10, 20, 31}},
      {"tint floors toward minus infinity", 255, 128, 200, 0, 255, true, {5, 10, 115}},
      {"opacity 100 blends with g = 99", 255, 0, 255, 255, 100, false, {64, 68, 72}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPicture picture = Solid(1, 1, {10, 20, 31}, c.SourceAlpha);
    TPicture canvas = Solid(1, 1, {100, 100, 100});
    TDrawParams params;
    // Right and bottom are inclusive here, so four zeros select one pixel.
    params.Source = {0, 0, 0, 0};
    params.Tint = c.Tint;
    params.Red = c.Red;
    params.Green = 0;
    params.Blue = c.Blue;
    params.Opacity = c.Opacity;
    params.First = c.First;
    ComposePicture(picture, canvas, params);
    EXPECT_EQ(Pixel(canvas, 0, 0), c.Expected);
  }
}

TEST(PictureOps, ComposeClipsTheRectangleToBothPictures) {
  const TPicture picture = Solid(2, 2, {9, 9, 9});
  TPicture canvas = MakePicture(3, 3, false);
  TDrawParams params;
  // X and Y place the rectangle's corner as given, before clipping. Source pixel (1, 1) is 6 past
  // the corner at -5, and -6 + 6 = 0. Pixel (1, 0) would need source column 2, which doesn't
  // exist, so it stays black.
  params.Source = {-5, -5, 1000000, 1000000};  // beyond the picture on every side
  params.X = -6;
  params.Y = -6;  // so the picture's pixel (1, 1) lands on (0, 0)
  ComposePicture(picture, canvas, params);
  EXPECT_EQ(Pixel(canvas, 0, 0), (TBytes{9, 9, 9}));
  EXPECT_EQ(Pixel(canvas, 1, 0), (TBytes{0, 0, 0}));
}

TEST(PictureOps, AlphaMergeCases) {
  struct TCase {
    const char* Name;
    std::optional<uint8_t> CanvasAlpha;
    uint8_t SourceAlpha;
    int Opacity;
    bool First;
    uint8_t Expected;
  };
  // The nonzero results fit 255 - (255 - s) * (255 - c) / 256 with the quotient cut: 200 over 100
  // gives 255 - 33 = 222. At opacity 128 the source counts as 100, giving 255 - 93 = 162. The same
  // sum would turn 0 over 0 into 1, so that case must be kept at 0.
  const TCase cases[] = {
      {"the first picture starts from 0", 200, 128, 255, true, 129},
      {"over existing alpha", 100, 200, 255, false, 222},
      {"opacity scales the source first", 100, 200, 128, false, 162},
      {"nothing over nothing stays 0", 0, 0, 255, false, 0},
      {"a canvas without alpha stays opaque", std::nullopt, 10, 255, false, 255},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPicture picture = Solid(1, 1, {0, 0, 0}, c.SourceAlpha);
    TPicture canvas = Solid(2, 1, {0, 0, 0}, c.CanvasAlpha);
    TDrawParams params;
    params.Source = {0, 0, 0, 0};
    // Leaves pixel (0, 0) outside the drawn rectangle so its alpha can be checked separately.
    params.X = 1;
    params.Opacity = c.Opacity;
    params.First = c.First;
    MergeAlpha(picture, canvas, params);
    ASSERT_TRUE(canvas.HasAlpha);
    EXPECT_EQ(canvas.AlphaAt(1, 0), c.Expected);
    // The first picture also clears alpha outside its rectangle; later ones leave it, and a canvas
    // that had no alpha gets 255 there.
    EXPECT_EQ(canvas.AlphaAt(0, 0), c.First ? 0 : c.CanvasAlpha.value_or(255)) << "outside the rectangle";
  }
}

TEST(PictureOps, HueChangeWorksOnTheStoredOrder) {
  struct TCase {
    TBytes Stored;
    int Hue, Saturation, Lightness;
    TBytes Expected;
  };
  // Hue, saturation and lightness run on a scale of 240, so 80 is a third of the colour circle.
  // The first stored byte is taken as red: {0, 0, 255} counts as blue, and a third further round
  // is {255, 0, 0}, which is blue in stored order.
  const TCase cases[] = {
      {{0, 0, 255}, 80, 0, 0, {255, 0, 0}},           // pure red turns pure blue
      {{100, 100, 100}, 80, 0, 0, {101, 101, 101}},   // grey keeps no hue, its lightness rounds
      {{100, 100, 100}, 0, 0, 240, {255, 255, 255}},  // bytes are cut to 255
      {{0, 0, 255}, 0, -240, 0, {128, 128, 128}},     // no saturation left: grey of lightness 120
  };
  for (const TCase& c : cases) {
    TPicture p = Solid(1, 1, c.Stored);
    ChangeHue(p, c.Hue, c.Saturation, c.Lightness);
    EXPECT_EQ(Pixel(p, 0, 0), c.Expected);
  }
}

TEST(PictureOps, RotationByZeroIsTheIdentity) {
  TPicture p = MakePicture(3, 2, true);
  // The products stay below 256, so all bytes differ and any swapped pixel would show.
  for (size_t i = 0; i < p.Colour.size(); ++i) p.Colour[i] = static_cast<uint8_t>(i * 13);
  for (size_t i = 0; i < p.Alpha.size(); ++i) p.Alpha[i] = static_cast<uint8_t>(i * 50);
  const TPicture turned = RotatePicture(p, 0, 1, 1);
  EXPECT_EQ(turned.Colour, p.Colour);
  EXPECT_EQ(turned.Alpha, p.Alpha);
  const TPicture opaque = RotatePicture(Greys(2, 2, {1, 2, 3, 4}), 0, 1, 1);
  EXPECT_FALSE(opaque.HasAlpha) << "nothing maps outside, so no alpha is needed";
}

TEST(PictureOps, QuarterTurnClearsWhatMapsOutside) {
  TBytes values(16);
  // Values run from 10 to 160, so none equals the 0 of a cleared pixel.
  for (int i = 0; i < 16; ++i) values[i] = static_cast<uint8_t>(10 * i + 10);
  const TPicture source = Greys(4, 4, values);
  const TPicture turned = RotatePicture(source, std::numbers::pi / 2, 2, 2);
  ASSERT_TRUE(turned.HasAlpha) << "a picture without alpha gains it where nothing maps";
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      // (x, y) samples the source at (4 - y, x): row 0 would read column 4.
      if (y == 0) {
        EXPECT_EQ(turned.AlphaAt(x, y), 0);
        EXPECT_EQ(Pixel(turned, x, y), (TBytes{0, 0, 0}));
      } else {
        EXPECT_EQ(turned.AlphaAt(x, y), 255);
        // For example, result (0, 1) takes source (3, 0), which holds 40.
        EXPECT_EQ(Pixel(turned, x, y), Pixel(source, 4 - y, x));
      }
    }
}

TEST(PictureOps, ScalingToTwiceTheSize) {
  const TPicture source = Greys(2, 2, {10, 21, 30, 41});
  const TPicture big = ScalePicture(source, 4, 4);
  ASSERT_EQ(big.Width, 4);
  ASSERT_TRUE(big.HasAlpha);
  // Result column x samples source column x / 2. Column 3 falls at 1.5 and would need source
  // column 2, which doesn't exist; rows behave the same.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(big.AlphaAt(3, i), 0) << "the last column maps beyond the source";
    EXPECT_EQ(big.AlphaAt(i, 3), 0) << "the last row maps beyond the source";
    EXPECT_EQ(Pixel(big, 3, i), (TBytes{0, 0, 0}));
  }
  EXPECT_EQ(Pixel(big, 0, 0), (TBytes{10, 10, 10}));
  // Halfway between 10 and 21: the first byte rounds 15.5 to even, the others truncate.
  EXPECT_EQ(Pixel(big, 1, 0), (TBytes{16, 15, 15}));
  // Sampled at (0.5, 0.5), where all four neighbours exist, so it is opaque.
  EXPECT_EQ(big.AlphaAt(1, 1), 255);
}

TEST(PictureOps, ShrinkingAveragesWithTheWeights) {
  // Columns 0 and 1 round to result column 0 with weights 100 and 50; column 2 to column 1;
  // column 3 rounds to 2, beyond the result.
  const TPicture small = ScalePicture(Greys(4, 1, {10, 40, 70, 99}), 2, 1);
  EXPECT_FALSE(small.HasAlpha);
  // (10 * 100 + 40 * 50) / 150 = 20.
  EXPECT_EQ(Pixel(small, 0, 0), (TBytes{20, 20, 20}));
  EXPECT_EQ(Pixel(small, 1, 0), (TBytes{70, 70, 70}));
}

TEST(PictureOps, ScalingThatEnlargesOneSideAndShrinksTheOther) {
  // Column 1 is column 0 plus 10; rows hold 0, 51, 100 and 200.
  const TPicture source = Greys(2, 4, {0, 10, 51, 61, 100, 110, 200, 210});
  const TPicture scaled = ScalePicture(source, 4, 2);
  ASSERT_TRUE(scaled.HasAlpha);
  // Rows 0 and 1 make result row 0 with weights 1 and 50; the last result row takes row 2 only.
  EXPECT_EQ(Pixel(scaled, 0, 0)[0], 50);
  // Row 3, with 200, would round to result row 2, beyond the result, so it must not raise this
  // value.
  EXPECT_EQ(Pixel(scaled, 0, 1)[0], 100);
  // Columns are sampled: result column 1 lies halfway between the two source columns.
  EXPECT_EQ(Pixel(scaled, 1, 0)[0], 55);
  // Halfway between 100 and 110. Above it, the two columns average to 50 and 60, which gives 55.
  EXPECT_EQ(Pixel(scaled, 1, 1)[0], 105);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(scaled.AlphaAt(2, y), 255);
    EXPECT_EQ(scaled.AlphaAt(3, y), 0) << "column 3 maps beyond the source";
  }
}

TEST(PictureOps, ScalingEdgeSizes) {
  EXPECT_EQ(ScalePicture(Greys(2, 2, {1, 2, 3, 4}), 2, 2).Colour, Greys(2, 2, {1, 2, 3, 4}).Colour);
  EXPECT_EQ(ScalePicture(Greys(2, 2, {1, 2, 3, 4}), 0, 5).PixelCount(), 0u);
  // With no source pixels to sample, the result still has the requested size but is fully
  // transparent.
  const TPicture fromNothing = ScalePicture(TPicture{}, 2, 1);
  EXPECT_EQ(fromNothing.Alpha, (TBytes{0, 0}));
  EXPECT_THROW(ScalePicture(Greys(2, 2, {1, 2, 3, 4}), -1, 2), TPictureError);
  // Only 40000 pixels in all, so it is the length of the side that is refused.
  EXPECT_THROW(ScalePicture(Greys(2, 2, {1, 2, 3, 4}), 20000, 2), TPictureError);
}

TEST(PictureOps, FlipsSwapColourAndAlpha) {
  TPicture p = Greys(2, 2, {1, 2, 3, 4});
  EnsureAlpha(p);
  // EnsureAlpha has to come first to give the picture its alpha channel; these values then replace
  // its contents.
  p.Alpha = {11, 12, 13, 14};
  FlipRows(p);
  EXPECT_EQ(Pixel(p, 0, 0)[0], 3);
  EXPECT_EQ(p.Alpha, (TBytes{13, 14, 11, 12}));
  // Works on the rows already swapped: 3, 4, 1, 2 becomes 4, 3, 2, 1.
  FlipColumns(p);
  EXPECT_EQ(Pixel(p, 0, 0)[0], 4);
  EXPECT_EQ(p.Alpha, (TBytes{14, 13, 12, 11}));

  TPicture empty = MakePicture(0, 3, true);  // a crop can leave rows without pixels
  FlipRows(empty);
  FlipColumns(empty);
  EXPECT_EQ(empty.Height, 3);
}

TEST(PictureOps, CropGivesAnAlphaChannelAndClearsWhatLiesOutside) {
  // Right and bottom are exclusive, so the result is 2 by 2. Only its first pixel, source (1, 1)
  // with value 4, lies inside the picture; the other three become transparent.
  const TPicture cropped = CropPicture(Greys(2, 2, {1, 2, 3, 4}), 1, 1, 3, 3);
  ASSERT_EQ(cropped.Width, 2);
  ASSERT_TRUE(cropped.HasAlpha);
  EXPECT_EQ(Pixel(cropped, 0, 0)[0], 4);
  EXPECT_EQ(cropped.Alpha, (TBytes{255, 0, 0, 0}));
  // The right edge lies left of the left edge, a width of -1, which throws instead of giving an
  // empty picture.
  EXPECT_THROW(CropPicture(Greys(2, 2, {1, 2, 3, 4}), 2, 0, 1, 1), TPictureError);
}

}  // namespace
}  // namespace bf
