// helpers.h: small value types and text/array helpers shared by every subsystem.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "base/text_lines.h"

namespace bf {



// Point in rectangle with all four edges inclusive.
bool PointInRect(TPoint p, const TRect& r);

// Words of a text separated by blanks or tabs. WordAt is 1-based; out of range gives "".
int WordCount(std::string_view text);
std::string WordAt(std::string_view text, int index);

// Integer-array operations.
bool Contains(const TIntegers& a, int32_t value);
int IndexOf(const TIntegers& a, int32_t value);  // -1 when absent
void Append(TIntegers& a, int32_t value);
void DeleteAt(TIntegers& a, int index);           // out of range: nothing happens
int32_t MinValue(const TIntegers& a);             // empty array: 0

// Weighted random index: r is drawn below the sum of the weights, and the first index whose
// running sum reaches r + 1 is returned. Weights must not be negative. An empty array raises
// "Generating integer from nul array!"; an all-zero array gives index 0.
// `randomBelow(n)` returns a value in [0, n).
template <typename RandomBelow>
int WeightedRandomIndex(const TIntegers& weights, RandomBelow&& randomBelow);
[[noreturn]] void ThrowNulArray();

// The text between the first `startMark` and the next `endMark` after it; "" when either is
// missing.
std::string TextBetween(std::string_view text, std::string_view startMark, std::string_view endMark);

// The value of attribute `name` inside a line such as `Source="a b" Dest=c`: a double-quoted value
// without its quotes, or an unquoted value up to the next blank. "" when the name is absent.
std::string AttributeValue(std::string_view line, std::string_view name);

// Lenient conversions: text that is no number gives 0. Floating point always uses the point as
// the decimal separator, whatever the locale.
int32_t StrToIntOrZero(std::string_view text);
double StrToFloatOrZero(std::string_view text);
// A whole decimal 32-bit integer, blanks around it and a leading '+' allowed; anything else
// raises "'text' is not a valid integer value".
int32_t StrToIntStrict(std::string_view text);
std::string BoolToStr(bool value);  // "true" or "false"

// A number in the general format with `digits` significant digits: fixed notation without
// trailing zeros while the exponent allows, scientific otherwise ("60", "50.5", "0.333", "1.23E+15").
std::string FormatGeneral(double value, int digits);

std::string LowerCase(std::string_view text);  // ASCII letters only
std::string UpperCase(std::string_view text);  // ASCII letters only
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
std::string Trim(std::string_view text);        // blanks, tabs, CR and LF at both ends

}  // namespace bf

#include "base/helpers_inline.h"
