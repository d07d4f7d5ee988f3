// clock.cpp: monotonic tick count, or the test's manual clock while one is installed.
#include "base/clock.h"

#include <time.h>

namespace bf {

namespace {
TManualClock* ActiveClock = nullptr;
}

uint32_t TickCount() {
  if (ActiveClock) return ActiveClock->Value();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

void SleepMilliseconds(uint32_t ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

TManualClock::TManualClock(uint32_t start) : Now(start), Previous(ActiveClock) { ActiveClock = this; }
TManualClock::~TManualClock() { ActiveClock = Previous; }

}  // namespace bf
