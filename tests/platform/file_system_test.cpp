// Safe replacement of files, directory chains and the game's two directories.
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/directories.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FileSystem, ReplaceFileKeepsABackupAndLeavesNoTemporaryFile) {
  bftest::TTempDir dir;
  const std::string path = dir.File("save.dat");
  std::string error;
  ASSERT_TRUE(platform::ReplaceFile(path, std::string("one"), true, error));
  EXPECT_FALSE(platform::FileExists(path + ".bak"));  // nothing to back up the first time
  ASSERT_TRUE(platform::ReplaceFile(path, std::string("two"), true, error));
  EXPECT_EQ(bftest::ReadFile(path), "two");
  EXPECT_EQ(bftest::ReadFile(path + ".bak"), "one");
  EXPECT_EQ(platform::ListFiles(dir.Path()), (std::vector<std::string>{"save.dat", "save.dat.bak"}));
}

TEST(FileSystem, FailedReplaceLeavesTheOldFileWhole) {
  bftest::TTempDir dir;
  const std::string sub = dir.File("ro");
  ASSERT_TRUE(platform::CreateDirectories(sub));
  const std::string path = sub + "/options.cfg";
  std::string error;
  ASSERT_TRUE(platform::ReplaceFile(path, std::string("old"), false, error));
  chmod(sub.c_str(), 0500);  // no new files can be made beside it
  const bool replaced = platform::ReplaceFile(path, std::string("new"), false, error);
  chmod(sub.c_str(), 0700);
  if (geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  EXPECT_FALSE(replaced);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(bftest::ReadFile(path), "old");
}

TEST(FileSystem, CreateDirectoriesMakesEveryLevel) {
  bftest::TTempDir dir;
  EXPECT_TRUE(platform::CreateDirectories(dir.File("a/b/c")));
  EXPECT_TRUE(platform::DirectoryExists(dir.File("a/b/c")));
  EXPECT_TRUE(platform::CreateDirectories(dir.File("a/b/c")));  // already there
}

TEST(FileSystem, UserDirectoryIsTheDataDirectoryWhenWritable) {
  bftest::TTempDir dir;
  const auto plain = platform::ResolveDirectories(dir.Path(), "", "");
  EXPECT_EQ(plain.DataDir, dir.Path() + "/");
  EXPECT_EQ(plain.UserDir, dir.Path() + "/");
  const auto given = platform::ResolveDirectories("/nowhere", dir.File("data"), dir.File("user"));
  EXPECT_EQ(given.DataDir, dir.File("data") + "/");
  EXPECT_EQ(given.UserDir, dir.File("user") + "/");
  EXPECT_TRUE(platform::DirectoryExists(dir.File("user")));
  // a file in both places is read from the user directory first
  platform::CreateDirectories(dir.File("data"));
  bftest::WriteFile(dir.File("data/Demo.dat"), "shipped");
  EXPECT_EQ(platform::FindReadableFile(given, "Demo.dat"), dir.File("data") + "/Demo.dat");
  bftest::WriteFile(dir.File("user/Demo.dat"), "recorded");
  EXPECT_EQ(platform::FindReadableFile(given, "Demo.dat"), dir.File("user") + "/Demo.dat");
}

}  // namespace

namespace {

// Sets an environment variable for one scope and puts the old value back.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value) : Name(name) {
    const char* old = std::getenv(name);
    if (old) Old = old;
    Had = old != nullptr;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~TScopedEnv() {
    if (Had) setenv(Name, Old.c_str(), 1); else unsetenv(Name);
  }

 private:
  const char* Name;
  std::string Old;
  bool Had = false;
};

