// The language value: three characters, lower-cased on reading, written only when long enough.
#include "app/language_store.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(LanguageStore, ReadsTheFirstThreeCharactersLowerCased) {
  bftest::TTempDir dir;
  platform::TUserStore store(dir.Path());
  std::string language = "eng";
  bf::LoadReg(store, language);  // nothing stored: unchanged
  EXPECT_EQ(language, "eng");
  std::string error;
  ASSERT_TRUE(store.WriteValue(bf::ProductKey, "LangStr", "DEUTSCH", error));
  bf::LoadReg(store, language);
  EXPECT_EQ(language, "deu");
}

TEST(LanguageStore, WritesOnlyCodesOfThreeCharacters) {
  bftest::TTempDir dir;
  platform::TUserStore store(dir.Path());
  bf::SaveLanguageToReg(store, "fr");
  EXPECT_FALSE(store.ReadValue(bf::ProductKey, "LangStr"));
  bf::SaveLanguageToReg(store, "rus");
  EXPECT_EQ(store.ReadValue(bf::ProductKey, "LangStr"), "rus");
}

}  // namespace
