// The engine's drawing interface on a small memory surface engine at 16 and 32 bits: every draw
// lands in "MemoryBufer" with the blend, tint and rectangle rules its callers rely on.
#include "app/engine_graphic.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "app/engine_display.h"
#include "audio/game_audio.h"
#include "tests/graphics/test_display.h"

namespace {

using bf::TBlendingMode;
using bf::TRect;
using platform::TPixelFormat;

// Leaves a margin around the 4 x 4 pictures, so that stray pixels show, and is small enough to
// compare the whole buffer after each draw.
constexpr int BufferSide = 12;

class EngineGraphicTest : public ::testing::TestWithParam<TPixelFormat> {
 protected:
  // The surface engine has to exist before S() is used, since S() dereferences it. The checks here
  // are EXPECT and not ASSERT because a fatal assertion returns from its function, which a
  // constructor does not allow.
  EngineGraphicTest() : Screen(GetParam()) {
    Display.CreateSurfaceEngine();
    S().Bind(&Screen, 800, 600);
    EXPECT_TRUE(S().CreateEmptySurface("MemoryBufer", BufferSide, BufferSide));
    // A 4 x 4 picture whose colour is not white, with an alpha shape: transparent left column,
    // half-opaque second column, opaque rest.
    MakePicture("pic", S().PixelFormat().Pack(0x40, 0x40, 0x40));
    // One channel full and two empty: a tinted draw that let the picture's own colour through
    // would come out far from white.
    MakePicture("red", S().PixelFormat().Pack(0, 0, 255));
  }

  bf::TSurfEngine& S() const { return *Display.Surfaces(); }

  // Takes a pixel already packed for the surface's format. Only its low bytes are copied, two at
  // 16 bits, which relies on a little-endian machine. The alpha map has one byte per pixel and no
  // padding between rows, hence the step of 4 where the colour rows use the pitch.
  void MakePicture(const std::string& name, uint32_t pixel) {
    EXPECT_TRUE(S().CreateEmptySurface(name, 4, 4));
    S().CreateAlphaMap(name, 255);
    bf::TSurface& p = *S().FindSurface(name);
    const int bpp = platform::BytesPerPixel(p.Surface->Format());
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) std::memcpy(p.Bits + y * p.Pitch + x * bpp, &pixel, bpp);
      p.Alpha[y * 4] = 0;
      p.Alpha[y * 4 + 1] = 128;
    }
  }

  // The buffer's colour bytes, row by row (the unused byte of 32-bit pixels left out).
  std::vector<uint32_t> Pixels() {
    const bf::TSurface& b = *S().FindSurface("MemoryBufer");
    const int bpp = platform::BytesPerPixel(b.Surface->Format());
    std::vector<uint32_t> out;
    for (int y = 0; y < b.Height; ++y)
      for (int x = 0; x < b.Width; ++x) {
        // Cleared for each pixel because a 16-bit copy fills only two of the four bytes.
        uint32_t v = 0;
        std::memcpy(&v, b.Bits + y * b.Pitch + x * bpp, bpp);
        out.push_back(bpp == 4 ? v & 0xFFFFFF : v);
      }
    return out;
  }
  // Copies the whole buffer on each call, so loops over many pixels should take one copy from
  // Pixels instead.
  uint32_t At(int x, int y) { return Pixels()[y * BufferSide + x]; }
  // The pixel's red, green and blue widened to 8 bits each.
  std::array<int, 3> Rgb(uint32_t v) const {
    // The 16-bit branch shifts without filling the low bits, so a full channel gives 248 or 252
    // and never 255. Expected values need to leave room for that.
    if (GetParam() == TPixelFormat::B8G8R8X8) return {int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)};
    return {int((v >> 11) << 3), int(((v >> 5) & 0x3F) << 2), int((v & 0x1F) << 3)};
  }
  uint32_t White() const { return S().PixelFormat().Pack(255, 255, 255); }

  bftest::TTestDisplay Screen;  // outlives the surface engine, whose surfaces it made
  bf::TEngineDisplay Display;
  bf::TGameAudio Audio;
  // Must stay below Display and Audio, because members are initialised in the order of their
  // declaration and this one is built from both.
  bf::TEngineGraphic Graphic{Display, Audio};
};

INSTANTIATE_TEST_SUITE_P(Depths, EngineGraphicTest, ::testing::Values(TPixelFormat::B5G6R5, TPixelFormat::B8G8R8X8),
                         [](const auto& info) { return info.param == TPixelFormat::B5G6R5 ? "16bit" : "32bit"; });

