// helpers.cpp: shared text and array helpers.
#include "base/helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace bf {

// Scans small texts and integer arrays without keeping state between calls, so the functions can
// be called in any order. The text readers take views and return new strings; a missing word, mark
// or attribute comes back as an empty one. Number reading trims first, and both integer forms
// share ParseInt, which reports failure as an empty optional and leaves the caller to choose
// between zero and an exception. Character tests and case changes compare plain ASCII values, so
// bytes of other letters pass through untouched.
bool PointInRect(TPoint p, const TRect& r) {
  return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

int WordCount(std::string_view text) {
  int count = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Reached after trailing blanks; without this check "a b " would count a third word.
    if (i >= text.size()) break;
    ++count;
    while (i < text.size() && !IsBlank(text[i])) ++i;
  }
  return count;
}

std::string WordAt(std::string_view text, int index) {
  int count = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) break;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    // Counting starts at 1, so an index of 0 or below matches nothing and the scan runs to the
    // end.
    if (++count == index) return std::string(text.substr(start, i - start));
  }
  return {};
}

bool Contains(const TIntegers& a, int32_t value) { return IndexOf(a, value) >= 0; }

int IndexOf(const TIntegers& a, int32_t value) {
  const auto it = std::find(a.begin(), a.end(), value);
  return it == a.end() ? -1 : static_cast<int>(it - a.begin());
}

void Append(TIntegers& a, int32_t value) { a.push_back(value); }

void DeleteAt(TIntegers& a, int index) {
  // The index is checked first because erasing at or past the end is undefined.
  if (index >= 0 && index < static_cast<int>(a.size())) a.erase(a.begin() + index);
}

int32_t MinValue(const TIntegers& a) {
  return a.empty() ? 0 : *std::min_element(a.begin(), a.end());
}

void ThrowNulArray() { throw std::runtime_error("Generating integer from nul array!"); }

std::string TextBetween(std::string_view text, std::string_view startMark, std::string_view endMark) {
  const size_t start = text.find(startMark);
  if (start == std::string_view::npos) return {};
  const size_t from = start + startMark.size();
  // The search begins behind the start mark, so both marks may be the same: with '|' twice,
  // "a|b|c" gives "b".
  const size_t end = text.find(endMark, from);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(from, end - from));
}

std::string AttributeValue(std::string_view line, std::string_view name) {
  size_t pos = 0;
  while ((pos = line.find(name, pos)) != std::string_view::npos) {
    // The name counts only at the start of the line or after a blank, so a search for "Source"
    // passes over "DataSource". The '=' test below turns away longer names such as "SourceRect".
    const bool startsWord = pos == 0 || IsBlank(line[pos - 1]);
    size_t i = pos + name.size();
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (startsWord && i < line.size() && line[i] == '=') {
      ++i;
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (i < line.size() && line[i] == '"') {
        const size_t end = line.find('"', i + 1);
        // Without a closing quote the value runs to the end of the line.
        return std::string(line.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
      }
      size_t end = i;
      while (end < line.size() && !IsBlank(line[end])) ++end;
      return std::string(line.substr(i, end - i));
    }
    pos += name.size();
  }
  return {};
}

// A whole decimal 32-bit integer with blanks around it and an optional '+'; nothing otherwise.
std::optional<int32_t> ParseInt(std::string_view text) {
  const std::string t = Trim(text);
  std::string_view v = t;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // from_chars takes a '-' but no '+', hence the strip above. It stops at the first character that
  // does not fit, so "12abc" is refused by comparing `end` with the end of the text; a value
  // beyond 32 bits is refused through `ec`.
  if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return value;
}

int32_t StrToIntOrZero(std::string_view text) { return ParseInt(text).value_or(0); }

double StrToFloatOrZero(std::string_view text) {
  const std::string t = Trim(text);
  std::string_view v = t;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan" successfully; the isfinite test turns them into 0.
  if (ec != std::errc() || end != v.data() + v.size() || v.empty() || !std::isfinite(value)) return 0;
  return value;
}

int32_t StrToIntStrict(std::string_view text) {
  const auto value = ParseInt(text);
  if (!value) throw std::runtime_error("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

std::string BoolToStr(bool value) { return value ? "true" : "false"; }

std::string FormatGeneral(double value, int digits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", digits - 1, value);
  // buf is d.dddE+xx: read the exponent after rounding to `digits` places.
  const char* e = std::strchr(buf, 'E');
  // Rounding can carry into a new digit: 9.996 with 3 digits prints as 1.00E+01, so the exponent
  // is 1 and not 0.
  const int exponent = std::atoi(e + 1);
  // Fixed notation covers exponents from -5 to digits - 1. With 3 digits, 999 stays "999" while
  // 1000 becomes "1E+03".
  if (exponent >= digits || exponent < -5) {
    std::string mantissa(buf, static_cast<size_t>(e - buf));
    if (mantissa.find('.') != std::string::npos) {
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    char expText[16];
    std::snprintf(expText, sizeof expText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + expText;
  }
  // Places that keep `digits` significant digits: 50.5 with 4 digits has exponent 1, so 4 - 1 - 1
  // = 2 places give "50.50", cut to "50.5" below.
  const int decimals = std::max(0, digits - 1 - exponent);
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string text = buf;
  // Only zeros after a point may go; "100" has no point and must keep its zeros.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  // Without copies: property and handler lookups compare names this way many times a frame.
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string Trim(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t b = 0, e = text.size();
  while (b < e && isSpace(text[b])) ++b;
  while (e > b && isSpace(text[e - 1])) --e;
  // For a text of blanks only, the first loop brings b up to e and the result is empty.
  return std::string(text.substr(b, e - b));
}


}  // namespace bf
