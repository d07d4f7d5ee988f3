// The builder's output: the same bytes on every run, the packed member forms of the shipped
// archive, and loose text files with CR LF line ends only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics/picture_codec.h"
#include "storage/file_folder.h"
#include "tests/support/temp_dir.h"
#include "tools/forge/forge_build.h"

namespace {

int RunForge(const std::string& bin, const std::string& work) {
  const std::string command = std::string("'") + BF_FORGE_PATH + "' '" + BF_CONTENT_DIR + "' '" + bin + "' '" + work +
                              "' --ui-font '" + BF_FONT_UI + "' --display-font '" + BF_FONT_DISPLAY + "'";
  return std::system(command.c_str());
}

TEST(ForgeOutput, TwoBuildsGiveTheSameBytesInThePackedForm) {
  bftest::TTempDir dir;
  ASSERT_EQ(RunForge(dir.File("a"), dir.File("wa")), 0);
  ASSERT_EQ(RunForge(dir.File("b"), dir.File("wb")), 0);
  for (const char* file : {"/game.zxc", "/GameParams.xml", "/Nimblewick.url"}) {
    const std::string a = bftest::ReadFile(dir.File("a") + file);
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_TRUE(a == bftest::ReadFile(dir.File("b") + file)) << file << " differs between two builds";
  }

  // Shipped members come packed: pictures as colour and alpha pairs, scripts as "._aim".
  auto shipped = bf::TFileFolder::OpenFolder(dir.File("a") + "/game.zxc");
  EXPECT_TRUE(shipped->OpenError.empty());
  for (const char* name : {"CubicPlate0._JPG", "CubicPlate0._PNG", "13._JPG", "13_1._aim", "Back01.jpg", "Romb_Frags.dat",
                           "L01_01.xml", "Scene2.xml", "surfaces.dat", "PathPoints.xml", "ComplexFishkaTypes.xml",
                           "ZelUnicode.xml", "Artistik.xml", "ArtistikDigits.xml",
                           "Brackenfold.li", "Btn._JPG", "loading._PNG", "Title.jpg", "HintWindowLeft._aim",
                           "cat_scared1._JPG", "cat_scared1._PNG", "map.jpg", "CatMind._PNG"})
    EXPECT_GE(shipped->FileIndex(name), 0) << name;
  EXPECT_LT(shipped->FileIndex("CubicPlate0.PNG"), 0);
  EXPECT_FALSE(bftest::ReadFile(dir.File("wa") + "/fonts.txt").empty());

  // Font sheets ship whole and reach the game's archive with every alpha value they were drawn
  // with: the packed form's JPEG colours and grey alpha would blur the glyphs.
  auto unpacked = bf::TFileFolder::OpenFolder(dir.File("wa") + "/game-unpacked.zxc");
  auto derived = bf::TFileFolder::OpenFolder(dir.File("wa") + "/game-derived.zxc");
  for (const char* name : {"ZelUnicode.png", "Artistik.png", "ArtistikDigits.png"}) {
    SCOPED_TRACE(name);
    const int made = unpacked->FileIndex(name), shippedIndex = shipped->FileIndex(name), derivedIndex = derived->FileIndex(name);
    ASSERT_TRUE(made >= 0 && shippedIndex >= 0 && derivedIndex >= 0);
    EXPECT_EQ(shipped->Entry(shippedIndex).Name(), name) << "shipped under its own lower-case name";
    const std::vector<uint8_t> drawn = unpacked->ReadMember(made).Vector();
    EXPECT_EQ(shipped->ReadMember(shippedIndex).Vector(), drawn);
    EXPECT_EQ(derived->ReadMember(derivedIndex).Vector(), drawn);
    EXPECT_TRUE(bf::DecodePng(drawn).HasAlpha);
  }
  for (const bf::TDirEntry& e : shipped->Directory()) EXPECT_LE(e.Name().size(), 32u);

  const std::string params = bftest::ReadFile(dir.File("a") + "/GameParams.xml");
  EXPECT_NE(params.find("<FishkaShiftYUp>4</FishkaShiftYUp>\r\n"), std::string::npos);
}

TEST(ForgeOutput, PlainTextFilesGetCrLfAndRefuseControlBytes) {
  EXPECT_EQ(forge::WithCrLf("a\nb\r\n\tc\n", "f"), "a\r\nb\r\n\tc\r\n");
  EXPECT_EQ(forge::WithCrLf("", "f"), "");
  EXPECT_THROW(forge::WithCrLf("a\rb", "f"), std::runtime_error);
  EXPECT_THROW(forge::WithCrLf(std::string("a\0b", 3), "f"), std::runtime_error);
}

}  // namespace