TEST_P(EngineGraphicTest, EveryBlendingModeDrawsLikeTheNormalOne) {
  S().FillSurface("MemoryBufer", 0x80);
  Graphic.Draw("pic", "", TBlendingMode::bmNormal, 1, 2, 200, std::nullopt);
  const std::vector<uint32_t> normal = Pixels();
  // Runs by number up to bmAvrBump, so a mode added after that one would not be covered. The map
  // name belongs to no surface made here and must make no difference either.
  for (int mode = 1; mode <= static_cast<int>(TBlendingMode::bmAvrBump); ++mode) {
    S().FillSurface("MemoryBufer", 0x80);
    Graphic.Draw("pic", "SomeMap", static_cast<TBlendingMode>(mode), 1, 2, 200, std::nullopt);
    EXPECT_EQ(Pixels(), normal) << "mode " << mode;
  }
  S().FillSurface("MemoryBufer", 0x80);
  EXPECT_NE(Pixels(), normal);  // the normal draw did change the buffer
}

TEST_P(EngineGraphicTest, SourceRectanglesHaveInclusiveCornersAndRectanglesExclusiveEdges) {
  // Draw and LowExtDraw: (2, 1)-(3, 2) is two by two pixels of the opaque part.
  Graphic.Draw("pic", "", TBlendingMode::bmNormal, 5, 5, 255, TRect{2, 1, 3, 2});
  // With inclusive corners the width is 3 - 2 + 1 = 2, so the draws fill columns 5 to 6 and 0 to
  // 1, and the pixel two steps from each start stays black. Columns 2 and 3 of the picture are
  // opaque, so no drawn pixel can be missing through transparency.
  Graphic.LowExtDraw("pic", TRect{2, 1, 3, 2}, "", 0, 0, 0xFFFFFF, 255);
  for (const auto& [x0, y0] : {std::pair{5, 5}, std::pair{0, 0}}) {
    EXPECT_NE(At(x0, y0), 0u);
    EXPECT_NE(At(x0 + 1, y0 + 1), 0u);
    EXPECT_EQ(At(x0 + 2, y0), 0u);
    EXPECT_EQ(At(x0, y0 + 2), 0u);
  }

  // DrawRect covers columns 2..4 and rows 3..5 of (2, 3, 5, 6); black at full opacity.
  S().FillSurface("MemoryBufer", 0xFF);
  // Here the width is 5 - 2 = 3, without the added one: the same rectangle means different sizes
  // to DrawRect and to the picture draws.
  Graphic.DrawRect("ignored", TRect{2, 3, 5, 6}, 0x000000, 255, 0);
  for (int y = 0; y < BufferSide; ++y)
    for (int x = 0; x < BufferSide; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 3 && y < 6;
      EXPECT_EQ(At(x, y), inside ? 0u : White()) << x << "," << y;
    }
}

TEST_P(EngineGraphicTest, ColouredDrawsPaintTheAlphaShapeInTheColourWhateverThePictureColours) {
  for (const char* picture : {"pic", "red"}) {
    for (int pass = 0; pass < 2; ++pass) {
      S().FillSurface("MemoryBufer", 0);
      if (pass == 0)
        Graphic.DrawColoredAlpha(picture, "", 0, 0, 0xFFFFFF, 255);
      else
        Graphic.DrawColored(picture, "", 0, 0, 0xFFFFFF);
      for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(At(0, y), 0u) << picture;  // transparent column
        // Over black, the half-opaque column gives about 255 * 128 / 256 = 127, which 16-bit
        // colour cuts to 120, still above 0x70 (112). The opaque columns can reach 248 there, and
        // 0xE8 (232) allows two steps of 8 less.
        for (int x = 1; x < 4; ++x)
          for (int channel : Rgb(At(x, y))) {
            // Tint strength 1 and the blend's division by 256 leave white a few steps short.
            const int floor = x == 1 ? 0x70 : 0xE8;
            EXPECT_GE(channel, floor) << picture << " at " << x << "," << y;
          }
      }
    }
  }
}

