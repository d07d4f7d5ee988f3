// fx_bench.cpp: the effects' hot paths: one system of live particles updated (with the heap
// allocations of each update counted), a flight cloned from its prototype with its script applied
// and started, and a path evaluated at random times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <random>

#include "fx/particle_effect.h"
#include "fx/piecewise_func.h"
#include "tests/fx/effect_fixture.h"

namespace {
size_t Allocations = 0;
// Out of line, so that the compiler does not pair an inlined free with the new expressions.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

// Every allocation of the program passes here, so a benchmark can count those of its loop.
void* operator new(size_t size) {
  ++Allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }

namespace {

void BM_UpdateEffect(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bf::TRandomSource random(1);
  auto effect = bf::ReadEffect(bftest::SwarmEffect(count), "efSwarm.xml", &random);
  effect->StartAt(10000);
  effect->Init();
  uint32_t now = 10000;
  effect->UpdateEffect(now);
  const size_t before = Allocations;
  for (auto _ : state) {
    now += 16;
    effect->UpdateEffect(now);
  }
  if (effect->ParticleCount() != count) state.SkipWithError("particles were lost");
  state.counters["allocations_per_update"] =
      benchmark::Counter(static_cast<double>(Allocations - before) / static_cast<double>(state.iterations()));
  state.counters["ns_per_particle"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateEffect)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_CloneAndStartFlight(benchmark::State& state) {
  auto prototype = bf::ReadEffect(bftest::FlightEffect(), "efMove.xml");
  uint32_t now = 1000;
  for (auto _ : state) {
    std::unique_ptr<bf::TZelParticleEffect> flight = prototype->Clone();
    bf::ApplyScript(flight->PiecewiseFunc("FContour"),
                    "Set Linear; Set Timing 0.3; Path (812,560) (431,212); Ending Stop;");
    flight->StartAt(now);
    flight->Init();
    flight->UpdateEffect(now + 16);
    benchmark::DoNotOptimize(flight->ParticleCount());
    now += 16;
  }
}
BENCHMARK(BM_CloneAndStartFlight)->Unit(benchmark::kMicrosecond);

void BM_PathValue(benchmark::State& state) {
  bf::TZelPiecewiseFunc path;
  std::string script = "Path";
  for (int i = 0; i <= 16; ++i)
    script += " (" + std::to_string(i * 37 % 200) + "," + std::to_string(i * 53 % 150) + ")";
  bf::ApplyScript(path, script + "; Ending Loop;");
  std::mt19937 engine(1);
  std::uniform_int_distribution<uint32_t> time(0, 60000);
  uint32_t times[256];
  for (uint32_t& t : times) t = time(engine);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(path.GetValue(times[i++ & 255]));
}
BENCHMARK(BM_PathValue);

}  // namespace

BENCHMARK_MAIN();
