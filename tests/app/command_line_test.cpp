// Command-line options of the game.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, Options) {
  // The count of 7 includes the program name. --no-pacing takes no value, so the "7" behind it
  // must land in Arguments.
  const char* argv[] = {"brackenfold", "--data-dir", "d", "--user-dir", "u", "--no-pacing", "7"};
  const bf::TCommandLine line = bf::ParseCommandLine(7, argv);
  EXPECT_EQ(line.DataDir, "d");
  EXPECT_EQ(line.UserDir, "u");
  EXPECT_TRUE(line.NoPacing);
  EXPECT_EQ(line.Arguments, std::vector<std::string>{"7"});
  EXPECT_TRUE(line.Error.empty());
}

TEST(CommandLine, PlayStart) {
  struct TCase {
    const char* Value;
    int Scene, Level;
    bool Valid;
  };
  // A scene alone leaves the level at 0, and "2:4" gives scene 2, level 4. A bad value must leave
  // both at 0, even when its front part is a number: "3:1x" may not yield scene 3.
  for (const TCase& c : {TCase{"1", 1, 0, true}, TCase{"2:4", 2, 4, true}, TCase{"0", 0, 0, false},
                         TCase{"1:-1", 0, 0, false}, TCase{"1:", 0, 0, false}, TCase{"x", 0, 0, false},
                         TCase{"3:1x", 0, 0, false}}) {
    const char* argv[] = {"brackenfold", "--play", c.Value};
    const bf::TCommandLine line = bf::ParseCommandLine(3, argv);
    EXPECT_EQ(line.Error.empty(), c.Valid) << c.Value;
    EXPECT_EQ(line.PlayScene, c.Scene) << c.Value;
    EXPECT_EQ(line.PlayLevel, c.Level) << c.Value;
  }
  const char* missing[] = {"brackenfold", "--play"};
  EXPECT_FALSE(bf::ParseCommandLine(2, missing).Error.empty());
}

TEST(CommandLine, WindowAtStart) {
  struct TCase {
    std::vector<const char*> Args;
    const char* Window;
    int PlayScene;
    bool Valid;
  };
  // The two options work in either order. In the last row "--play" is not taken as the window's
  // name: Error is set, yet reading goes on and PlayScene becomes 1.
  const TCase cases[] = {
      {{"--window", "WTitle"}, "WTitle", 0, true},
      {{"--play", "2:1", "--window", "WGameMenu"}, "WGameMenu", 2, true},
      {{"--window", "WOptions", "--play", "1"}, "WOptions", 1, true},
      {{"--window"}, "", 0, false},
      {{"--window", ""}, "", 0, false},
      {{"--window", "--play", "1"}, "", 1, false},
  };
  for (const TCase& c : cases) {
    // No null pointer ends this array, so the parser has to stop at the count.
    std::vector<const char*> argv{"brackenfold"};
    argv.insert(argv.end(), c.Args.begin(), c.Args.end());
    const bf::TCommandLine line = bf::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.Window, c.Window) << c.Args.size();
    EXPECT_EQ(line.PlayScene, c.PlayScene) << c.Window;
    EXPECT_EQ(line.Error.empty(), c.Valid) << c.Window;
  }
}

TEST(CommandLine, Mistakes) {
  const char* missing[] = {"brackenfold", "--data-dir"};
  EXPECT_FALSE(bf::ParseCommandLine(2, missing).Error.empty());
  // Unlike the bare "7" in Options, a dashed word that names no option must set Error.
  const char* unknown[] = {"brackenfold", "--fast"};
  EXPECT_FALSE(bf::ParseCommandLine(2, unknown).Error.empty());
}

}  // namespace
