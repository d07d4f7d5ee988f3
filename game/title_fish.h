// title_fish.h: the two streams of fish that swim up past the title's cat, six fish each, every
// fish a piece picture crossing its stream in a period set by the speed and starting again with
// another picture.
#pragma once

#include <array>
#include <cstdint>

#include "base/geometry.h"
#include "base/random_source.h"

namespace bf {

constexpr int TitleFishStreams = 2;
constexpr int TitleFishPerStream = 6;
constexpr int TitleFishPictures = 15;  // the pictures of piece types 0 to 14
// What the fish cover, drawn again every frame.
constexpr TRect TitleFishArea{390, 400, 639, 551};
constexpr TRect TitleFishTrackArea{380, 540, 601, 600};

struct TTitleFish {
  int64_t Start = 0;
  int Picture = 0;
  TPoint At;
};

class TTitleFishes {
 public:
  // Pixels a second along a stream; 0 or less holds every fish where it is.
  int Speed = 100;
  // The time one fish takes along its stream, in ms; kept from the last positive speed.
  double Period() const { return PeriodMs; }
  // The fish of both streams spread along their streams, as at `now` after a whole period.
  void Make(int64_t now, TRandomSource& random);
  // Wraps the fish that reached their streams' ends and moves every fish to its place at `now`.
  void Tick(int64_t now, TRandomSource& random);
  // Stream s's fish are s * TitleFishPerStream on.
  std::array<TTitleFish, TitleFishStreams * TitleFishPerStream> Fishes{};

 private:
  void MeasurePeriod();
  double PeriodMs = 0;
};

// A fish's alpha where it is: it fades in at its stream's start and out at its end.
uint8_t TitleFishAlpha(int stream, int y);

}  // namespace bf
