// random_source.h: the one source of random numbers of the game; tests seed it.
#pragma once

#include <cstdint>
#include <random>

namespace bf {

class TRandomSource {
 public:
  explicit TRandomSource(uint64_t seed = 1) : Engine(seed) {}
  void Seed(uint64_t seed) { Engine.seed(seed); }
  // A value in [0, n); 0 when n <= 0.
  int64_t Below(int64_t n);
  // A value in [0, 1).
  double Unit();

 private:
  std::mt19937_64 Engine;
};

}  // namespace bf
