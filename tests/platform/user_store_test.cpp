// The per-user store: values under keys, missing keys and values, the default location.
#include "platform/user_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {

// Checks that values written to the store are found again under their key and that its default
// place follows XDG_CONFIG_HOME. A missing value has to stay distinct from an empty one, so reads
// give an optional: "Empty" yields "" while "Other" yields nothing.
TEST(UserStore, WritesAndReadsValuesUnderKeys) {
  bftest::TTempDir dir;
  platform::TUserStore store(dir.File("nested/store"));
  EXPECT_FALSE(store.KeyExists("Software\\Nimblewick\\Brackenfold"));
  EXPECT_FALSE(store.ReadValue("Software\\Nimblewick\\Brackenfold", "LangStr"));
  std::string error;
  ASSERT_TRUE(store.WriteValue("Software\\Nimblewick\\Brackenfold", "LangStr", "DEU", error)) << error;
  ASSERT_TRUE(store.WriteValue("Software\\Nimblewick\\Brackenfold", "Empty", "", error)) << error;
  // The first store is still alive here, so a write has to be visible to others without waiting
  // for its destructor.
  const platform::TUserStore again(dir.File("nested/store"));
  EXPECT_TRUE(again.KeyExists("Software\\Nimblewick\\Brackenfold"));
  EXPECT_EQ(again.ReadValue("Software\\Nimblewick\\Brackenfold", "LangStr"), "DEU");
  EXPECT_EQ(again.ReadValue("Software\\Nimblewick\\Brackenfold", "Empty"), "");
  EXPECT_FALSE(again.ReadValue("Software\\Nimblewick\\Brackenfold", "Other"));
}

TEST(UserStore, DefaultDirectoryFollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(platform::TUserStore::DefaultDirectory(), "/cfg/Nimblewick/Brackenfold");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as XDG asks
  // rfind with position 0 gives 0 only when the path begins with "relative".
  EXPECT_NE(platform::TUserStore::DefaultDirectory().rfind("relative", 0), 0u);
  // An unset variable is unset again, not left as an empty string.
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
