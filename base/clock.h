// clock.h: the tick. The platform's tick is unsigned 32-bit milliseconds since the program's
// start; the main loop turns it into a 64-bit count that goes on across the 32-bit wrap, and tests
// set it with a manual clock. The tick belongs to the main thread (base/main_thread.h).
#pragma once

#include <cstdint>

namespace bf {

// Milliseconds since the program's start, wrapping at 2^32 (after 49.7 days) like the platform's
// tick count. Compare two of them only through their difference, or through TTickCounter.
uint32_t TickCount();

// Milliseconds since the machine's start, cut to 32 bits, or the manual clock's value while one
// is installed: a value that differs from run to run (and that tests set) for seeding the random
// source. Never a time to compare.
uint32_t MachineTickCount();

// A moment of the game's clock: milliseconds on a count that never wraps. Deadlines are TTicks,
// so the rules compare them plainly.
using TTick = int64_t;

// Extends the 32-bit tick: each reading adds the 32-bit difference to the last one, taken as
// signed, so the count runs on across the wrap and a tick that went back holds it still instead
// of throwing it 49 days ahead. It must be read more often than every 24 days; the main loop
// reads it every pass.
class TTickCounter {
 public:
  // The count starts at the tick itself, so the first reading equals the platform's tick.
  explicit TTickCounter(uint32_t start = 0) : Last(start), Count(start) {}
  TTick Advance(uint32_t tick) {
    const auto step = static_cast<int32_t>(tick - Last);
    Last = tick;
    if (step > 0) Count += step;
    return Count;
  }
  TTick Now() const { return Count; }

 private:
  uint32_t Last;
  TTick Count;
};

// Sleeps the calling thread; used only for pacing the presentation.
void SleepMilliseconds(uint32_t ms);

// While a manual clock is installed, TickCount returns its value. Tests own the clock.
class TManualClock {
 public:
  explicit TManualClock(uint32_t start = 0);
  ~TManualClock();
  TManualClock(const TManualClock&) = delete;
  TManualClock& operator=(const TManualClock&) = delete;
  void Set(uint32_t now) { Now = now; }
  void Advance(uint32_t ms) { Now += ms; }
  uint32_t Value() const { return Now; }

 private:
  uint32_t Now;
  TManualClock* Previous;
};

}  // namespace bf
