// Link files: the URL= line, the kinds of address that may be opened, and the one argument
// xdg-open is started with.
#include "platform/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// Checks the way from a link file to the started program: the address is read from its URL= line,
// tested against the kinds that may be opened, and passed to xdg-open. The key matches in any
// case, and a missing file reads as an empty address. The last test swaps PATH for the whole
// process, so it has to put it back.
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

// A stub xdg-open first on PATH writes its arguments, one a line, to a file.
TEST(ShellOpen, AnAddressIsTheOneArgumentOfXdgOpen) {
  bftest::TTempDir dir;
  const std::string out = dir.File("args.txt");
  // The stub appends, so an address split at its blank, or a second start, would show up as extra
  // lines.
  bftest::WriteFile(dir.File("xdg-open"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + out + "'; done\n");
  ASSERT_EQ(chmod(dir.File("xdg-open").c_str(), 0755), 0);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (dir.Path() + ":" + saved).c_str(), 1);
  std::string error;
  const bool opened = platform::OpenUrl("https://example.invalid/a b;$(x)", error);
  const bool refused = !platform::OpenUrl("file:///etc/passwd", error);
  // PATH is restored before the checks, so a failed one can't leave the stub's folder on it.
  setenv("PATH", saved.c_str(), 1);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(refused);
  // One line proves that no shell split or expanded the address and that the refused file address
  // never reached the stub.
  EXPECT_EQ(bftest::ReadFile(out), "https://example.invalid/a b;$(x)\n");
}

}  // namespace
