// art_map.cpp: the map: a winding coast of sand and turf over a warm sea, its path of worn
// footprints through every level's carved socket, rune stones where scenes begin, the cat's
// islet in the middle; and the markers and the map cat.
#include "tools/forge/art_map.h"

#include <algorithm>
#include <cmath>

#include "tools/forge/art_canvas.h"
#include "tools/forge/art_cat.h"
#include "tools/forge/art_shapes.h"
#include "tools/forge/art_style.h"
#include "tools/forge/map_points.h"

namespace forge {

namespace {

constexpr int W = 800, H = 600;

struct TPt {
  double X, Y;
};

// A smooth curve through the points (Catmull-Rom), sampled densely.
std::vector<TPt> CurveThrough(const std::vector<bf::TPoint>& points) {
  std::vector<TPt> out;
  if (points.empty()) return out;
  auto p = [&](long k) {
    const bf::TPoint q = points[static_cast<size_t>(std::clamp<long>(k, 0, static_cast<long>(points.size()) - 1))];
    return TPt{double(q.X), double(q.Y)};
  };
  const long n = static_cast<long>(points.size());
  for (long k = 0; k + 1 < n; ++k) {
    const TPt p0 = p(k - 1), p1 = p(k), p2 = p(k + 1), p3 = p(k + 2);
    for (int j = 0; j < 12; ++j) {
      const double t = j / 12.0, t2 = t * t, t3 = t2 * t;
      auto c = [&](double a, double b, double c2, double d) {
        return 0.5 * (2 * b + (-a + c2) * t + (2 * a - 5 * b + 4 * c2 - d) * t2 + (-a + 3 * b - 3 * c2 + d) * t3);
      };
      out.push_back({c(p0.X, p1.X, p2.X, p3.X), c(p0.Y, p1.Y, p2.Y, p3.Y)});
    }
  }
  out.push_back(p(n - 1));
  return out;
}

void CurvePath(cairo_t* cr, const std::vector<TPt>& curve) {
  for (size_t k = 0; k < curve.size(); ++k)
    if (k == 0) cairo_move_to(cr, curve[k].X, curve[k].Y);
    else cairo_line_to(cr, curve[k].X, curve[k].Y);
}

// The land along the path: a chain of discs whose size wanders, so the coast is never a tube.
void LandPath(cairo_t* cr, const std::vector<TPt>& curve, double radius, double wander) {
  for (size_t k = 0; k < curve.size(); k += 2) {
    const double r = radius + wander * (Noise(k * 0.35, 0, 1, 151) - 0.5) * 2;
    EllipsePath(cr, curve[k].X, curve[k].Y, r, r * 0.92);
  }
}

// The turf changes along the journey: spring green, summer olive, heather, autumn, frost.
TColour TurfAt(double s) {
  static const TColour Turf[] = {{0.47, 0.62, 0.33}, {0.55, 0.60, 0.30}, {0.56, 0.46, 0.52}, {0.70, 0.50, 0.26}, {0.80, 0.84, 0.86}};
  const double x = std::clamp(s, 0.0, 1.0) * 4;
  const int i = std::min(3, static_cast<int>(x));
  return Turf[i].Mixed(Turf[i + 1], x - i);
}

void RuneStone(cairo_t* cr, double x, double y) {
  EllipseGlow(cr, x + 4, y + 2, 10, 4, style::Shade, 0.5);
  cairo_move_to(cr, x - 6, y);
  cairo_curve_to(cr, x - 7, y - 10, x - 4, y - 20, x, y - 21);
  cairo_curve_to(cr, x + 4, y - 20, x + 7, y - 10, x + 6, y);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x - 6, 0, x + 6, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.60, 0.58);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.32, 0.30, 0.30);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, style::Shade, 0.8);
  cairo_stroke(cr);
  EllipseGlow(cr, x, y - 11, 7, 9, style::RuneHalo, 0.55);
  cairo_move_to(cr, x, y - 17);
  cairo_line_to(cr, x - 2.5, y - 11);
  cairo_line_to(cr, x + 2, y - 8);
  cairo_line_to(cr, x, y - 4);
  cairo_set_line_width(cr, 1.4);
  SetColour(cr, style::RuneCore);
  cairo_stroke(cr);
}

