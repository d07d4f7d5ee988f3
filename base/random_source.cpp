// random_source.cpp
#include "base/random_source.h"

namespace bf {

// Draws whole numbers and fractions from one engine, so Below and Unit advance the same sequence.
int64_t TRandomSource::Below(int64_t n) {
  if (n <= 0) return 0;
  return static_cast<int64_t>(Engine() % static_cast<uint64_t>(n));
}

// The shift leaves 53 bits, which a double holds exactly, so the result cannot round up to 1.
double TRandomSource::Unit() { return static_cast<double>(Engine() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace bf
