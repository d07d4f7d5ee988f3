// The surface engine at both depths: the surface list, opaque copies on hostile coordinates,
// presenting, and the surface cache files.
#include "graphics/surf_engine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "tests/graphics/test_display.h"
#include "tests/support/temp_dir.h"

namespace {

using bf::TRect;
using bf::TRects;
using bf::TSurfEngine;
using bftest::TTestDisplay;
using platform::TPixelFormat;

// Pixel value at (x, y) of a surface of either depth.
uint32_t PixelAt(const platform::TDisplaySurface& s, int x, int y) {
  // Starts at zero because the copy fills only two of the four bytes at 16 bits.
  uint32_t value = 0;
  std::memcpy(&value, s.Row(y) + x * platform::BytesPerPixel(s.Format()), platform::BytesPerPixel(s.Format()));
  return value;
}

uint32_t PixelAt(const bf::TSurface& s, int x, int y) { return PixelAt(*s.Surface, x, y); }

// Fills every pixel with a value that tells where it came from: (x + 1) + 64 * (y + 1), cut to
// the depth.
void FillWithPositions(bf::TSurface& s) {
  const int bpp = platform::BytesPerPixel(s.Surface->Format());
  // Each row starts at its own multiple of the pitch, which may be larger than the row's pixels.
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      // Pixel (2, 1) gets 3 + 128 = 131. Counting from one keeps pixel (0, 0) at 65, so a copied
      // pixel differs from a cleared one. Past 64 columns values repeat: (64, 0) and (0, 1) both
      // hold 129.
      const uint32_t v = static_cast<uint32_t>((x + 1) + 64 * (y + 1));
      std::memcpy(s.Bits + y * s.Pitch + x * bpp, &v, bpp);
    }
}

uint32_t Position(int x, int y, TPixelFormat f) {
  const uint32_t v = static_cast<uint32_t>((x + 1) + 64 * (y + 1));
  // The mask matches the two bytes that FillWithPositions stores for a 16-bit pixel.
  return f == TPixelFormat::B5G6R5 ? (v & 0xFFFF) : v;
}

// Display is declared before Engine, so Engine is destroyed first, while the display it was bound
// to still exists. Keep that order.
class SurfEngineTest : public ::testing::TestWithParam<TPixelFormat> {
 protected:
  // Called by each test itself, because the tests differ in whether they need a back buffer, and
  // one of them also tries the engine unbound.
  void Bind(bool fullScreen) {
    Display = std::make_unique<TTestDisplay>(GetParam(), fullScreen);
    Engine.Bind(Display.get(), 800, 600);
  }
  std::unique_ptr<TTestDisplay> Display;
  TSurfEngine Engine;
};

// Runs every TEST_P below once for each depth, so expected values must be derived from GetParam()
// or hold for both.
INSTANTIATE_TEST_SUITE_P(Depths, SurfEngineTest, ::testing::Values(TPixelFormat::B5G6R5, TPixelFormat::B8G8R8X8),
                         [](const auto& info) { return info.param == TPixelFormat::B5G6R5 ? "16bit" : "32bit"; });

TEST(PixelFormat, TextAndPacking) {
  const bf::TPixelFormatInfo f16 = bf::PixelFormatInfo(TPixelFormat::B5G6R5);
  const bf::TPixelFormatInfo f32 = bf::PixelFormatInfo(TPixelFormat::B8G8R8X8);
  EXPECT_EQ(bf::PixelFormatText(f16), "B5G6R5");
  EXPECT_EQ(bf::PixelFormatText(f32), "B8G8R8");
  EXPECT_EQ(f16.RShift, 11);
  EXPECT_EQ(f16.GShift, 5);
  EXPECT_EQ(f16.GWidth, 6);
  EXPECT_EQ(f16.Pack(0xFF, 0x00, 0x00), 0x001Fu);  // blue, green, red
  EXPECT_EQ(f16.Pack(0x00, 0xFF, 0x00), 0x07E0u);
  EXPECT_EQ(f16.Pack(0x00, 0x00, 0xFF), 0xF800u);
  // The low bits of each channel are dropped: blue 0x87 >> 3 is 16, green 0x43 >> 2 is 16 and red
  // 0x21 >> 3 is 4, which pack to 0x2210.
  EXPECT_EQ(f16.Pack(0x87, 0x43, 0x21), (0x21u >> 3 << 11) | (0x43u >> 2 << 5) | (0x87u >> 3));
  EXPECT_EQ(f32.Pack(0x87, 0x43, 0x21), 0x214387u);
}