// The sea: deep water warm-lit from the upper left, ripples, the glint of the low sun.
bf::TPicture Sea() {
  bf::TPicture sea = bf::MakePicture(W, H, true, 255);
  const TColour deep{0.10, 0.27, 0.38}, light{0.22, 0.50, 0.58};
  PaintPixels(sea, [&](int x, int y, TColour& c, double& alpha) {
    alpha = 1;
    const double lit = Smooth(900, 0, std::hypot(x - 120.0, y - 60.0));
    c = deep.Mixed(light, 0.55 * lit + 0.25 * Noise(x, y, 90, 161));
    const double ripple = Smooth(0.62, 0.8, Noise(x * 0.6, y * 2.2, 9, 163));
    c = c.Mixed({0.55, 0.80, 0.82}, 0.22 * ripple);
    c = c.Mixed(style::WarmLight, 0.10 * lit);
  });
  return sea;
}

}  // namespace

bf::TPicture DrawMap(const std::vector<bf::TPoint>& points, const std::vector<int>& sceneFirsts) {
  TCanvas canvas(W, H);
  cairo_t* cr = canvas.Cr();
  canvas.PutPicture(Sea(), 0, 0);
  const std::vector<TPt> curve = CurveThrough(points);
  const double cx = (MapCatBox.Left + MapCatBox.Right) / 2.0, cy = MapCatBox.Bottom - 48;

  // Shallows, wet sand, dry sand and turf, each a little narrower than the one below it.
  auto layer = [&](double radius, double wander, const TColour& c, double alpha, double islet) {
    LandPath(cr, curve, radius, wander);
    EllipsePath(cr, cx, cy, 96 * islet, 36 * islet);  // the cat's islet
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
  };
  layer(70, 10, {0.45, 0.75, 0.74}, 0.35, 1.25);
  layer(58, 10, {0.50, 0.78, 0.76}, 0.45, 1.12);
  layer(50, 9, {0.96, 0.98, 0.96}, 0.55, 1.06);  // foam where the waves break
  layer(47, 9, {0.62, 0.55, 0.42}, 1.0, 1.02);
  layer(44, 9, {0.90, 0.80, 0.62}, 1.0, 0.96);
  // Turf along the inland side, coloured by where on the journey it lies.
  for (size_t k = 0; k < curve.size(); k += 2) {
    const double r = 30 + 8 * (Noise(k * 0.35, 3, 1, 152) - 0.5) * 2;
    EllipsePath(cr, curve[k].X, curve[k].Y, r, r * 0.9);
    SetColour(cr, TurfAt(k / double(curve.size())), 1.0);
    cairo_fill(cr);
  }
  EllipsePath(cr, cx - 8, cy - 6, 58, 18);
  SetColour(cr, TurfAt(0), 1.0);
  cairo_fill(cr);

  // Tufts and pebbles on the land.
  for (int k = 0; k < 420; ++k) {
    const size_t at = static_cast<size_t>(Noise(k, 1, 1, 171) * (curve.size() - 1));
    const double a = Noise(k, 2, 1, 172) * 2 * M_PI, r = 8 + 30 * Noise(k, 3, 1, 173);
    const double x = curve[at].X + r * std::cos(a), y = curve[at].Y + r * std::sin(a);
    if (k % 3 == 0) {
      EllipsePath(cr, x, y, 2.2, 1.5);
      SetColour(cr, {0.45, 0.42, 0.38}, 0.8);
      cairo_fill(cr);
    } else {
      const TColour t = TurfAt(at / double(curve.size())).Scaled(0.72);
      for (int b = -1; b <= 1; ++b) StrokeLine(cr, x, y, x + b * 2.0, y - 4.5, 1.0, t, 0.9);
    }
  }
  // Waves on the open sea.
  for (int k = 0; k < 90; ++k) {
    const double x = W * Noise(k, 5, 1, 181), y = H * Noise(k, 6, 1, 182);
    cairo_move_to(cr, x - 7, y);
    cairo_curve_to(cr, x - 3, y - 3, x + 3, y - 3, x + 7, y);
    cairo_set_line_width(cr, 1.3);
    SetColour(cr, {0.85, 0.95, 0.95}, 0.35);
    cairo_stroke(cr);
  }

  // The path: worn ground and a trail of footsteps.
  CurvePath(cr, curve);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 13);
  SetColour(cr, {0.78, 0.66, 0.48}, 0.75);
  cairo_stroke(cr);
  CurvePath(cr, curve);
  const double dashes[] = {3.0, 7.0};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 4);
  SetColour(cr, {0.42, 0.30, 0.20}, 0.8);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // A carved socket at every level, where the game lays its marker.
  for (const bf::TPoint& p : points) {
    EllipsePath(cr, p.X + 1, p.Y + 2, 11, 10);
    SetColour(cr, style::Shade, 0.35);
    cairo_fill(cr);
    EllipsePath(cr, p.X, p.Y, 10, 9);
    SetColour(cr, {0.55, 0.52, 0.48});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, style::Shade, 0.7);
    cairo_stroke(cr);
    EllipsePath(cr, p.X, p.Y, 7, 6.3);
    SetColour(cr, {0.36, 0.33, 0.31});
    cairo_fill(cr);
  }
  for (int first : sceneFirsts) {
    if (first < 0 || first >= static_cast<int>(points.size())) continue;
    RuneStone(cr, points[first].X + 15, points[first].Y - 8);
  }

  // Warm light from the upper left, shade towards the lower right corner.
  cairo_pattern_t* light = cairo_pattern_create_radial(150, 90, 60, 300, 260, 700);
  cairo_pattern_add_color_stop_rgba(light, 0, style::WarmLight.R, style::WarmLight.G, style::WarmLight.B, 0.14);
  cairo_pattern_add_color_stop_rgba(light, 0.6, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(light, 1, style::Shade.R, style::Shade.G, style::Shade.B, 0.45);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);
  canvas.Grain(0.05, 191);
  return canvas.Picture();
}

