// clock.cpp: the tick since the program's start, or the test's manual clock while one is installed.
#include "base/clock.h"

#include <time.h>

#include "base/main_thread.h"

namespace bf {

namespace {
TManualClock* ActiveClock = nullptr;

uint64_t MonotonicMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// Counting from the program's start rather than the machine's puts the 32-bit wrap 49.7 days of
// running away instead of 49.7 days of uptime.
const uint64_t ProgramStart = MonotonicMilliseconds();
}  // namespace

uint32_t TickCount() {
  CheckMainThread("the tick");
  if (ActiveClock) return ActiveClock->Value();
  return static_cast<uint32_t>(MonotonicMilliseconds() - ProgramStart);
}

uint32_t MachineTickCount() {
  CheckMainThread("the tick");
  if (ActiveClock) return ActiveClock->Value();
  return static_cast<uint32_t>(MonotonicMilliseconds());
}

void SleepMilliseconds(uint32_t ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

TManualClock::TManualClock(uint32_t start) : Now(start), Previous(ActiveClock) { ActiveClock = this; }
TManualClock::~TManualClock() { ActiveClock = Previous; }

}  // namespace bf
