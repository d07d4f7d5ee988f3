// Log line format and the engine exception's own log entry.
#include "base/log.h"

#include <gtest/gtest.h>

#include "base/zel_exception.h"
#include "base/clock.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks the log's line prefix of minutes, seconds and milliseconds since the start tick, the
// files that entries append to, and the messages that guards leave as an exception passes through
// them. 65004 ms is 1 x 60000 + 5 x 1000 + 4, hence {1:5:4}; minutes do not roll over into hours.
TEST(Log, LinePrefix) {
  EXPECT_EQ(bf::LogLinePrefix(65004), "{1:5:4} ");
  EXPECT_EQ(bf::LogLinePrefix(3047), "{0:3:47} ");
  EXPECT_EQ(bf::LogLinePrefix(0), "{0:0:0} ");
  EXPECT_EQ(bf::LogLinePrefix(125 * 60000), "{125:0:0} ");
}

TEST(Log, EntriesAppendWithCrLfAndElapsedTime) {
  bftest::TTempDir dir;
  bf::TManualClock clock(1000);
  bf::SetLogDirectory(dir.Path());
  bf::SetLogStartTick(1000);
  bf::WriteLog("first");
  clock.Advance(65004);
  bf::WriteLog("second");
  bf::WriteLog("other", "Other.log");
  bf::SetLogDirectory("");
  EXPECT_EQ(bftest::ReadFile(dir.File("Brackenfold.log")), "{0:0:0} first\r\n{1:5:4} second\r\n");
  EXPECT_EQ(bftest::ReadFile(dir.File("Other.log")), "{1:5:4} other\r\n");
}

TEST(Log, ExceptionsLogThemselvesAndGuardsChain) {
  bf::TLogCapture log;
  try {
    bf::GuardOperation("Exception error in TZelGameEngine.Outer!", [] {
      bf::GuardOperation("Exception error in TZelGameEngine.Inner!", [] { throw std::runtime_error("low level"); });
    });
  } catch (const bf::ZelException& e) {
    EXPECT_STREQ(e.what(), "Exception error in TZelGameEngine.Outer!");
  }
  // Each guard logs its own text as the exception passes outwards, so the order runs from inside
  // to outside, and the outer text is the one that reaches the catch.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"low level", "Exception error in TZelGameEngine.Inner!",
                                                   "Exception error in TZelGameEngine.Outer!"}));
}

}  // namespace
