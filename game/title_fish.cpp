// title_fish.cpp: the fish streams of the title.
#include "game/title_fish.h"

#include <algorithm>
#include <cmath>

namespace bf {

namespace {

// Where each stream starts and how far a fish goes along it in one period.
constexpr TPoint StreamStart[TitleFishStreams] = {{390, 550}, {420, 575}};
constexpr TPoint StreamRun{186, -150};
// Both streams are as long as this, so one speed gives one period.
const double StreamLength = std::sqrt(180.0 * 180.0 + 150.0 * 150.0);

int64_t Rnd(double x) { return static_cast<int64_t>(std::nearbyint(x)); }

}  // namespace

void TTitleFishes::MeasurePeriod() {
  if (Speed > 0) PeriodMs = 1000.0 * StreamLength / Speed;
}

void TTitleFishes::Make(int64_t now, TRandomSource& random) {
  MeasurePeriod();
  for (int s = 0; s < TitleFishStreams; ++s)
    for (int i = 0; i < TitleFishPerStream; ++i) {
      TTitleFish& fish = Fishes[static_cast<size_t>(s * TitleFishPerStream + i)];
      fish.Start = now - Rnd(i * PeriodMs / TitleFishPerStream);
      fish.Picture = static_cast<int>(random.Below(TitleFishPictures));
    }
  Tick(now, random);
}

void TTitleFishes::Tick(int64_t now, TRandomSource& random) {
  MeasurePeriod();
  if (Speed <= 0 || PeriodMs <= 0) return;
  for (size_t f = 0; f < Fishes.size(); ++f) {
    TTitleFish& fish = Fishes[f];
    if (now - fish.Start > PeriodMs) {
      // Whole periods passed (a long pause counts as many); the divisor is never 0.
      const int64_t k = (now - fish.Start) / std::max<int64_t>(1, Rnd(PeriodMs));
      fish.Start += Rnd(static_cast<double>(k) * PeriodMs);
      fish.Picture = static_cast<int>(random.Below(TitleFishPictures));
    }
    const double t = static_cast<double>(now - fish.Start) / PeriodMs;
    const TPoint from = StreamStart[f / TitleFishPerStream];
    fish.At = {static_cast<int>(Rnd(from.X + StreamRun.X * t)), static_cast<int>(Rnd(from.Y + StreamRun.Y * t))};
  }
}

uint8_t TitleFishAlpha(int stream, int y) {
  const int u = 550 - y;
  int64_t a = 200;
  if (stream == 0 && u <= 49) {
    a = 4 * u;
  } else if (stream == 1 && u < 38) {
    a = 4 * (u + 12);
  } else {
    const int v = y - (stream == 0 ? 412 : 425);
    if (v <= 49) a = 4 * v;
  }
  return static_cast<uint8_t>(std::clamp<int64_t>(a, 0, 255));
}

}  // namespace bf
