// resample.cpp: rotation and scaling of the image scripts.
//
// Where a result pixel maps outside the source it is black with alpha 0. A source without alpha
// then gains an alpha channel (opaque wherever something mapped), so the uncovered parts are
// transparent instead of black; a result that maps wholly inside keeps the source's layout.
#include <cmath>
#include <utility>
#include <vector>

#include "imagegen/picture_ops.h"
#include "imagegen/pixel_math.h"

namespace bf {

namespace {

// Channel 0..2 is a colour byte, 3 the alpha (255 for a source without alpha).
int Channel(const TPicture& p, int x, int y, int channel) {
  if (channel < 3) return p.ColourAt(x, y)[channel];
  return p.HasAlpha ? p.AlphaAt(x, y) : 255;
}

// Bilinear sample at (sx, sy): along y on the two columns, then along x; the right and lower
// neighbours are the pixel itself at the last column and row. The first colour byte is rounded,
// the other bytes and the alpha truncated. False when the position is outside the source.
bool SampleBilinear(const TPicture& p, double sx, double sy, uint8_t* colour, uint8_t& alpha) {
  if (!(sx >= 0 && sy >= 0 && sx <= p.Width - 1 && sy <= p.Height - 1)) return false;
  const int x0 = static_cast<int>(sx);
  const int y0 = static_cast<int>(sy);
  const int x1 = x0 < p.Width - 1 ? x0 + 1 : x0;
  const int y1 = y0 < p.Height - 1 ? y0 + 1 : y0;
  const double fx = sx - x0;
  const double fy = sy - y0;
  for (int channel = 0; channel < 4; ++channel) {
    const double left = Channel(p, x0, y0, channel) + fy * (Channel(p, x0, y1, channel) - Channel(p, x0, y0, channel));
    const double right = Channel(p, x1, y0, channel) + fy * (Channel(p, x1, y1, channel) - Channel(p, x1, y0, channel));
    const double v = left + fx * (right - left);
    const uint8_t byte = channel == 0 ? ClampByte(RoundEven(v)) : ClampByte(Trunc(std::clamp(v, 0.0, 255.0)));
    if (channel < 3)
      colour[channel] = byte;
    else
      alpha = byte;
  }
  return true;
}

// Fills a result of width x height by sampling each pixel at position(x, y).
template <typename Position>
TPicture SampleEach(const TPicture& source, int width, int height, Position&& position) {
  TPicture result = MakePicture(width, height, true, 0);
  bool uncovered = false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto [sx, sy] = position(x, y);
      if (!SampleBilinear(source, sx, sy, result.ColourAt(x, y), result.AlphaAt(x, y))) uncovered = true;
    }
  if (!source.HasAlpha && !uncovered) {
    result.Alpha.clear();
    result.HasAlpha = false;
  }
  return result;
}

// One axis of a scaling that shrinks at least one side. A shrunk (or kept) axis averages the
// source pixels that round to each result pixel; an enlarged axis, which would leave result
// pixels without source pixels, samples linearly between its two nearest source pixels instead.
struct TAxis {
  bool Sampled = false;
  std::vector<std::vector<std::pair<int, int64_t>>> Taps;  // averaged: (source index, weight)
  std::vector<double> Positions;                            // sampled: source position
  int SourceCount = 0;
};

// `zeroWeight` is the weight of a source pixel that falls exactly on its result pixel (100 for
// columns, 1 for rows); on rows the last result row takes only its first source row.
TAxis MakeAxis(int sourceCount, int resultCount, double factor, int64_t zeroWeight, bool firstOnlyForLast) {
  TAxis axis;
  axis.SourceCount = sourceCount;
  if (factor > 1) {
    axis.Sampled = true;
    for (int i = 0; i < resultCount; ++i) axis.Positions.push_back(i / factor);
    return axis;
  }
  axis.Taps.resize(static_cast<size_t>(resultCount));
  for (int i = 0; i < sourceCount; ++i) {
    const int64_t target = RoundEven(i * factor);
    if (target >= resultCount) continue;
    auto& taps = axis.Taps[static_cast<size_t>(target)];
    if (firstOnlyForLast && target == resultCount - 1 && !taps.empty()) continue;
    int64_t weight = RoundEven(100 * std::fabs(i * factor - static_cast<double>(target)));
    taps.emplace_back(i, weight == 0 ? zeroWeight : weight);
  }
  return axis;
}

// The rounded value of the axis at result index `index`, reading source values through value(i);
// false when nothing of the source maps there.
template <typename Value>
bool AxisValue(const TAxis& axis, int index, Value&& value, int64_t& out) {
  if (axis.Sampled) {
    const double s = axis.Positions[static_cast<size_t>(index)];
    if (s > axis.SourceCount - 1) return false;
    const int i0 = static_cast<int>(s);
    const int i1 = i0 < axis.SourceCount - 1 ? i0 + 1 : i0;
    int64_t v0 = 0, v1 = 0;
    if (!value(i0, v0) || !value(i1, v1)) return false;
    out = RoundEven(static_cast<double>(v0) + (s - i0) * static_cast<double>(v1 - v0));
    return true;
  }
  const auto& taps = axis.Taps[static_cast<size_t>(index)];
  int64_t sum = 0, weights = 0;
  for (const auto& [i, weight] : taps) {
    int64_t v = 0;
    if (!value(i, v)) return false;
    sum += weight * v;
    weights += weight;
  }
  if (weights == 0) return false;
  out = RoundEven(static_cast<double>(sum) / static_cast<double>(weights));
  return true;
}

TPicture ShrinkPicture(const TPicture& source, int width, int height, double fx, double fy) {
  const TAxis columns = MakeAxis(source.Width, width, fx, 100, false);
  const TAxis rows = MakeAxis(source.Height, height, fy, 1, true);
  TPicture result = MakePicture(width, height, true, 0);
  bool uncovered = false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int channel = 0; channel < 4; ++channel) {
        // Each source row is averaged over its columns first, then the rows are averaged.
        auto rowValue = [&](int row, int64_t& v) {
          return AxisValue(columns, x, [&](int column, int64_t& c) {
            c = Channel(source, column, row, channel);
            return true;
          }, v);
        };
        int64_t v = 0;
        if (!AxisValue(rows, y, rowValue, v)) {
          uncovered = true;
          break;  // the pixel stays transparent black
        }
        if (channel < 3)
          result.ColourAt(x, y)[channel] = ClampByte(v);
        else
          result.AlphaAt(x, y) = ClampByte(v);
      }
  if (!source.HasAlpha && !uncovered) {
    result.Alpha.clear();
    result.HasAlpha = false;
  }
  return result;
}

}  // namespace

TPicture RotatePicture(const TPicture& source, double radians, double centreX, double centreY) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return SampleEach(source, source.Width, source.Height, [&](int x, int y) {
    const double sx = c * (x - centreX) - s * (y - centreY) + centreX;
    const double sy = s * (x - centreX) + c * (y - centreY) + centreY;
    return std::pair{sx, sy};
  });
}

TPicture ScalePicture(const TPicture& source, int width, int height) {
  CheckPictureSize(width, height);
  // Nothing of an empty source maps anywhere.
  if (source.Width == 0 || source.Height == 0) return MakePicture(width, height, true, 0);
  const double fx = static_cast<double>(width) / source.Width;
  const double fy = static_cast<double>(height) / source.Height;
  if (fx >= 1 && fy >= 1)
    return SampleEach(source, width, height, [&](int x, int y) { return std::pair{x / fx, y / fy}; });
  return ShrinkPicture(source, width, height, fx, fy);
}

}  // namespace bf
