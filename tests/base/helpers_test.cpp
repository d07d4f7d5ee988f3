// Shared helpers: words, arrays, weighted choice, lenient numbers, the general number format.
#include "base/helpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

namespace {

// Pins down the shared helpers one group at a time by calling them on literal input, with the
// weight on the edges. Lenient number parsing gives 0 for text it cannot take whole, look-ups that
// find nothing give an empty string or -1, and strict parsing and a choice from an empty array
// throw runtime_error.
TEST(Helpers, PointInRectIncludesAllEdges) {
  const bf::TRect r{10, 20, 30, 40};
  EXPECT_TRUE(bf::PointInRect({10, 20}, r));
  EXPECT_TRUE(bf::PointInRect({30, 40}, r));
  EXPECT_FALSE(bf::PointInRect({31, 40}, r));
  EXPECT_FALSE(bf::PointInRect({10, 19}, r));
}

TEST(Helpers, Words) {
  EXPECT_EQ(bf::WordCount(""), 0);
  EXPECT_EQ(bf::WordCount(" \t a  b\tc "), 3);
  EXPECT_EQ(bf::WordAt(" \t a  b\tc ", 1), "a");
  EXPECT_EQ(bf::WordAt(" \t a  b\tc ", 3), "c");
  EXPECT_EQ(bf::WordAt("a b", 3), "");
  EXPECT_EQ(bf::WordAt("a b", 0), "");
}

TEST(Helpers, IntegerArrays) {
  bf::TIntegers a{5, 3, 9};
  EXPECT_TRUE(bf::Contains(a, 3));
  EXPECT_EQ(bf::IndexOf(a, 9), 2);
  EXPECT_EQ(bf::IndexOf(a, 4), -1);
  EXPECT_EQ(bf::MinValue(a), 3);
  // An index past the end changes nothing, so {5, 3, 9} loses just its first item and then gains
  // the 1 at the end.
  bf::DeleteAt(a, 7);
  bf::DeleteAt(a, 0);
  bf::Append(a, 1);
  EXPECT_EQ(a, (bf::TIntegers{3, 9, 1}));
}

TEST(Helpers, WeightedRandomIndexTakesFirstRunningSumReachingRPlusOne) {
  const bf::TIntegers weights{2, 0, 3};
  const struct {
    int64_t r;
    int index;
  } cases[] = {{0, 0}, {1, 0}, {2, 2}, {4, 2}};
  for (const auto& c : cases) {
    int64_t asked = -1;
    // The generator is asked with the sum, 5, and the running sums are 2, 2, 5. r = 1 looks for 2
    // and stops at index 0; r = 2 looks for 3 and stops at index 2, so the weight of 0 is passed
    // over.
    const int got = bf::WeightedRandomIndex(weights, [&](int64_t n) {
      asked = n;
      return c.r;
    });
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(got, c.index) << "r=" << c.r;
  }
  // With a sum of 0 no running sum reaches 1, and the answer falls back to index 0.
  EXPECT_EQ(bf::WeightedRandomIndex(bf::TIntegers{0, 0}, [](int64_t) -> int64_t { return 0; }), 0);
  try {
    bf::WeightedRandomIndex(bf::TIntegers{}, [](int64_t) -> int64_t { return 0; });
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Generating integer from nul array!");
  }
}

TEST(Helpers, TextBetweenAndAttributeValue) {
  EXPECT_EQ(bf::TextBetween("a[bc]d", "[", "]"), "bc");
  EXPECT_EQ(bf::TextBetween("a[bc", "[", "]"), "");
  EXPECT_EQ(bf::AttributeValue("Source=\"a b\" Dest=c", "Source"), "a b");
  EXPECT_EQ(bf::AttributeValue("Source=\"a b\" Dest=c", "Dest"), "c");
  EXPECT_EQ(bf::AttributeValue("XDest=c", "Dest"), "");
}

TEST(Helpers, LenientNumbersUseThePointWhateverTheLocale) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // where it exists, a comma locale must change nothing
  EXPECT_EQ(bf::StrToIntOrZero(" 42 "), 42);
  EXPECT_EQ(bf::StrToIntOrZero("-7"), -7);
  EXPECT_EQ(bf::StrToIntOrZero("4x"), 0);
  EXPECT_EQ(bf::StrToIntOrZero(""), 0);
  EXPECT_EQ(bf::StrToIntOrZero("99999999999"), 0);
  EXPECT_DOUBLE_EQ(bf::StrToFloatOrZero("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(bf::StrToFloatOrZero("2,5"), 0);
  EXPECT_DOUBLE_EQ(bf::StrToFloatOrZero("-1e3"), -1000);
  EXPECT_EQ(bf::BoolToStr(true), "true");
  EXPECT_EQ(bf::BoolToStr(false), "false");
  // The locale belongs to the whole process, so it is set to "C" for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

TEST(Helpers, GeneralFormat) {
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {{60, 3, "60"},          {50.5, 3, "50.5"},        {1.0 / 3, 3, "0.333"}, {123.456, 3, "123"},
               {1234.5, 3, "1.23E+03"}, {0.0001234, 3, "0.000123"}, {0, 3, "0"},          {99.96, 3, "100"},
               {12.5, 4, "12.5"},      {-2.25, 3, "-2.25"}};
  // The digits are significant ones: 1234.5 needs four before the point, more than 3, so it turns
  // to an exponent, while 99.96 rounds up to 100 and still fits.
  for (const auto& c : cases) EXPECT_EQ(bf::FormatGeneral(c.value, c.digits), c.text) << c.value;
}

}  // namespace

namespace {

TEST(Helpers, StrictIntegersAndLines) {
  EXPECT_EQ(bf::StrToIntStrict(" +12 "), 12);
  EXPECT_EQ(bf::StrToIntStrict("-3"), -3);
  for (const char* bad : {"", "1.5", "9x", "99999999999"}) {
    try {
      bf::StrToIntStrict(bad);
      FAIL() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
    }
  }
  EXPECT_EQ(bf::SplitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  // With the flag set, empty lines are dropped, so the blank one in the middle goes.
  EXPECT_EQ(bf::SplitLines("a\r\n\r\nb\r\n", true), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