TEST_P(EngineGraphicTest, OpacityZeroAndUnknownPicturesDrawNothing) {
  bf::TCharsRects glyphs(2, bf::TCharRect{TRect{1, 0, 3, 3}, 0, 0, 0xFFFFFF, 0});
  Graphic.SetGlyphList(&glyphs);
  const std::vector<std::function<void(const std::string&, uint8_t)>> draws = {
      [&](const std::string& p, uint8_t o) { Graphic.Draw(p, "", TBlendingMode::bmNormal, 0, 0, o, std::nullopt); },
      [&](const std::string&, uint8_t o) { Graphic.DrawRect("", TRect{0, 0, 4, 4}, 0xFFFFFF, o, 0); },
      [&](const std::string& p, uint8_t o) { Graphic.DrawColoredAlpha(p, "", 0, 0, 0xFFFFFF, o); },
      [&](const std::string& p, uint8_t o) { Graphic.LowExtDraw(p, TRect{0, 0, 3, 3}, "", 0, 0, 0xFFFFFF, o); },
      [&](const std::string& p, uint8_t o) {
        // ExtDraw takes no opacity, as each glyph carries its own. The list was handed over by
        // address, so changing it here is enough and it need not be set again.
        for (bf::TCharRect& g : glyphs) g.Opacity = o;
        Graphic.ExtDraw(p, 2);
      },
  };
  S().FillSurface("MemoryBufer", 0x80);
  const std::vector<uint32_t> before = Pixels();
  for (size_t i = 0; i < draws.size(); ++i) {
    draws[i]("pic", 0);
    EXPECT_EQ(Pixels(), before) << "draw " << i << " at opacity 0";
    draws[i]("missing", 255);
    // Draw 1 is the rectangle, which has no picture to miss and does paint at this point.
    if (i != 1) {
      EXPECT_EQ(Pixels(), before) << "draw " << i << " of an unknown picture";
    }
    draws[i]("pic", 255);
    // The control for the two checks above: the same call with a known picture and full opacity
    // must leave a mark, or their unchanged buffer would prove nothing.
    EXPECT_NE(Pixels(), before) << "draw " << i << " at full opacity";
    S().FillSurface("MemoryBufer", 0x80);
  }
}

TEST_P(EngineGraphicTest, GlyphsComeFromTheListHandedOverAndStopAtItsEnd) {
  Graphic.ExtDraw("pic", 1);  // no list yet
  EXPECT_EQ(At(1, 0), 0u);

  // Each source is a single opaque pixel, since (2, 0)-(2, 0) includes both corners. The two
  // numbers after it are the target, so the glyphs land at x 1 and x 3 of the top row.
  bf::TCharsRects glyphs = {{TRect{2, 0, 2, 0}, 1, 0, 0xFFFFFF, 255}, {TRect{2, 0, 2, 0}, 3, 0, 0xFFFFFF, 255}};
  Graphic.SetGlyphList(&glyphs);
  Graphic.ExtDraw("pic", 1);
  EXPECT_NE(At(1, 0), 0u);
  EXPECT_EQ(At(3, 0), 0u);  // only the first glyph
  Graphic.ExtDraw("pic", 3000);  // more than the list holds: the list's two
  EXPECT_NE(At(3, 0), 0u);
  EXPECT_EQ(At(5, 0), 0u);
}

// A clipped draw is the unclipped one inside the clip and leaves every pixel outside it alone,
// whatever part of the picture, rectangle or glyph the clip cuts.
TEST_P(EngineGraphicTest, AClippedDrawChangesOnlyThePixelsInsideTheClip) {
  // The last glyph is four pixels wide and starts at 9, so it runs one pixel past the buffer's
  // edge and meets that limit as well as the clip.
  bf::TCharsRects glyphs = {{TRect{0, 0, 3, 3}, 2, 2, 0xFFFFFF, 255}, {TRect{1, 1, 3, 3}, 6, 5, 0x00FF00, 255},
                            {TRect{0, 0, 3, 3}, 9, 9, 0xFFFFFF, 255}};
  Graphic.SetGlyphList(&glyphs);
  const std::vector<std::function<void()>> draws = {
      [&] { Graphic.Draw("pic", "", TBlendingMode::bmNormal, 2, 3, 255, std::nullopt); },
      [&] { Graphic.Draw("red", "", TBlendingMode::bmNormal, 4, 4, 200, TRect{1, 0, 3, 2}); },
      [&] { Graphic.Draw("pic", "", TBlendingMode::bmNormal, -2, -1, 255, std::nullopt); },
      [&] { Graphic.DrawRect("", TRect{1, 2, 9, 10}, 0x00FF00, 255, 0); },
      [&] { Graphic.LowExtDraw("pic", TRect{0, 1, 3, 3}, "", 3, 2, 0xFF0000, 255); },
      [&] { Graphic.DrawColoredAlpha("red", "", 5, 1, 0xFFFFFF, 128); },
      [&] { Graphic.ExtDraw("pic", 3); },
  };
  // Clips have exclusive right and lower edges, so the last is a single column at x 5. Some miss a
  // draw altogether: the first picture covers columns 2 to 5, and with the clip that starts at 8
  // the buffer must stay as it was.
  const TRect clips[] = {{3, 4, 7, 6}, {0, 0, 3, 3}, {8, 8, 12, 12}, {5, 0, 6, 12}};
  for (size_t d = 0; d < draws.size(); ++d) {
    for (const TRect& clip : clips) {
      S().FillSurface("MemoryBufer", 0x30);
      const std::vector<uint32_t> before = Pixels();
      draws[d]();
      const std::vector<uint32_t> whole = Pixels();
      // The clipped draw has to start from the same fill as the unclipped one, or blended pixels
      // would differ for that reason alone.
      S().FillSurface("MemoryBufer", 0x30);
      Graphic.SetClip(clip);
      draws[d]();
      // A clip holds until it is replaced, so without this the next round's unclipped reference
      // would be cut too.
      Graphic.SetClip(std::nullopt);
      const std::vector<uint32_t> clipped = Pixels();
      for (int y = 0; y < BufferSide; ++y)
        for (int x = 0; x < BufferSide; ++x) {
          const size_t i = static_cast<size_t>(y) * BufferSide + x;
          const bool inside = bf::RectContains(clip, {x, y});
          EXPECT_EQ(clipped[i], inside ? whole[i] : before[i])
              << "draw " << d << " clip " << clip.Left << "," << clip.Top << " at " << x << "," << y;
        }
    }
  }
}

