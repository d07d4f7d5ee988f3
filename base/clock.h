// clock.h: the platform tick count, unsigned 32-bit milliseconds, with a clock tests can set.
#pragma once

#include <cstdint>

namespace bf {

// Milliseconds since an arbitrary start, wrapping at 2^32 like the platform's tick count.
uint32_t TickCount();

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
