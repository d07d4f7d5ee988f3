// Command-line options of the game.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, Options) {
  const char* argv[] = {"brackenfold", "--data-dir", "d", "--user-dir", "u", "--no-pacing", "7"};
  const bf::TCommandLine line = bf::ParseCommandLine(7, argv);
  EXPECT_EQ(line.DataDir, "d");
  EXPECT_EQ(line.UserDir, "u");
  EXPECT_TRUE(line.NoPacing);
  EXPECT_EQ(line.Arguments, std::vector<std::string>{"7"});
  EXPECT_TRUE(line.Error.empty());
}

TEST(CommandLine, Mistakes) {
  const char* missing[] = {"brackenfold", "--data-dir"};
  EXPECT_FALSE(bf::ParseCommandLine(2, missing).Error.empty());
  const char* unknown[] = {"brackenfold", "--fast"};
  EXPECT_FALSE(bf::ParseCommandLine(2, unknown).Error.empty());
}

}  // namespace