// Every folder of these cases is writable, as every folder is for root: only where the archive
// lies tells a portable copy from an installed one.
TEST(FileSystem, AnInstalledCopyReadsItsShareFolderAndWritesOnlyUnderXdg) {
  bftest::TTempDir dir;
  const TScopedEnv xdg("XDG_DATA_HOME", dir.File("xdg").c_str());
  const TScopedEnv xdgConfig("XDG_CONFIG_HOME", dir.File("config").c_str());
  const std::string bin = dir.File("usr/bin"), share = dir.File("usr/share/brackenfold");
  platform::CreateDirectories(bin);
  platform::CreateDirectories(share);
  bftest::WriteFile(share + "/game.zxc", "archive");
  const std::string xdgUser = dir.File("xdg/brackenfold") + "/";

  const auto installed = platform::ResolveDirectories(bin, "", "", "../share/brackenfold");
  EXPECT_EQ(installed.DataDir, share + "/");
  EXPECT_EQ(installed.UserDir, xdgUser);
  EXPECT_TRUE(platform::DirectoryExists(xdgUser));
  // Its settings go to the XDG config folder, beside the per-user store.
  const std::string xdgSettings = dir.File("config/Nimblewick/Brackenfold") + "/";
  EXPECT_EQ(installed.ConfigDir, xdgSettings);
  EXPECT_TRUE(platform::DirectoryExists(xdgSettings));
  // Options an older copy left among the saves are read until the settings folder has its own.
  EXPECT_EQ(platform::SettingsFileToRead(installed, "options.cfg"), xdgSettings + "options.cfg");
  bftest::WriteFile(xdgUser + "options.cfg", "older");
  EXPECT_EQ(platform::SettingsFileToRead(installed, "options.cfg"), xdgUser + "options.cfg");
  bftest::WriteFile(xdgSettings + "options.cfg", "newer");
  EXPECT_EQ(platform::SettingsFileToRead(installed, "options.cfg"), xdgSettings + "options.cfg");
  EXPECT_EQ(platform::ResolveDirectories(bin, "", "", share).DataDir, share + "/");  // an absolute folder as it is

  // A data folder given on the command line is read, never written.
  const auto given = platform::ResolveDirectories(bin, share, "", "../share/brackenfold");
  EXPECT_EQ(given.DataDir, share + "/");
  EXPECT_EQ(given.UserDir, xdgUser);
  const auto mine = platform::ResolveDirectories(bin, "", dir.File("mine"), "../share/brackenfold");
  EXPECT_EQ(mine.UserDir, dir.File("mine") + "/");
  EXPECT_EQ(mine.ConfigDir, mine.UserDir);  // a user folder given keeps the settings too

  // The archive beside the executable makes it a portable copy, whatever was compiled in.
  bftest::WriteFile(bin + "/game.zxc", "archive");
  const auto portable = platform::ResolveDirectories(bin, "", "", "../share/brackenfold");
  EXPECT_EQ(portable.DataDir, bin + "/");
  EXPECT_EQ(portable.UserDir, bin + "/");
  EXPECT_EQ(portable.ConfigDir, bin + "/");
}

TEST(FileSystem, UserDirectoryFallsBackToHomeWhenXdgDataHomeIsUnsetOrRelative) {
  bftest::TTempDir dir;
  const TScopedEnv home("HOME", dir.Path().c_str());
  const TScopedEnv xdgConfig("XDG_CONFIG_HOME", nullptr);
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    const TScopedEnv xdg("XDG_DATA_HOME", value);
    EXPECT_EQ(platform::ResolveDirectories(dir.File("bin"), "", "", "../share/brackenfold").UserDir,
              dir.File(".local/share/brackenfold") + "/")
        << (value ? value : "unset");
  }
}

}  // namespace

namespace {

TEST(FileSystem, LeftoversOfCutReplacementsAreRemovedAndNothingElse) {
  bftest::TTempDir dir;
  for (const char* name : {"save.dat", "save.dat.bak", "save.dat.tmpA1b2C3", "save.dat.tmpXYZ", "other.dat.tmpA1b2C3",
                           "save.dat.tmpA1b2C3x"})
    bftest::WriteFile(dir.File(name), "x");
  EXPECT_EQ(platform::RemoveReplaceLeftovers(dir.File("save.dat")), 1);
  EXPECT_EQ(platform::ListFiles(dir.Path()), (std::vector<std::string>{"other.dat.tmpA1b2C3", "save.dat", "save.dat.bak",
                                                                        "save.dat.tmpA1b2C3x", "save.dat.tmpXYZ"}));
}

}  // namespace
