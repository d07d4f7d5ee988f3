// pixel_dispatch.cpp: chooses the row kernels once, by what the processor reports.
#include "graphics/pixel_kernels.h"

namespace bf {
namespace {

#ifdef BF_PIXEL_SIMD
// Keeps one process-wide pair of level and kernel table. The first use fills it with the best
// level KernelsOf accepts, trying AVX2, then SSE2, then the reference table. UsePixelKernelLevel
// later replaces the pair by plain assignment, so no other thread may be reading it at that
// moment.
bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
#else
bool HasAvx2() { return false; }
#endif

const TPixelKernels* KernelsOf(TPixelKernelLevel level) {
  switch (level) {
    case TPixelKernelLevel::Reference: return &ReferenceKernels();
    case TPixelKernelLevel::Sse2: return Sse2Kernels();
    case TPixelKernelLevel::Avx2: return HasAvx2() ? Avx2Kernels() : nullptr;
  }
  return nullptr;
}

struct TActive {
  TPixelKernelLevel Level;
  // Never null: both writers store a table only after testing it, which ActiveKernels relies on
  // when it dereferences.
  const TPixelKernels* Kernels;
};

TActive& Active() {
  static TActive active = [] {
    for (TPixelKernelLevel level : {TPixelKernelLevel::Avx2, TPixelKernelLevel::Sse2}) {
      if (const TPixelKernels* k = KernelsOf(level)) return TActive{level, k};
    }
    return TActive{TPixelKernelLevel::Reference, &ReferenceKernels()};
  }();
  return active;
}

}  // namespace

#ifndef BF_PIXEL_SIMD
// Without the vector kernels these null results make KernelsOf refuse both levels, leaving the
// reference table.
const TPixelKernels* Sse2Kernels() { return nullptr; }
const TPixelKernels* Avx2Kernels() { return nullptr; }
#endif

const TPixelKernels& ActiveKernels() { return *Active().Kernels; }

TPixelKernelLevel ActivePixelKernelLevel() { return Active().Level; }

bool UsePixelKernelLevel(TPixelKernelLevel level) {
  const TPixelKernels* k = KernelsOf(level);
  // A refused level leaves the active pair unchanged.
  if (!k) return false;
  Active() = {level, k};
  return true;
}

const char* PixelKernelLevelName(TPixelKernelLevel level) {
  switch (level) {
    case TPixelKernelLevel::Reference: return "reference";
    case TPixelKernelLevel::Sse2: return "sse2";
    case TPixelKernelLevel::Avx2: return "avx2";
  }
  return "unknown";
}

}  // namespace bf
