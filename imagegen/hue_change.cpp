// hue_change.cpp: the hue, saturation and lightness shift of the image scripts, on the 0..240
// scale. Divisions keep their fractions unless noted; round is halves to even.
#include <algorithm>

#include "imagegen/picture_ops.h"
#include "imagegen/pixel_math.h"

namespace bf {

namespace {

struct THls {
  double H = 0;
  double L = 0;
  double S = 0;
};

THls ToHls(double r, double g, double b) {
  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  THls hls;
  hls.L = static_cast<double>(RoundEven(((mx + mn) * 240 + 255) / 510));
  if (mx == mn) {
    hls.S = 0;
    hls.H = 160;
  } else {
    const double d = mx - mn;
    const double sum = mx + mn;
    hls.S = static_cast<double>(hls.L <= 120 ? RoundEven((d * 240 + sum / 2) / sum)
                                             : RoundEven((d * 240 + (510 - sum) / 2) / (510 - sum)));
    const double rd = (d / 2 + (mx - r) * 40) / d;
    const double gd = (d / 2 + (mx - g) * 40) / d;
    const double bd = (d / 2 + (mx - b) * 40) / d;
    if (r == mx)
      hls.H = static_cast<double>(RoundEven(bd - gd));
    else if (g == mx)
      hls.H = static_cast<double>(RoundEven(rd + 80 - bd));
    else
      hls.H = static_cast<double>(RoundEven(gd + 160 - rd));
    if (hls.H < 0) hls.H += 240;
    if (hls.H > 240) hls.H -= 240;
  }
  hls.S = std::clamp(hls.S, 0.0, 240.0);
  hls.L = std::clamp(hls.L, 0.0, 240.0);
  return hls;
}

double HueValue(double m1, double m2, double h) {
  if (h < 0) h += 240;
  if (h > 240) h -= 240;
  if (h < 40) return m1 + ((m2 - m1) * h + 20) / 40;
  if (h < 120) return m2;
  if (h < 160) return m1 + ((m2 - m1) * (160 - h) + 20) / 40;
  return m1;
}

uint8_t ToByte(double v) { return ClampByte(RoundEven((v * 255 + 120) / 240)); }

}  // namespace

void ChangeHue(TPicture& picture, int hue, int saturation, int lightness) {
  for (size_t i = 0; i < picture.PixelCount(); ++i) {
    uint8_t* c = &picture.Colour[i * 3];
    // The stored order (blue, green, red) is read as (red, green, blue): stored pictures were
    // made with this turn of the wheel.
    THls hls = ToHls(c[0], c[1], c[2]);
    hls.H += hue;
    hls.L += lightness;
    hls.S += saturation;
    if (hls.S == 0) {
      const uint8_t grey = ClampByte(RoundEven(hls.L * 255 / 240));
      c[0] = c[1] = c[2] = grey;
      continue;
    }
    const double m2 = hls.L > 120 ? hls.L + hls.S - (hls.L * hls.S + 120) / 240 : (hls.L * (hls.S + 240) + 120) / 240;
    const double m1 = 2 * hls.L - m2;
    c[0] = ToByte(HueValue(m1, m2, hls.H + 80));
    c[1] = ToByte(HueValue(m1, m2, hls.H));
    c[2] = ToByte(HueValue(m1, m2, hls.H - 80));
  }
}

}  // namespace bf
