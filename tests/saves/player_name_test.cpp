// The cleaning of typed player names: markup characters, blanks, the length in characters.
#include "saves/player_name.h"

#include <gtest/gtest.h>

namespace {

struct TNameCase {
  const char* Typed;
  const char* Kept;
};

TEST(PlayerName, CleaningTable) {
  const TNameCase cases[] = {
      {"A\"B<C>", "ABC"},
      {"  ", ""},
      {"  Ann  ", "Ann"},
      {"a&b;c", "abc"},
      {"Tab\tName\r\n", "TabName"},
      {"Jürgen Größe", "Jürgen Größe"},
      {"Hélène Cœur", "Hélène Cœur"},
      // 17 Cyrillic letters (2 bytes each): 16 kept, never half a letter.
      {"Александрапетров", "Александрапетров"},
      {"Александрапетрова", "Александрапетров"},
      // Characters beyond U+FFFF count once.
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
      // A cut that ends in a blank loses it.
      {"Ann Marie Louise Smith", "Ann Marie Louise"},
      {"bad\xff" "byte", "bad\xEF\xBF\xBD" "byte"},
  };
  for (const TNameCase& c : cases) EXPECT_EQ(bf::CleanPlayerName(c.Typed), c.Kept) << c.Typed;
}

}  // namespace