TEST_P(SurfEngineTest, SurfaceListKeepsOrderAndFirstNameWins) {
  Bind(false);
  EXPECT_EQ(Engine.PixelFormatText(), GetParam() == TPixelFormat::B5G6R5 ? "B5G6R5" : "B8G8R8");
  ASSERT_TRUE(Engine.CreateEmptySurface("A", 10, 20));
  ASSERT_TRUE(Engine.CreateEmptySurface("B", 3, 4));
  // A repeated name is accepted and makes a second surface; lookups by name keep finding the
  // earlier one, 10 by 20.
  ASSERT_TRUE(Engine.CreateEmptySurface("A", 5, 5));
  EXPECT_EQ(Engine.SurfaceIndex("A"), 0);
  EXPECT_EQ(Engine.SurfaceIndex("a"), -1);  // names compare exactly
  EXPECT_EQ(Engine.GetSurfaceSize("A"), (bf::TSurfaceSize{10, 20}));
  EXPECT_EQ(Engine.GetSurfaceSize("none"), (bf::TSurfaceSize{0, 0}));
  const bf::TSurface& a = *Engine.FindSurface("A");
  // A width of -1 marks a surface without an alpha map, and its view then carries a null alpha
  // pointer.
  EXPECT_EQ(a.AlphaWidth, -1);
  EXPECT_TRUE(a.FileName.empty());
  EXPECT_GE(a.Pitch, 10 * platform::BytesPerPixel(GetParam()));
  EXPECT_EQ(a.View().Alpha, nullptr);

  Engine.CreateAlphaMap("B", 7);
  const bf::TSurface& b = *Engine.FindSurface("B");
  EXPECT_EQ(b.AlphaWidth, 3);
  // One byte for each pixel without row padding: 3 * 4 = 12.
  EXPECT_EQ(b.Alpha, std::vector<uint8_t>(12, 7));
  Engine.CreateAlphaMap("B", 9);  // an existing map stays
  EXPECT_EQ(Engine.FindSurface("B")->Alpha[0], 7);
  EXPECT_EQ(Engine.FindSurface("B")->View().Alpha, Engine.FindSurface("B")->Alpha.data());

  // Deleting by name removes one surface only, the first match. The 5 by 5 surface of the same
  // name then becomes the one found, and B moves to the front of the list.
  Engine.DeleteSurface("A");
  Engine.DeleteSurface("none");
  ASSERT_EQ(Engine.Surfaces().size(), 2u);
  EXPECT_EQ(Engine.Surfaces()[0].Name, "B");
  EXPECT_EQ(Engine.GetSurfaceSize("A"), (bf::TSurfaceSize{5, 5}));
}

