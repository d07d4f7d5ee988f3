// Options: defaults, unreadable values, and the write rule that keeps what is not written.
#include "app/options.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "tests/support/temp_dir.h"

namespace {

// Covers two different cases: a file that exists but holds nothing, and a path that was never
// created. Both must load without an error and give the same values.
TEST(Options, EmptyOrMissingFileGivesDefaults) {
  bftest::TTempDir dir;
  bftest::WriteFile(dir.File("empty.cfg"), "");
  for (const std::string& path : {dir.File("empty.cfg"), dir.File("missing.cfg")}) {
    const bf::TGameOptions o = bf::LoadOptions(path);
    EXPECT_EQ(o.ScreenWidth, 800);
    EXPECT_EQ(o.ScreenHeight, 600);
    EXPECT_EQ(o.BitsPerPixel, 32);
    EXPECT_EQ(o.WindowModeX, 0);
    EXPECT_EQ(o.WindowModeY, 0);
    EXPECT_EQ(o.SoundVolume, 100);
    EXPECT_EQ(o.MusicVolume, 100);
    EXPECT_EQ(o.FullScreenMode, 0);
    EXPECT_EQ(o.TurnOffHint, 0);
    EXPECT_EQ(o.PlayerName, "Player");
    EXPECT_EQ(o.AnimationImages, 0);
    EXPECT_FALSE(o.DebugEnabled());
  }
}

TEST(Options, UnreadableValuesGiveTheirDefault) {
  bftest::TTempDir dir;
  // "sixteen" is no number, so BitsPerPixel falls back to 32, while MusicVolume after it is still
  // read as 40: one bad value must not spoil its neighbours.
  bftest::WriteFile(dir.File("o.cfg"), "[Options]\r\nBitsPerPixel=sixteen\r\nMusicVolume=40\r\nDebugMode=317\r\n");
  const bf::TGameOptions o = bf::LoadOptions(dir.File("o.cfg"));
  EXPECT_EQ(o.BitsPerPixel, 32);
  EXPECT_EQ(o.MusicVolume, 40);
  EXPECT_TRUE(o.DebugEnabled());
}

TEST(Options, SavingWritesItsKeysAndKeepsTheOthers) {
  bftest::TTempDir dir;
  const std::string path = dir.File("o.cfg");
  // WindowModeX is 40 here and 99 in memory below, so the check after saving can tell a kept key
  // from a written one.
  bftest::WriteFile(path, "[Options]\r\nDebugMode=317\r\nWindowModeX=40\r\nAnimationImages=-1\r\nScreenWidth=1024\r\n");
  bf::TGameOptions o = bf::LoadOptions(path);
  o.BitsPerPixel = 16;
  o.PlayerName = "Mira";
  o.WindowModeX = 99;      // never written
  o.AnimationImages = -1;  // always written as 0
  std::string error;
  ASSERT_TRUE(bf::SaveOptions(path, o, error)) << error;
  // Reads the saved file directly instead of through LoadOptions, so a default filled in on
  // loading cannot hide a missing key.
  const platform::TIniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Options", "BitsPerPixel", 0), 16);
  EXPECT_EQ(ini.ReadString("Options", "PlayerName", ""), "Mira");
  EXPECT_EQ(ini.ReadInteger("Options", "WindowModeX", 0), 40);
  EXPECT_EQ(ini.ReadInteger("Options", "DebugMode", 0), 317);
  EXPECT_EQ(ini.ReadInteger("Options", "ScreenWidth", 0), 1024);
  // The fallback 5 differs from the expected 0, so a lost key would fail here.
  EXPECT_EQ(ini.ReadInteger("Options", "AnimationImages", 5), 0);
  // The starting file has no Version section, so this value must come from the save itself.
  EXPECT_EQ(ini.ReadString("Version", "Build", ""), "106");
}

}  // namespace
