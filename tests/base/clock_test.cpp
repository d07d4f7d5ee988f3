// The game's clock over the 32-bit platform tick.
#include "base/clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds TTickCounter rows of 32-bit ticks and compares the wider counts it returns: a step from
// 0xFFFFFFFF to 0 adds 1, and a step back holds the count.
TEST(TickCounter, RunsOnAcrossTheWrapAndHoldsWhenTheTickGoesBack) {
  const struct {
    const char* what;
    uint32_t start;
    std::vector<uint32_t> ticks;
    std::vector<bf::TTick> counts;
  } cases[] = {
      {"plain", 1000, {1000, 1010, 2010}, {1000, 1010, 2010}},
      {"across the wrap", 0xFFFFFF00u, {0xFFFFFFFFu, 0x00000000u, 0x00000100u},
       {0xFFFFFFFFll, 0x100000000ll, 0x100000100ll}},
      {"back, then on", 5000, {6000, 5500, 5600}, {6000, 6000, 6100}},
      {"a step of just under half the range", 0, {0x7FFFFFFFu}, {0x7FFFFFFFll}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bf::TTickCounter counter(c.start);
    EXPECT_EQ(counter.Now(), bf::TTick{c.start});
    std::vector<bf::TTick> counts;
    // After 6000 the tick 5500 holds the count but becomes the new base, so 5600 adds 100 and
    // gives 6100.
    for (uint32_t tick : c.ticks) counts.push_back(counter.Advance(tick));
    EXPECT_EQ(counts, c.counts);
  }
}

}  // namespace
