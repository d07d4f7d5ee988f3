// Link files: the URL= line and the kinds of address that may be opened.
#include "platform/shell_open.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(ShellOpen, ReadsTheUrlLine) {
  bftest::TTempDir dir;
  bftest::WriteFile(dir.File("a.url"), "[InternetShortcut]\r\nurl=https://example.org/game\r\n");
  EXPECT_EQ(platform::ReadUrlFile(dir.File("a.url")), "https://example.org/game");
  EXPECT_EQ(platform::ReadUrlFile(dir.File("missing.url")), "");
}

TEST(ShellOpen, OnlyWebAndMailAddressesAreOpened) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {{"http://a.b", true},      {"HTTPS://a.b/c?d", true}, {"mailto:x@y.z", true},
               {"file:///etc/passwd", false}, {"javascript:x", false}, {"http://", false},
               {"-e http://a", false},    {"http://a\nb", false},    {"", false}};
  for (const auto& c : cases) EXPECT_EQ(platform::IsOpenableUrl(c.url), c.openable) << c.url;
  bftest::TTempDir dir;
  bftest::WriteFile(dir.File("bad.url"), "URL=file:///etc/passwd\r\n");
  std::string error;
  EXPECT_FALSE(platform::OpenUrlFile(dir.File("bad.url"), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
