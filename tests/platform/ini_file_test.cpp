// INI files: case-insensitive lookups, defaults, and writes that keep every other line.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(IniFile, ReadsIgnoringCaseWithDefaults) {
  bftest::TTempDir dir;
  bftest::WriteFile(dir.File("a.ini"), "; comment\r\n[Options]\r\nBitsPerPixel = 16\r\nName=Ann Lee\r\nBad=12x\n[other]\nBitsPerPixel=8\n");
  const platform::TIniFile ini(dir.File("a.ini"));
  EXPECT_EQ(ini.ReadInteger("options", "bitsperpixel", 32), 16);
  EXPECT_EQ(ini.ReadString("OPTIONS", "name", ""), "Ann Lee");
  EXPECT_EQ(ini.ReadInteger("Options", "Bad", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Options", "Missing", 5), 5);
  EXPECT_EQ(ini.ReadInteger("Other", "BitsPerPixel", 0), 8);
  EXPECT_EQ(ini.ReadInteger("Nowhere", "BitsPerPixel", 3), 3);
  EXPECT_TRUE(ini.SectionExists("OTHER"));
  EXPECT_FALSE(ini.SectionExists("Nowhere"));
}

TEST(IniFile, WritesOneKeyAndKeepsTheRest) {
  bftest::TTempDir dir;
  const std::string path = dir.File("a.ini");
  bftest::WriteFile(path, "; keep me\r\n[Options]\r\nDebugMode=1\r\nBitsPerPixel=16\r\n\r\n[Extra]\r\nx=1\r\n");
  platform::TIniFile ini(path);
  ini.WriteInteger("options", "BitsPerPixel", 32);  // existing key, spelling of the file kept
  ini.WriteString("Options", "PlayerName", "Bo");   // new key at the end of its section
  ini.WriteString("Version", "Build", "106");       // new section at the end
  std::string error;
  ASSERT_TRUE(ini.Save(error)) << error;
  EXPECT_EQ(bftest::ReadFile(path),
            "; keep me\r\n[Options]\r\nDebugMode=1\r\nBitsPerPixel=32\r\nPlayerName=Bo\r\n\r\n[Extra]\r\nx=1\r\n\r\n"
            "[Version]\r\nBuild=106\r\n");
  // the previous version is kept beside it
  EXPECT_EQ(bftest::ReadFile(path + ".bak"), "; keep me\r\n[Options]\r\nDebugMode=1\r\nBitsPerPixel=16\r\n\r\n[Extra]\r\nx=1\r\n");
}

TEST(IniFile, MissingFileIsEmpty) {
  bftest::TTempDir dir;
  const platform::TIniFile ini(dir.File("none.ini"));
  EXPECT_EQ(ini.ReadString("a", "b", "dflt"), "dflt");
  EXPECT_EQ(ini.Text(), "");
}

}  // namespace
