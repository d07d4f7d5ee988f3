// pixel_kernels_random_test.cpp: every vectorised kernel table against the plain reference over
// thousands of random pictures, rectangles, positions, opacities and tints. The seed is printed;
// BF_PIXEL_SEED=n repeats a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>

#include "graphics/char_rects.h"
#include "graphics/pixel_ops.h"
#include "graphics/shaders.h"
#include "tests/graphics/pixel_picture.h"

namespace bf {
namespace {

using platform::TPixelFormat;

// Feeds one seeded random stream into the pixel operations and compares the bytes they leave
// behind. TRandomPixels draws the sizes, contents and parameters; the test picks one of six
// operations a round and passes it as a callback to ExpectSameBytes, which runs it from the same
// starting bytes at the reference level and at the levels VectorLevels reports. The active kernel
// level is shared state, switched by UsePixelKernelLevel. A seed repeats a run only while the
// random calls keep their order, so an added or moved call changes the rounds after it.
class TRandomPixels {
 public:
  explicit TRandomPixels(uint32_t seed) : Engine(seed) {}
  // Both ends are included, and lo must not exceed hi.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Engine); }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  uint8_t Byte() { return static_cast<uint8_t>(Int(0, 255)); }
  // The whole list is evaluated before one value is taken, so a Byte() in it uses up a random
  // number even when another entry wins. The list must not be empty.
  template <typename T>
  T Pick(std::initializer_list<T> values) { return values.begin()[Int(0, static_cast<int>(values.size()) - 1)]; }

  TTestPicture Picture(TPixelFormat format, bool withAlpha, int maxWidth, int maxHeight,
                       int minWidth = 1) {
    TTestPicture p(Int(minWidth, maxWidth), Int(1, maxHeight), format, withAlpha, Int(0, 3) * 4);
    // Fills the whole buffer, bytes outside the visible pixels included, so a kernel that wrongly
    // writes there shows in the comparison.
    for (uint8_t& b : p.Bytes) b = Byte();
    FillAlpha(p);
    return p;
  }

  // Alpha maps that reach the fast paths: empty and opaque runs, soft edges, noise.
  void FillAlpha(TTestPicture& p) {
    const int style = Int(0, 4);
    for (uint8_t& a : p.AlphaMap) {
      switch (style) {
        case 0: a = Byte(); break;
        // The values at and next to both ends, where a shortcut for empty or opaque pixels could
        // be taken one step too early.
        case 1: a = Pick<uint8_t>({0, 1, 254, 255}); break;
        case 2: a = 255; break;
        default: a = Chance(90) ? Pick<uint8_t>({0, 255}) : Byte(); break;
      }
    }
    if (style >= 3) {  // long runs
      // Leaves the tail as the loop above made it: with 40 bytes the runs start at 0 and 16, and
      // the last 8 stay mixed.
      for (size_t i = 0; i + 16 < p.AlphaMap.size(); i += 16) {
        if (Chance(50)) std::fill_n(p.AlphaMap.begin() + i, 16, Pick<uint8_t>({0, 255}));
      }
    }
  }

  std::optional<TRect> Rect(int width, int height) {
    if (Chance(40)) return std::nullopt;
    // The corners are drawn independently, so a rectangle may reach outside the picture or have
    // its right edge left of its left one.
    return TRect{Int(-4, width + 3), Int(-4, height + 3), Int(-4, width + 3), Int(-4, height + 3)};
  }
  // Full opacity gets 40 percent of the draws for itself; each of the four fixed values gets about
  // 10.
  uint8_t Opacity() { return Chance(40) ? 255 : Pick<uint8_t>({0, 1, 128, 200, Byte(), Byte()}); }
  uint8_t Strength() { return Chance(50) ? 0 : Pick<uint8_t>({1, 255, Byte(), Byte()}); }