// An id names one surface for its whole life: other surfaces coming and going leave it (and the
// record it finds) alone, and once its own surface is deleted it finds and draws nothing, even
// after its slot holds a new surface.
TEST_P(SurfEngineTest, SurfaceIdsOutliveListChangesAndDetectFreedSurfaces) {
  Bind(false);
  ASSERT_TRUE(Engine.CreateEmptySurface("A", 4, 4));
  ASSERT_TRUE(Engine.CreateEmptySurface("B", 4, 4));
  ASSERT_TRUE(Engine.CreateEmptySurface("dst", 4, 4));
  const bf::TSurfaceId a = Engine.SurfaceId("A"), b = Engine.SurfaceId("B"), dst = Engine.SurfaceId("dst");
  ASSERT_TRUE(a.Valid() && b.Valid() && dst.Valid());
  EXPECT_FALSE(Engine.SurfaceId("none").Valid());
  // Kept to compare addresses later: the record must stay where it is while other surfaces are
  // deleted and added.
  const bf::TSurface* recordB = Engine.FindSurface(b);
  FillWithPositions(*Engine.FindSurface(a));
  // With dst all zero and every pixel of A nonzero, any draw through the stale id would show.
  Engine.FillSurface("dst", 0);

  Engine.DeleteSurface("A");
  // The first new surface takes the slot A left, and the other nineteen make the list grow well
  // past its first size, which would expose records that move.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Engine.CreateEmptySurface(std::to_string(i) + "N", 4, 4));
  EXPECT_EQ(Engine.FindSurface(a), nullptr);
  EXPECT_FALSE(Engine.SurfaceId("A").Valid());
  EXPECT_EQ(Engine.FindSurface(b), recordB);  // the same record, never moved
  EXPECT_EQ(Engine.FindSurface("B"), recordB);
  EXPECT_EQ(Engine.SurfaceId("0N").Index, a.Index);  // A's slot taken again ...
  EXPECT_NE(Engine.SurfaceId("0N"), a);              // ... under a new generation
  EXPECT_EQ(Engine.GetSurfaceSize(a), (bf::TSurfaceSize{0, 0}));

  Engine.DrawSurface(a, dst, 0, 0);
  Engine.DrawWithAlphaChannel(a, dst, 0, 0, 255);
  Engine.DrawWithAlphaChannelInReal(a, dst, 0.5, 0.5, 255);
  // A default id was never given to a surface, so it must draw nothing, just like a stale one.
  Engine.DrawSurface(bf::TSurfaceId{}, dst, 0, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(PixelAt(*Engine.FindSurface(dst), x, y), 0u) << x << "," << y;

  // Drawing by id lands exactly what drawing by name does.
  FillWithPositions(*Engine.FindSurface("0N"));
  // Right and bottom are exclusive, so a 2 by 2 block lands on (1, 1) to (2, 2) and (3, 3) stays
  // zero.
  Engine.DrawSurface(Engine.SurfaceId("0N"), dst, 1, 1, TRect{0, 0, 2, 2});
  EXPECT_EQ(PixelAt(*Engine.FindSurface(dst), 1, 1), Position(0, 0, GetParam()));
  EXPECT_EQ(PixelAt(*Engine.FindSurface(dst), 2, 2), Position(1, 1, GetParam()));
  EXPECT_EQ(PixelAt(*Engine.FindSurface(dst), 3, 3), 0u);
}

// A surface known by name follows the surface of that name when it is made anew.
TEST_P(SurfEngineTest, NamedSurfaceFindsTheSurfaceMadeAnew) {
  Bind(false);
  // The name may be given before its surface exists; the id is simply invalid until then.
  bf::TNamedSurface scene("SceneBack");
  EXPECT_FALSE(scene.Id(Engine).Valid());
  ASSERT_TRUE(Engine.CreateEmptySurface("SceneBack", 8, 8));
  const bf::TSurfaceId first = scene.Id(Engine);
  EXPECT_EQ(first, Engine.SurfaceId("SceneBack"));
  Engine.DeleteSurface("SceneBack");
  // Made in between so that it can take the freed slot. The new SceneBack may then sit at another
  // index, and its id has to be looked up by name again.
  ASSERT_TRUE(Engine.CreateEmptySurface("Other", 2, 2));
  ASSERT_TRUE(Engine.CreateEmptySurface("SceneBack", 16, 8));
  EXPECT_NE(scene.Id(Engine), first);
  EXPECT_EQ(Engine.GetSurfaceSize(scene.Id(Engine)), (bf::TSurfaceSize{16, 8}));
}

TEST_P(SurfEngineTest, CreateSurfaceRefusesSizesItCannotHold) {
  const int side = TSurfEngine::MaxSurfaceSide;
  // Covers zero and negative sides, one side just over the limit, and both sides at the limit,
  // where each is allowed alone but the two together are too large.
  const std::vector<std::pair<int, int>> sizes{{0, 5}, {5, 0}, {-1, 5}, {INT_MAX, 1}, {1, side + 1}, {side, side}};
  // Without a display the engine has to report failure too, which is why this loop runs before
  // Bind.
  for (auto [w, h] : sizes) EXPECT_FALSE(Engine.CreateSurface(w, h).Success) << "unbound " << w << "x" << h;
  Bind(false);
  for (auto [w, h] : sizes) EXPECT_FALSE(Engine.CreateEmptySurface("x", w, h)) << w << "x" << h;
  EXPECT_TRUE(Engine.Surfaces().empty());
  // The bad sizes are turned down before the display is asked for a surface.
  EXPECT_EQ(Display->SurfacesCreated, 0);
}

// Opaque copies with coordinates anywhere: what lands is exactly the part of the picture that
// overlaps the destination, and no byte outside the destination is touched (the sanitizer
// watches the memory around it).
TEST_P(SurfEngineTest, DrawSurfaceCutsToTheDestination) {
  Bind(false);
  ASSERT_TRUE(Engine.CreateEmptySurface("src", 8, 6));
  ASSERT_TRUE(Engine.CreateEmptySurface("dst", 10, 7));
  FillWithPositions(*Engine.FindSurface("src"));
  struct TCase {
    int X, Y;
    std::optional<TRect> Rect;
  };
  // The source is 8 by 6 and dst 10 by 7. At (7, 5) only a 3 by 2 corner lands. The extreme
  // coordinates would overflow 32-bit sums, and the rectangle {6, 5, 2, 1} is inverted, so it
  // holds no pixels.
  const std::vector<TCase> cases{
      {0, 0, std::nullopt},        {3, 2, std::nullopt},          {-3, -2, std::nullopt},     {7, 5, std::nullopt},
      {-100, 0, std::nullopt},     {INT_MIN, INT_MIN, std::nullopt}, {INT_MAX, INT_MAX, std::nullopt}, {9, 6, std::nullopt},
      {1, 1, TRect{2, 1, 5, 4}},   {-1, -1, TRect{2, 1, 5, 4}},  {0, 0, TRect{-5, -5, 100, 100}}, {2, 2, TRect{6, 5, 2, 1}},
      {0, 0, TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}, {-2, 0, TRect{INT_MAX - 1, 0, INT_MAX, 3}}};
  const int bpp = platform::BytesPerPixel(GetParam());
  for (const TCase& c : cases) {
    bf::TSurface& dst = *Engine.FindSurface("dst");
    // Wipes what the case before drew, since all cases share one destination.
    for (int y = 0; y < dst.Height; ++y) std::memset(dst.Bits + y * dst.Pitch, 0, dst.Width * bpp);
    Engine.DrawSurface("src", "dst", c.X, c.Y, c.Rect);

    // The expected copy: the clamped rectangle, its origin moved past a negative x or y.
    TRect r = c.Rect.value_or(TRect{0, 0, 8, 6});
    // Clamping leaves an inverted rectangle inverted, so the inside test below fails for every
    // pixel and the expected picture is all zero.
    r = {std::clamp(r.Left, 0, 8), std::clamp(r.Top, 0, 6), std::clamp(r.Right, 0, 8), std::clamp(r.Bottom, 0, 6)};
    // 64 bits are needed because subtracting INT_MIN from a small coordinate doesn't fit an int.
    const int64_t ox = c.X, oy = c.Y;
    for (int y = 0; y < dst.Height; ++y)
      for (int x = 0; x < dst.Width; ++x) {
        // Maps a destination pixel back to its source pixel. For {-1, -1, TRect{2, 1, 5, 4}},
        // pixel (0, 0) gives sx = 2 + 0 + 1 = 3 and sy = 1 + 0 + 1 = 2, so it must hold 4 + 192 =
        // 196.
        const int64_t sx = r.Left + x - ox, sy = r.Top + y - oy;
        const bool inside = sx >= r.Left && sx < r.Right && sy >= r.Top && sy < r.Bottom;
        const uint32_t want = inside ? Position(static_cast<int>(sx), static_cast<int>(sy), GetParam()) : 0;
        ASSERT_EQ(PixelAt(dst, x, y), want) << "case x=" << c.X << " y=" << c.Y << " at " << x << "," << y;
      }
  }
  // Unknown names on either side must be harmless; the calls only have to return.
  Engine.DrawSurface("none", "dst", 0, 0);
  Engine.DrawSurface("src", "none", 0, 0);
}

TEST_P(SurfEngineTest, FullScreenCopiesRectanglesToTheBackBuffer) {
  Bind(true);
  ASSERT_TRUE(Engine.CreateEmptySurface(bf::FrameSurfaceName, 800, 600));
  FillWithPositions(*Engine.FindSurface(bf::FrameSurfaceName));
  // The first three fit the 800 by 600 screen, the next three cross its left, right and bottom
  // edges, and the last is inverted.
  TRects rects{{10, 20, 30, 25}, {0, 0, 1, 1}, {790, 590, 800, 600}, {-1, 0, 5, 5}, {795, 0, 801, 5}, {0, 598, 4, 601}, {50, 50, 40, 60}};
  const TRects given = rects;
  Engine.CopyRedrawRects(rects);
  EXPECT_EQ(rects, given);  // full screen: the list is presented as it is
  const platform::TDisplaySurface& back = *Display->Back;
  auto copied = [&](int x, int y) { return PixelAt(back, x, y) == Position(x, y, GetParam()); };
  EXPECT_TRUE(copied(10, 20) && copied(29, 24) && copied(0, 0) && copied(799, 599) && copied(790, 590));
  EXPECT_EQ(PixelAt(back, 30, 20), 0u);
  EXPECT_EQ(PixelAt(back, 10, 25), 0u);
  // Rectangles reaching past the screen copy nothing at all, not even their inside part.
  EXPECT_EQ(PixelAt(back, 2, 2), 0u);
  EXPECT_EQ(PixelAt(back, 796, 2), 0u);
  EXPECT_EQ(PixelAt(back, 1, 599), 0u);
  // In full screen the copy goes to the back buffer only; the primary surface stays as it was.
  EXPECT_EQ(PixelAt(*Display->Primary, 10, 20), 0u);
  // The locks must be released by the time the copy returns, on the source as well as the target.
  EXPECT_FALSE(back.Locked());
  EXPECT_FALSE(Engine.FindSurface(bf::FrameSurfaceName)->Surface->Locked());
}

TEST_P(SurfEngineTest, WindowedCopiesOnlyTheVisiblePart) {
  Bind(false);
  ASSERT_TRUE(Engine.CreateEmptySurface(bf::FrameSurfaceName, 800, 600));
  FillWithPositions(*Engine.FindSurface(bf::FrameSurfaceName));

  TRects rects{{0, 0, 100, 100}, {700, 500, 800, 600}};
  // Call CheckClipper after each change of Visible and before the copy, as done throughout this
  // test, so that the copy works with the current region.
  Engine.CheckClipper();
  Engine.CopyRedrawRects(rects);
  EXPECT_EQ(rects, (TRects{{0, 0, 100, 100}, {700, 500, 800, 600}}));  // fully visible: unchanged

  Display->Visible = {50, 40, 750, 560};
  Engine.CheckClipper();
  rects = {{0, 0, 100, 100}, {700, 500, 800, 600}, {200, 200, 210, 210}, {0, 0, 10, 10}};
  Engine.CopyRedrawRects(rects);
  // The list itself is changed in place: the first two rectangles are cut to the visible region
  // {50, 40, 750, 560}, the third lies inside it, and {0, 0, 10, 10} lies wholly outside and is
  // removed.
  EXPECT_EQ(rects, (TRects{{50, 40, 100, 100}, {700, 500, 750, 560}, {200, 200, 210, 210}}));
  EXPECT_EQ(PixelAt(*Display->Primary, 30, 30), Position(30, 30, GetParam()));  // from the first pass
  EXPECT_EQ(PixelAt(*Display->Primary, 705, 505), Position(705, 505, GetParam()));
  EXPECT_EQ(PixelAt(*Display->Primary, 205, 205), Position(205, 205, GetParam()));

  Display->Visible = {};  // hidden behind other windows: nothing to copy
  Engine.CheckClipper();
  rects = {{300, 300, 310, 310}};
  Engine.CopyRedrawRects(rects);
  EXPECT_TRUE(rects.empty());
  // No earlier pass covered this point, so zero shows that nothing was copied now.
  EXPECT_EQ(PixelAt(*Display->Primary, 305, 305), 0u);
}

TEST_P(SurfEngineTest, PresentingWithoutAFrameDoesNothing) {
  Bind(true);
  TRects rects{{0, 0, 10, 10}};
  // No frame surface exists yet, so this call has to return without copying.
  Engine.CopyRedrawRects(rects);
  ASSERT_TRUE(Engine.CreateEmptySurface(bf::FrameSurfaceName, 100, 100));  // smaller than the screen
  FillWithPositions(*Engine.FindSurface(bf::FrameSurfaceName));
  // The first rectangle fits the screen but not the 100 by 100 frame, and is skipped whole, so (5,
  // 5) stays zero. The second ends exactly at the frame's edge and is copied.
  rects = {{0, 0, 200, 200}, {90, 90, 100, 100}};
  Engine.CopyRedrawRects(rects);
  EXPECT_EQ(PixelAt(*Display->Back, 95, 95), Position(95, 95, GetParam()));
  EXPECT_EQ(PixelAt(*Display->Back, 5, 5), 0u);
}

TEST_P(SurfEngineTest, SurfaceCacheFilesRoundTrip) {
  Bind(false);
  bftest::TTempDir dir;
  const std::string path = dir.File("cat." + Engine.PixelFormatText());
  ASSERT_TRUE(Engine.CreateEmptySurface("cat", 13, 5));  // rows shorter than the pitch
  Engine.CreateAlphaMap("cat", 0);
  bf::TSurface& cat = *Engine.FindSurface("cat");
  FillWithPositions(cat);
  // 65 distinct values, so alpha bytes stored in the wrong order would show.
  for (size_t i = 0; i < cat.Alpha.size(); ++i) cat.Alpha[i] = static_cast<uint8_t>(i);
  ASSERT_TRUE(Engine.SaveSurfaceToFile("cat", path));
  const int bpp = platform::BytesPerPixel(GetParam());
  // The file is just the alpha map and the pixels, with no header and no pitch padding: 65 + 130 =
  // 195 bytes at 16 bits, 65 + 260 = 325 at 32 bits.
  EXPECT_EQ(bftest::ReadFile(path).size(), static_cast<size_t>(13 * 5 + 13 * 5 * bpp));

  ASSERT_TRUE(Engine.CreateEmptySurface("copy", 13, 5));
  Engine.CreateAlphaMap("copy", 0);
  // Loading fills a surface that already exists, so size and alpha map have to be set up
  // beforehand.
  ASSERT_TRUE(Engine.LoadSurfaceFromFile("copy", path));
  const bf::TSurface& copy = *Engine.FindSurface("copy");
  EXPECT_EQ(copy.Alpha, Engine.FindSurface("cat")->Alpha);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(PixelAt(copy, x, y), Position(x, y, GetParam()));

  // Refused: no alpha map, another size, a missing or cut file, an unknown surface.
  ASSERT_TRUE(Engine.CreateEmptySurface("plain", 13, 5));
  ASSERT_TRUE(Engine.CreateEmptySurface("other", 12, 5));
  Engine.CreateAlphaMap("other", 3);
  EXPECT_FALSE(Engine.SaveSurfaceToFile("plain", dir.File("plain")));
  EXPECT_FALSE(Engine.LoadSurfaceFromFile("plain", path));
  // A 12 by 5 surface would need 60 + 120 = 180 bytes at 16 bits, not the 195 in the file.
  EXPECT_FALSE(Engine.LoadSurfaceFromFile("other", path));
  // A refused load leaves the old alpha map in place.
  EXPECT_EQ(Engine.FindSurface("other")->Alpha[0], 3);
  EXPECT_FALSE(Engine.LoadSurfaceFromFile("copy", dir.File("missing")));
  // 70 bytes hold the complete alpha map of 65 and only five bytes of pixels, so the cut falls
  // inside the first pixel row.
  bftest::WriteFile(dir.File("cut"), bftest::ReadFile(path).substr(0, 70));
  EXPECT_FALSE(Engine.LoadSurfaceFromFile("copy", dir.File("cut")));
  EXPECT_FALSE(Engine.SaveSurfaceToFile("none", dir.File("none")));
  EXPECT_FALSE(Engine.SaveSurfaceToFile("cat", dir.File("no/such/dir/file")));
}

}  // namespace
