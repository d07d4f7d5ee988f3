// The drawn pictures have the sizes the game's geometry needs, and real alpha where it matters.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/temp_dir.h"
#include "tools/forge/art.h"
#include "tools/forge/art_icon.h"
#include "tools/forge/piece_catalog.h"

namespace {

TEST(Art, PicturesHaveTheSizesTheScreenGeometryNeeds) {
  struct TCase {
    const char* Name;
    std::function<bf::TPicture()> Draw;
    int Width, Height;
  };
  const TCase cases[] = {
      {"CubicPlate0", [] { return forge::DrawPlate(); }, 54, 52},
      {"CubicOreol", [] { return forge::DrawPlateGlow(); }, 70, 68},
      {"ShadowOreol", [] { return forge::DrawShadow(); }, 78, 74},
      {"HelpShadowLine1", [] { return forge::DrawGuideLight(); }, 54, 46},
      {"CubicColor7", [] { return forge::DrawBlock(7); }, 54, 71},
      {"3", [] { return forge::DrawPiece(forge::BorderSetOf("3")); }, 54, 50},
      {"Q01", [] { return forge::DrawBigPiece(forge::ComplexTypes().front()); }, 108, 96},
      {"FishStar", [] { return forge::DrawStarPiece(); }, 54, 50},
      {"FishBomb", [] { return forge::DrawBomb(); }, 50, 40},
      {"BonusSignSun", [] { return forge::DrawBonusSign(1); }, 54, 46},
      {"Stack", [] { return forge::DrawStack(); }, 340, 416},
      {"DropSection", [] { return forge::DrawDropSection(); }, 124, 100},
      {"GamePlay_Top", [] { return forge::DrawFrameBar(800, 30, true); }, 800, 30},
      {"GamePlay_Left", [] { return forge::DrawFrameSide(true); }, 5, 565},
      {"GProgress", [] { return forge::DrawProgressBack(); }, 11, 37},
      {"GProgressRed", [] { return forge::DrawProgressSegment(true); }, 11, 6},
  };
  for (const TCase& c : cases) {
    const bf::TPicture p = c.Draw();
    EXPECT_EQ(p.Width, c.Width) << c.Name;
    EXPECT_EQ(p.Height, c.Height) << c.Name;
    EXPECT_TRUE(p.HasAlpha) << c.Name;
  }
}

TEST(Art, APieceIsOpaqueInsideItsRhombusAndClearOutside) {
  // "3.png" is the stack's hit mask: a click inside the piece must meet alpha above 0.
  const bf::TPicture p = forge::DrawPiece(forge::BorderSetOf("3"));
  for (auto [x, y] : {std::pair{27, 23}, {10, 23}, {44, 23}, {27, 6}, {27, 40}, {27, 48}}) EXPECT_EQ(p.AlphaAt(x, y), 255) << x << "," << y;
  for (auto [x, y] : {std::pair{0, 0}, {53, 0}, {0, 49}, {53, 49}}) EXPECT_EQ(p.AlphaAt(x, y), 0) << x << "," << y;
}

// The desktop scales the nearest size it finds: each file must hold that size, with the plate
// opaque at the centre and the corners clear so it sits on any panel.
TEST(Art, IconsAreWrittenAtEveryThemeSizeAndAsVectors) {
  bftest::TTempDir dir;
  forge::WriteIcons(dir.Path());
  for (int size : forge::IconSizes()) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::string bytes = bftest::ReadFile(dir.File("hicolor/" + name + "/apps/brackenfold.png"));
    ASSERT_FALSE(bytes.empty()) << name;
    const bf::TPicture p = bf::DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(p.Width, size) << name;
    EXPECT_EQ(p.Height, size) << name;
    ASSERT_TRUE(p.HasAlpha) << name;
    EXPECT_EQ(p.AlphaAt(size / 2, size / 2), 255) << name;
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) EXPECT_EQ(p.AlphaAt(x, y), 0) << name;
  }
  EXPECT_NE(bftest::ReadFile(dir.File("hicolor/scalable/apps/brackenfold.svg")).find("<svg"), std::string::npos);
}

}  // namespace
