// pixel_math.h: the rounding and clamping rules of the picture operations.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bf {

// To the nearest integer, halves to even (the default rounding mode). Values far outside any
// pixel range are cut first, so the conversion is always defined.
inline int64_t RoundEven(double value) {
  return static_cast<int64_t>(std::nearbyint(std::clamp(value, -1e15, 1e15)));
}

// Toward zero, cut like RoundEven.
inline int64_t Trunc(double value) { return static_cast<int64_t>(std::clamp(value, -1e15, 1e15)); }

inline uint8_t ClampByte(int64_t value) { return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255)); }

// Division rounding toward minus infinity, for a positive divisor.
inline int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t q = value / divisor;
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

}  // namespace bf
