// fuzz_check.h: FUZZ_CHECK, a property of a fuzz target that must hold for every input.
#pragma once

#include <cstdio>
#include <cstdlib>

// Aborts, so that libFuzzer stores the input, when `condition` does not hold.
#define FUZZ_CHECK(condition)                                                         \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (false)