TEST_P(EngineGraphicTest, SizesOfPicturesAndTheScreen) {
  // Starting values that no answer below uses, so a size left unwritten would show. An unknown
  // picture must set both to zero, not keep the last answer.
  int w = 7, h = 7;
  Graphic.GetPictureSize(w, h, "pic");
  EXPECT_EQ(std::pair(w, h), std::pair(4, 4));
  Graphic.GetPictureSize(w, h, "missing");
  EXPECT_EQ(std::pair(w, h), std::pair(0, 0));
  Graphic.GetScreenSize(w, h);
  EXPECT_EQ(std::pair(w, h), std::pair(800, 600));
}

TEST_P(EngineGraphicTest, ABufferMadeAnewIsFoundAgain) {
  Graphic.DrawRect("", TRect{0, 0, 1, 1}, 0xFFFFFF, 255, 0);  // the id is taken now
  S().DeleteSurface("MemoryBufer");
  ASSERT_TRUE(S().CreateEmptySurface("MemoryBufer", BufferSide, BufferSide));
  // A drawing interface that held on to the id or surface found by the first draw would miss the
  // new buffer. Column 2 is checked because it is the first opaque one.
  Graphic.Draw("pic", "", TBlendingMode::bmNormal, 0, 0, 255, std::nullopt);
  EXPECT_NE(At(2, 0), 0u);
}

TEST(EngineGraphicBeforeTheSurfaceEngine, AnswersWithoutDrawingAndRunsThePostFormHook) {
  bf::TEngineDisplay display;
  bf::TGameAudio audio;
  bf::TEngineGraphic graphic(display, audio);
  // CreateSurfaceEngine has not been called on this display, so each of these calls has to return
  // without a surface engine to draw on.
  graphic.Draw("pic", "", TBlendingMode::bmNormal, 0, 0, 255, std::nullopt);
  graphic.DrawRect("", TRect{0, 0, 5, 5}, 0, 255, 0);
  graphic.DrawBumpMap("pic", "", 0, 0);
  graphic.PlaySound("NotASound.ogg");
  int w = 1, h = 1;
  graphic.GetPictureSize(w, h, "pic");
  EXPECT_EQ(std::pair(w, h), std::pair(0, 0));
  graphic.GetScreenSize(w, h);
  // The screen size does not depend on a bound screen: it is 800 x 600 even now, while picture
  // sizes are zero.
  EXPECT_EQ(std::pair(w, h), std::pair(800, 600));

  graphic.PostFormDraw("WTitle");  // no hook: nothing
  std::vector<std::string> drawn;
  graphic.SetPostFormDraw([&](const std::string& form) { drawn.push_back(form); });
  graphic.PostFormDraw("WTitle");
  // Exactly one entry: the call made before the hook was set is not kept and delivered later.
  EXPECT_EQ(drawn, std::vector<std::string>{"WTitle"});
}

}  // namespace
