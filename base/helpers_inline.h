// helpers_inline.h: template bodies of helpers.h.
#pragma once

namespace bf {

// Picks an index by walking a 64-bit running sum of the weights: with {2, 0, 3}, draws 0 and 1
// give index 0, draws 2 to 4 give index 2.
template <typename RandomBelow>
int WeightedRandomIndex(const TIntegers& weights, RandomBelow&& randomBelow) {
  if (weights.empty()) ThrowNulArray();
  int64_t sum = 0;
  for (int32_t w : weights) sum += w > 0 ? w : 0;
  if (sum <= 0) return 0;
  const int64_t r = static_cast<int64_t>(randomBelow(sum));
  int64_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i] > 0 ? weights[i] : 0;
    if (running >= r + 1) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

}  // namespace bf
