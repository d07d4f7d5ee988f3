// fx_effect_fuzz.cpp: any bytes as an effect file. A file that reads is copied, the original is
// freed, and the copy is started and advanced across short and long steps.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fx/particle_effect.h"
#include "fx/piecewise_func.h"

namespace {

// A rough count of the work one update costs, so that a small file asking for the largest
// systems on the longest paths does not turn one input into minutes.
int64_t UpdateCost(bf::TZelParticleEffect& effect) {
  int64_t pieces = 1;
  effect.Funcs.ForEach([&](bf::TZelMorphFunc& f) {
    if (const auto* path = dynamic_cast<const bf::TZelPiecewiseFunc*>(&f))
      pieces += static_cast<int64_t>(path->Pieces.size());
    return true;
  });
  return static_cast<int64_t>(effect.ParticleCount() + 1) * pieces * 32;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bf::TRandomSource random(1);
  std::unique_ptr<bf::TZelParticleEffect> original;
  try {
    original = bf::ReadEffect(text, "efFuzz.xml", &random);
  } catch (const std::runtime_error&) {
    return 0;
  }
  std::unique_ptr<bf::TZelParticleEffect> copy = original->Clone();
  original.reset();
  try {
    copy->StartAt(1000);
    copy->Init();
    for (uint32_t step : {0u, 16u, 100u, 1000u, 5000u, 2147483648u}) {
      if (UpdateCost(*copy) > 50'000'000) break;
      copy->UpdateEffect(1000 + step);
      FUZZ_CHECK(copy->ParticleCount() <= bf::MaxEffectParticles);
    }
  } catch (const std::runtime_error&) {
    // A node index a child binding writes may not exist: the update reports it.
  }
  return 0;
}
