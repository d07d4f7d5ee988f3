// float_text.h: strict floating-point text and saturating conversions from floating point to
// integers, for readers whose numbers must be exact and whose input may be hostile.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/helpers.h"

namespace bf {

// A finite decimal number with blanks around it, the point as decimal separator whatever the
// locale, and an optional leading '+'; nothing for anything else (hex, inf, nan, "1e", "1,5").
// Header-only, so that a reader can use it without growing the foundation's own sources.
inline std::optional<double> ParseFloat(std::string_view text) {
  const std::string t = Trim(text);
  std::string_view v = t;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// ParseFloat or the error "'text' is not a valid floating point value".
inline double StrToFloatStrict(std::string_view text) {
  const auto value = ParseFloat(text);
  if (!value) throw std::runtime_error("'" + std::string(text) + "' is not a valid floating point value");
  return *value;
}

// To the nearest integer with halves to even, saturated to [lo, hi]; NaN gives 0 (or lo when 0
// lies outside). Every float-to-integer conversion of hostile numbers goes through these, since
// a plain cast of an out-of-range value is undefined.
inline int64_t RoundEvenSat(double value, int64_t lo = std::numeric_limits<int32_t>::min(),
                            int64_t hi = std::numeric_limits<int32_t>::max()) {
  if (std::isnan(value)) return lo > 0 ? lo : (hi < 0 ? hi : 0);
  if (value <= static_cast<double>(lo)) return lo;
  if (value >= static_cast<double>(hi)) return hi;
  return static_cast<int64_t>(std::nearbyint(value));
}

// Toward zero, saturated like RoundEvenSat.
inline int64_t TruncSat(double value, int64_t lo = std::numeric_limits<int32_t>::min(),
                        int64_t hi = std::numeric_limits<int32_t>::max()) {
  if (std::isnan(value)) return lo > 0 ? lo : (hi < 0 ? hi : 0);
  if (value <= static_cast<double>(lo)) return lo;
  if (value >= static_cast<double>(hi)) return hi;
  return static_cast<int64_t>(value);
}

}  // namespace bf
