// main_thread.cpp: the debug check of the main thread's own services.
#include "base/main_thread.h"

#ifndef NDEBUG
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace bf {

namespace {
std::atomic<std::thread::id> Owner{};
}

void CheckMainThread(const char* what) {
  const std::thread::id self = std::this_thread::get_id();
  std::thread::id owner{};
  if (Owner.compare_exchange_strong(owner, self) || owner == self) return;
  // Neither the log nor an exception may be used here: they are what was misused.
  std::fprintf(stderr, "%s used outside the main thread\n", what);
  std::abort();
}

}  // namespace bf
#endif