bf::TPicture DrawMapPoint(int state) {
  const int size = state == 2 ? 24 : 16;
  TCanvas canvas(size, size);
  cairo_t* cr = canvas.Cr();
  const double c = size / 2.0;
  if (state == 2) {
    // Where the cat is now: warm gold light with a white heart.
    EllipseGlow(cr, c, c, 12, 12, {1.0, 0.75, 0.3}, 0.95);
    EllipsePath(cr, c, c, 6.5, 6.5);
    SetColour(cr, {1.0, 0.86, 0.42});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.3);
    SetColour(cr, {0.45, 0.25, 0.10});
    cairo_stroke(cr);
    EllipsePath(cr, c, c, 2.8, 2.8);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
    return canvas.Picture();
  }
  EllipsePath(cr, c, c, 6.8, 6.4);
  SetColour(cr, state == 1 ? TColour{0.16, 0.36, 0.40} : TColour{0.62, 0.58, 0.52});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, style::Shade, 0.85);
  cairo_stroke(cr);
  if (state == 1) {
    // A finished level: its rune lit.
    EllipseGlow(cr, c, c, 8, 8, style::RuneHalo, 0.8);
    EllipsePath(cr, c, c, 2.6, 2.6);
    SetColour(cr, style::RuneHot);
    cairo_fill(cr);
  } else {
    EllipsePath(cr, c, c, 2.2, 2.2);
    SetColour(cr, {0.35, 0.32, 0.30});
    cairo_fill(cr);
  }
  return canvas.Picture();
}

bf::TPicture DrawMapCat() {
  constexpr double Scale = 0.24;
  TCanvas canvas(44, 96);
  cairo_t* cr = canvas.Cr();
  cairo_translate(cr, 22, 46 - 86 * Scale);
  cairo_scale(cr, Scale, Scale);
  TCatPose pose;
  pose.LookX = 0.4;
  pose.Tail = 0.6;
  DrawSittingCat(cr, pose);
  return canvas.Picture();
}

bf::TPicture DrawMapCatThinking() {
  TCanvas canvas(220, 240);
  cairo_t* cr = canvas.Cr();
  // Its rock: a flat stone with a lit top.
  EllipseGlow(cr, 112, 222, 100, 14, style::Shade, 0.45);
  cairo_move_to(cr, 28, 206);
  cairo_curve_to(cr, 30, 190, 60, 184, 110, 184);
  cairo_curve_to(cr, 165, 184, 192, 190, 194, 206);
  cairo_curve_to(cr, 190, 226, 150, 230, 110, 230);
  cairo_curve_to(cr, 70, 230, 30, 226, 28, 206);
  cairo_close_path(cr);
  cairo_pattern_t* stone = cairo_pattern_create_linear(40, 184, 180, 230);
  cairo_pattern_add_color_stop_rgb(stone, 0, 0.66, 0.63, 0.60);
  cairo_pattern_add_color_stop_rgb(stone, 1, 0.34, 0.32, 0.31);
  cairo_set_source(cr, stone);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(stone);
  cairo_set_line_width(cr, 2);
  SetColour(cr, {0.20, 0.11, 0.08});
  cairo_stroke(cr);
  canvas.Grain(0.12, 197);
  // The cat on it, thinking: eyes up to the right, head tilted, tail wrapped round.
  cairo_translate(cr, 104, 196 - 86);
  TCatPose pose;
  pose.LookX = 0.8;
  pose.LookY = -0.9;
  pose.HeadTilt = 0.16;
  pose.HeadX = 3;
  pose.Tail = -0.3;
  pose.PawL = 0.0;
  pose.EarR = 0.1;
  DrawSittingCat(cr, pose);
  return canvas.Picture();
}

}  // namespace forge