  std::mt19937 Engine;
};

uint32_t Seed() {
  // Text that is not a number gives seed 0. Without the variable the seed is fixed, so ordinary
  // runs test the same pictures.
  if (const char* text = std::getenv("BF_PIXEL_SEED")) return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
  return 20240607;
}

std::vector<TPixelKernelLevel> VectorLevels() {
  std::vector<TPixelKernelLevel> levels;
  for (TPixelKernelLevel level : {TPixelKernelLevel::Sse2, TPixelKernelLevel::Avx2}) {
    // Asking also switches: a level that is available stays active afterwards, so callers must set
    // the level they want next.
    if (UsePixelKernelLevel(level)) levels.push_back(level);
  }
  return levels;
}

// Runs `draw` on copies of `dest` with the reference and with every vectorised level and
// reports the first level whose bytes differ.
void ExpectSameBytes(TTestPicture& dest, const std::function<void(const TPixelView&)>& draw,
                     const std::string& what) {
  const TPixelKernelLevel chosen = ActivePixelKernelLevel();
  const std::vector<uint8_t> original = dest.Bytes;
  UsePixelKernelLevel(TPixelKernelLevel::Reference);
  draw(dest.View);
  const std::vector<uint8_t> expected = dest.Bytes;
  for (TPixelKernelLevel level : VectorLevels()) {
    // Drawing blends into what is there, so each level has to start from the same bytes. The
    // vector is refilled, not replaced, because View draws into its storage.
    dest.Bytes = original;
    UsePixelKernelLevel(level);
    draw(dest.View);
    ASSERT_EQ(dest.Bytes, expected) << what << " differs at level " << PixelKernelLevelName(level);
  }
  UsePixelKernelLevel(chosen);
}

TEST(PixelKernelsRandom, VectorFormsMatchTheReference) {
  const uint32_t seed = Seed();
  std::cout << "pixel kernel seed " << seed << " (BF_PIXEL_SEED repeats it)\n";
  if (VectorLevels().empty()) GTEST_SKIP() << "no vectorised forms in this build";
  TRandomPixels rnd(seed);
  constexpr int Rounds = 4000;
  for (int round = 0; round < Rounds; ++round) {
    const TPixelFormat format = rnd.Chance(50) ? TPixelFormat::B8G8R8X8 : TPixelFormat::B5G6R5;
    const int operation = rnd.Int(0, 5);
    // Now and then rows longer than the chunks of the vector forms, long enough for the tint
    // tables and the streaming sum.
    const bool wide = rnd.Chance(8);
    // In a wide round the caller's maxWidth is ignored and widths run from 1040 to 1110.
    const auto makePicture = [&](bool withAlpha, int maxWidth, int maxHeight) {
      return wide ? rnd.Picture(format, withAlpha, 1110, maxHeight, 1040)
                  : rnd.Picture(format, withAlpha, maxWidth, maxHeight);
    };
    TTestPicture dest = makePicture(false, 70, 24);
    TTestPicture source = makePicture(true, 60, 20);
    const int w = dest.View.Width, h = dest.View.Height;
    // Reaches past both sides: a source 60 wide on a dest 70 wide gives x from -64 to 74, so fully
    // hidden and partly cut pictures both occur.
    const int x = rnd.Int(-source.View.Width - 4, w + 4), y = rnd.Int(-source.View.Height - 4, h + 4);
    const uint8_t opacity = rnd.Opacity(), strength = rnd.Strength();
    const uint32_t tint = static_cast<uint32_t>(rnd.Int(0, 0xFFFFFF));
    std::vector<uint8_t> table(256);
    for (uint8_t& b : table) b = rnd.Byte();
    // The table is filled in every round but used in about one of five; it must outlive the calls
    // below, which hold just a pointer to it.
    const TChannelTable channels = rnd.Chance(20) ? table.data() : nullptr;
    const std::optional<TRect> rect = rnd.Rect(source.View.Width, source.View.Height);
    const std::string what = "round " + std::to_string(round) + (format == TPixelFormat::B8G8R8X8 ? " 32" : " 16");
    switch (operation) {
      case 0:
        ExpectSameBytes(dest, [&](const TPixelView& d) {
          DrawWithAlphaChannel(source.View, d, x, y, opacity, rect, tint, strength, channels);
        }, what + " alpha drawing");
        break;
      case 1: {
        // Adds hundredths from 0.00 to 0.99, so x = -3 with 25 becomes -2.75.
        const double fx = x + rnd.Int(0, 99) / 100.0, fy = y + rnd.Int(0, 99) / 100.0;
        ExpectSameBytes(dest, [&](const TPixelView& d) {
          DrawWithAlphaChannelInReal(source.View, d, fx, fy, opacity, rect, tint, strength, channels);
        }, what + " sub-pixel drawing");
        break;
      }
      case 2: {
        // Several glyphs go into one call, so overlapping ones also test the drawing order.
        TCharsRects glyphs(rnd.Int(1, 6));
        for (TCharRect& g : glyphs) {
          g = {rnd.Rect(source.View.Width, source.View.Height).value_or(TRect{0, 0, 5, 5}),
               rnd.Int(-8, w + 2), rnd.Int(-8, h + 2), static_cast<uint32_t>(rnd.Int(0, 0xFFFFFF)),
               rnd.Opacity()};
        }
        ExpectSameBytes(dest, [&](const TPixelView& d) {
          DrawCharsRects(source.View, d, glyphs.data(), static_cast<int>(glyphs.size()));
        }, what + " glyphs");
        break;
      }
      case 3: {
        const TRect r{rnd.Int(-5, w + 5), rnd.Int(-5, h + 5), rnd.Int(-5, w + 5), rnd.Int(-5, h + 5)};
        ExpectSameBytes(dest, [&](const TPixelView& d) { BlendRect(d, r, tint, opacity); },
                        what + " rectangle blend");
        break;
      }
      case 4: {
        TTestPicture b = makePicture(false, 70, 24);
        // The three rectangles are independent and may each be absent.
        const std::optional<TRect> rectA = rnd.Rect(source.View.Width, source.View.Height);
        const std::optional<TRect> rectD = rnd.Rect(w, h);
        const std::optional<TRect> clip = rnd.Rect(w, h);
        ExpectSameBytes(dest, [&](const TPixelView& d) {
          AddSurfaces(d, source.View, b.View, rectA, rectD, clip);
        }, what + " saturating sum");
        break;
      }
      default: {
        TShaderPicture picture{wide ? rnd.Int(1000, 1100) : rnd.Int(1, 40), rnd.Int(1, 12), {}};
        // Three bytes a pixel; the cast comes first so that the product is computed as size_t.
        picture.Rgb.resize(static_cast<size_t>(picture.Width) * picture.Height * 3);
        for (uint8_t& b : picture.Rgb) b = rnd.Chance(10) ? rnd.Pick<uint8_t>({0, 128, 255}) : rnd.Byte();
        const TSurfaceShader shader = MakeShader("Shader", picture);
        TTestPicture from = makePicture(false, 70, 24);
        const std::optional<TRect> area = rnd.Rect(picture.Width, picture.Height);
        // A wide shader stays near the left edge: at least 1000 columns from 8 or less still fit a
        // dest of 1040, so long rows are not clipped away.
        const int sx = wide ? rnd.Int(0, 8) : rnd.Int(-2, w + 1), sy = rnd.Int(-2, h + 1);
        ExpectSameBytes(dest, [&](const TPixelView& d) { DrawShader(d, shader, from.View, sx, sy, area); },
                        what + " shader");
        break;
      }
    }
    // The ASSERT inside ExpectSameBytes ends that function alone, so the loop has to stop here
    // itself.
    if (HasFatalFailure()) {
      std::cout << "failed with seed " << seed << "\n";
      return;
    }
  }
}

}  // namespace
}  // namespace bf
