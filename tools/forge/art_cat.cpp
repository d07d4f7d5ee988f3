// art_cat.cpp: the cat's figure: a ginger tabby with a cream chest and turquoise eyes, a dark
// warm outline that keeps it readable on sand and at dusk, lit from the upper left.
#include "tools/forge/art_cat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/forge/art_canvas.h"
#include "tools/forge/art_shapes.h"
#include "tools/forge/art_style.h"

namespace forge {

namespace {

constexpr double Ground = 86;  // the sitting cat's paws, below the cat point

const TColour Fur{0.93, 0.58, 0.27};
const TColour FurLight{1.00, 0.78, 0.50};
const TColour Stripe{0.72, 0.36, 0.13};
const TColour Cream{0.99, 0.93, 0.82};
const TColour Ink{0.20, 0.11, 0.08};
const TColour Pink{0.96, 0.60, 0.62};
const TColour Iris{0.36, 0.80, 0.70};

struct TPt {
  double X, Y;
};

// The current path flattened into points, and cleared.
std::vector<TPt> TakeFlatPath(cairo_t* cr) {
  std::vector<TPt> points;
  cairo_path_t* path = cairo_copy_path_flat(cr);
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& d = path->data[i];
    if (d.header.type == CAIRO_PATH_MOVE_TO || d.header.type == CAIRO_PATH_LINE_TO)
      points.push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
  }
  cairo_path_destroy(path);
  cairo_new_path(cr);
  return points;
}

// A closed outline resampled every `step` px, every other point pushed outwards by `tuft`
// (times the weight at that point): smooth at 0, bristling fur above.
void FurryPath(cairo_t* cr, const std::vector<TPt>& in, double step, double tuft, double (*weight)(TPt) = nullptr) {
  if (in.size() < 3) return;
  std::vector<TPt> even;
  double carry = 0;
  for (size_t k = 0; k < in.size(); ++k) {
    const TPt a = in[k], b = in[(k + 1) % in.size()];
    const double len = std::hypot(b.X - a.X, b.Y - a.Y);
    double at = carry;
    while (at < len) {
      even.push_back({a.X + (b.X - a.X) * at / len, a.Y + (b.Y - a.Y) * at / len});
      at += step;
    }
    carry = at - len;
  }
  double area = 0;
  for (size_t k = 0; k < even.size(); ++k) {
    const TPt a = even[k], b = even[(k + 1) % even.size()];
    area += a.X * b.Y - b.X * a.Y;
  }
  const double out = area > 0 ? 1 : -1;
  const size_t n = even.size() - even.size() % 2;
  for (size_t k = 0; k < n; ++k) {
    const TPt prev = even[(k + n - 1) % n], next = even[(k + 1) % n], p = even[k];
    double nx = next.Y - prev.Y, ny = prev.X - next.X;
    const double l = std::max(1e-6, std::hypot(nx, ny));
    nx = nx / l * out;
    ny = ny / l * out;
    const double w = weight ? weight(p) : 1.0;
    const double push = k % 2 ? tuft * w : 0;
    if (k == 0) cairo_move_to(cr, p.X - nx * push, p.Y - ny * push);
    else cairo_line_to(cr, p.X - nx * push, p.Y - ny * push);
  }
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) { EllipsePath(cr, x, y, rx, ry); }

// Fills the current path with the fur's light from the upper left, strokes the outline.
void FillFur(cairo_t* cr, const TColour& fur, double x0, double y0, double x1, double y1, double outline = 2.4) {
  cairo_pattern_t* light = cairo_pattern_create_linear(x0, y0, x1, y1);
  const TColour lit = fur.Mixed(FurLight, 0.45);
  cairo_pattern_add_color_stop_rgb(light, 0, lit.R, lit.G, lit.B);
  cairo_pattern_add_color_stop_rgb(light, 0.55, fur.R, fur.G, fur.B);
  cairo_pattern_add_color_stop_rgb(light, 1, fur.R * 0.78, fur.G * 0.72, fur.B * 0.70);
  cairo_set_source(cr, light);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(light);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, Ink);
  cairo_stroke(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
  EllipseGlow(cr, x, y, rx, ry, style::Shade, alpha);
}

// A tail from its root along a curve; `width` grows with bristled fur, the stripes are dashes.
void Tail(cairo_t* cr, const TPt (&p)[4], double width, const TColour& fur) {
  auto path = [&] {
    cairo_move_to(cr, p[0].X, p[0].Y);
    cairo_curve_to(cr, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  path();
  cairo_set_line_width(cr, width + 4.8);
  SetColour(cr, Ink);
  cairo_stroke(cr);
  path();
  cairo_set_line_width(cr, width);
  SetColour(cr, fur);
  cairo_stroke(cr);
  path();
  const double dashes[] = {5.0, 9.0};
  cairo_set_dash(cr, dashes, 2, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, width);
  SetColour(cr, Stripe, 0.75);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // A lit stripe along the upper side.
  cairo_save(cr);
  cairo_translate(cr, -width * 0.18, -width * 0.22);
  path();
  cairo_restore(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width * 0.3);
  SetColour(cr, FurLight, 0.45);
  cairo_stroke(cr);
}

void Paw(cairo_t* cr, double x, double y, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  Ellipse(cr, 0, 0, 9.5, 6.5);
  SetColour(cr, Cream);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.0);
  SetColour(cr, Ink);
  cairo_stroke(cr);
  for (double dx : {-3.0, 3.0}) StrokeLine(cr, dx, 1.5, dx, 6.0, 1.2, Ink, 0.8);
  cairo_restore(cr);
}

// A front leg from the shoulder to the paw: a thick stroke with an outline.
void FrontLeg(cairo_t* cr, TPt shoulder, TPt paw, const TColour& fur) {
  const TPt knee{(shoulder.X + paw.X) / 2 + (paw.Y < shoulder.Y + 30 ? -6 : 0), (shoulder.Y + paw.Y) / 2};
  auto path = [&] {
    cairo_move_to(cr, shoulder.X, shoulder.Y);
    cairo_curve_to(cr, knee.X, knee.Y, knee.X, knee.Y, paw.X, paw.Y - 3);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  path();
  cairo_set_line_width(cr, 18.5);
  SetColour(cr, Ink);
  cairo_stroke(cr);
  path();
  cairo_set_line_width(cr, 14);
  SetColour(cr, fur.Mixed(FurLight, 0.15));
  cairo_stroke(cr);
  const double angle = std::atan2(paw.X - knee.X, knee.Y - paw.Y) * 0.4;
  Paw(cr, paw.X, paw.Y, angle);
}

void Ear(cairo_t* cr, double side, double turn, const TColour& fur) {
  // side -1 left, +1 right; `turn` swings the ear outwards about its base.
  cairo_save(cr);
  cairo_translate(cr, side * 21, -20);
  cairo_rotate(cr, side * (0.18 + turn * 1.05));
  cairo_move_to(cr, -13, 6);
  cairo_curve_to(cr, -12, -8, -6, -22, 0, -30);
  cairo_curve_to(cr, 6, -22, 12, -8, 13, 6);
  cairo_close_path(cr);
  FillFur(cr, fur, -10, -30, 10, 6);
  cairo_move_to(cr, -7, 3);
  cairo_curve_to(cr, -6, -6, -3, -15, 0, -21);
  cairo_curve_to(cr, 3, -15, 6, -6, 7, 3);
  cairo_close_path(cr);
  SetColour(cr, Pink, 0.9);
  cairo_fill(cr);
  // Tufts of light fur inside the ear.
  for (double dx : {-2.5, 2.5}) StrokeLine(cr, dx, 2, dx * 1.6, -9, 1.0, Cream, 0.8);
  cairo_restore(cr);
}

double CheekWeight(TPt p) { return p.Y > 2 ? std::min(1.0, (p.Y - 2) / 10) : 0.0; }

void Eye(cairo_t* cr, double x, double y, const TCatPose& pose) {
  const double rx = 8.5, ry = 10;
  if (pose.Eyes < 0.12) {
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Ink);
    if (pose.SqueezedEyes) {
      const double s = x < 0 ? 1 : -1;  // chevrons point to the nose
      cairo_move_to(cr, x - s * 6, y - 5);
      cairo_line_to(cr, x + s * 5, y);
      cairo_line_to(cr, x - s * 6, y + 5);
    } else if (pose.HappyEyes) {
      cairo_arc_negative(cr, x, y + 4, 7, -0.3, M_PI + 0.3);
    } else {
      cairo_arc(cr, x, y - 3, 7.5, 0.35, M_PI - 0.35);
    }
    cairo_stroke(cr);
    return;
  }
  cairo_save(cr);
  Ellipse(cr, x, y, rx, ry);
  cairo_clip_preserve(cr);
  cairo_pattern_t* iris = cairo_pattern_create_radial(x, y + 3, 1, x, y, ry);
  cairo_pattern_add_color_stop_rgb(iris, 0, 0.78, 0.98, 0.78);
  cairo_pattern_add_color_stop_rgb(iris, 0.6, Iris.R, Iris.G, Iris.B);
  cairo_pattern_add_color_stop_rgb(iris, 1, Iris.R * 0.55, Iris.G * 0.6, Iris.B * 0.6);
  cairo_set_source(cr, iris);
  cairo_fill(cr);
  cairo_pattern_destroy(iris);
  const double px = x + pose.LookX * 3.2, py = y + pose.LookY * 3.2;
  Ellipse(cr, px, py, 4.6 * pose.Pupil, 7.2 * std::min(1.2, pose.Pupil * 1.05));
  SetColour(cr, {0.05, 0.04, 0.05});
  cairo_fill(cr);
  Ellipse(cr, px - 2.6, py - 3.6, 2.4, 2.4);
  SetColour(cr, {1, 1, 1});
  cairo_fill(cr);
  Ellipse(cr, px + 2.4, py + 2.8, 1.1, 1.1);
  SetColour(cr, {1, 1, 1}, 0.9);
  cairo_fill(cr);
  if (pose.Eyes < 1) {
    // The lid comes down over the eye.
    cairo_rectangle(cr, x - rx - 1, y - ry - 1, 2 * rx + 2, (2 * ry + 2) * (1 - pose.Eyes));
    SetColour(cr, Fur.Mixed(FurLight, 0.2));
    cairo_fill(cr);
    StrokeLine(cr, x - rx, y - ry + (2 * ry + 2) * (1 - pose.Eyes), x + rx, y - ry + (2 * ry + 2) * (1 - pose.Eyes), 2.0, Ink);
  }
  cairo_restore(cr);
  Ellipse(cr, x, y, rx, ry);
  cairo_set_line_width(cr, 2.0);
  SetColour(cr, Ink);
  cairo_stroke(cr);
}

void Head(cairo_t* cr, const TCatPose& pose, const TColour& fur) {
  Ear(cr, -1, pose.EarL, fur);
  Ear(cr, 1, pose.EarR, fur);
  // A wide round head with fluffed cheeks.
  Ellipse(cr, 0, 0, 37, 30);
  const std::vector<TPt> head = TakeFlatPath(cr);
  FurryPath(cr, head, 4.5, 3.2 + 3 * pose.Puff, CheekWeight);
  FillFur(cr, fur, -30, -30, 25, 30);
  // Forehead stripes and the cheek marks of a tabby.
  for (auto [x0, y0, x1, y1] : {std::tuple{-9.0, -27.0, -7.0, -18.0}, {0.0, -29.5, 0.0, -19.0}, {9.0, -27.0, 7.0, -18.0}})
    StrokeLine(cr, x0, y0, x1, y1, 3.0, Stripe, 0.85);
  for (double s : {-1.0, 1.0}) {
    StrokeLine(cr, s * 36, 2, s * 27, 4, 2.4, Stripe, 0.75);
    StrokeLine(cr, s * 35, 9, s * 27, 9, 2.4, Stripe, 0.75);
  }
  // Muzzle and chin.
  Ellipse(cr, -7, 13, 10, 7.5);
  Ellipse(cr, 7, 13, 10, 7.5);
  SetColour(cr, Cream);
  cairo_fill(cr);
  Ellipse(cr, 0, 19, 7, 4.5);
  SetColour(cr, Cream);
  cairo_fill(cr);
  // Blush.
  for (double s : {-1.0, 1.0}) {
    Ellipse(cr, s * 23, 11, 6, 3.6);
    SetColour(cr, Pink, 0.45);
    cairo_fill(cr);
  }
  Eye(cr, -14, -3, pose);
  Eye(cr, 14, -3, pose);
  // Nose and mouth.
  cairo_move_to(cr, -4.2, 7.5);
  cairo_curve_to(cr, -4.2, 6, 4.2, 6, 4.2, 7.5);
  cairo_curve_to(cr, 3, 10, 1, 11, 0, 11);
  cairo_curve_to(cr, -1, 11, -3, 10, -4.2, 7.5);
  SetColour(cr, Pink.Scaled(0.9));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, Ink);
  cairo_stroke(cr);
  if (pose.Mouth > 0.05) {
    Ellipse(cr, 0, 16 + 2 * pose.Mouth, 3.5 + 2.5 * pose.Mouth, 2 + 4.5 * pose.Mouth);
    SetColour(cr, {0.45, 0.12, 0.14});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Ink);
    cairo_stroke(cr);
    Ellipse(cr, 0, 18 + 4 * pose.Mouth, 2.5 + 1.5 * pose.Mouth, 1.2 + 1.6 * pose.Mouth);
    SetColour(cr, Pink);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, Ink);
  cairo_move_to(cr, 0, 11);
  cairo_line_to(cr, 0, 13.5);
  cairo_move_to(cr, -6.5, 14.5);
  cairo_curve_to(cr, -4.5, 16.5, -1, 16, 0, 13.5);
  cairo_curve_to(cr, 1, 16, 4.5, 16.5, 6.5, 14.5);
  cairo_stroke(cr);
  // Whiskers.
  for (double s : {-1.0, 1.0})
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, s * 13, 11 + k * 2.5);
      cairo_curve_to(cr, s * 24, 9 + k * 3, s * 32, 8 + k * 4.5, s * 40, 8 + k * 6);
      cairo_set_line_width(cr, 0.9);
      SetColour(cr, {1.0, 0.98, 0.94}, 0.85);
      cairo_stroke(cr);
    }
  if (pose.FlakeOnNose) {
    for (int k = 0; k < 3; ++k) {
      const double a = k * M_PI / 3 + 0.3;
      StrokeLine(cr, 5 * std::cos(a), 3 - 5 * std::sin(a), -5 * std::cos(a), 3 + 5 * std::sin(a), 1.6, {0.88, 0.97, 1.0});
    }
  }
}

void Drips(cairo_t* cr, double wet, int seed) {
  for (int k = 0; k < 7; ++k) {
    const double x = -40 + 80 * Noise(k, seed, 1, 91), y = -60 + 140 * Noise(k, seed + 3, 1, 92);
    cairo_move_to(cr, x, y - 4);
    cairo_curve_to(cr, x + 2.5, y, x + 2.5, y + 3, x, y + 3);
    cairo_curve_to(cr, x - 2.5, y + 3, x - 2.5, y, x, y - 4);
    SetColour(cr, {0.60, 0.85, 1.0}, 0.85 * wet);
    cairo_fill(cr);
  }
}

}  // namespace

void DrawSittingCat(cairo_t* cr, const TCatPose& pose) {
  const TColour fur = Fur.Scaled(1 - 0.16 * pose.Wet).Mixed({0.55, 0.45, 0.42}, 0.2 * pose.Wet);
  // The shadow stays on the ground and shrinks as the cat leaves it.
  const double height = std::max(0.0, -pose.Y);
  SoftShadow(cr, pose.X * 0.7 + 6, Ground - 1, 58 - height * 0.4, 9 - height * 0.06, 0.34 - height * 0.004);

  cairo_save(cr);
  cairo_translate(cr, pose.X, Ground + pose.Y);
  cairo_rotate(cr, pose.Lean);
  // From here y is measured up from the ground: body points are scaled by the squash.
  auto at = [&](double x, double y) { return TPt{x, (y - Ground) * pose.Squash}; };

  // Tail behind the body: along the ground to the right, its tip up, swaying.
  const double up = pose.TailUp;
  const TPt tail[4] = {at(24, 80), at(62 - 8 * up, 92 - 30 * up), at(92 + 8 * pose.Tail - 10 * up, 66 - 80 * up),
                       at(76 + 16 * pose.Tail, 38 - 80 * up - 6 * std::abs(pose.Tail))};
  Tail(cr, tail, 12 + 7 * pose.Puff, fur);

  // Body: a pear shape, the haunch round on the right.
  const TPt neckL = at(-28, -2), neckR = at(18, -4);
  cairo_move_to(cr, neckL.X, neckL.Y);
  const TPt c1 = at(-46, 14), c2 = at(-54, 62), bl = at(-44, 84), b1 = at(-30, 92), b2 = at(28, 92), br = at(42, 84),
            c3 = at(54, 58), c4 = at(38, 10);
  cairo_curve_to(cr, c1.X, c1.Y, c2.X, c2.Y, bl.X, bl.Y);
  cairo_curve_to(cr, b1.X, b1.Y, b2.X, b2.Y, br.X, br.Y);
  cairo_curve_to(cr, c3.X, c3.Y, c4.X, c4.Y, neckR.X, neckR.Y);
  cairo_close_path(cr);
  const std::vector<TPt> body = TakeFlatPath(cr);
  FurryPath(cr, body, 5, 1.0 + 6 * pose.Puff);
  cairo_path_t* bodyPath = cairo_copy_path(cr);
  FillFur(cr, fur, -40, -Ground - 10, 40, 0);
  // Inside the body: the haunch, stripes on the back, the cream chest.
  cairo_save(cr);
  cairo_append_path(cr, bodyPath);
  cairo_clip(cr);
  const TPt haunch = at(28, 64);
  Ellipse(cr, haunch.X, haunch.Y, 21, 25 * pose.Squash);
  SetColour(cr, fur.Scaled(0.93));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.8);
  SetColour(cr, Ink, 0.4);
  cairo_stroke(cr);
  for (int k = 0; k < 3; ++k) {
    const TPt a = at(20 + k * 4, 14 + k * 15), b = at(40 + k * 3, 20 + k * 16);
    StrokeLine(cr, a.X, a.Y, b.X, b.Y, 3.4, Stripe, 0.7);
  }
  const TPt chest = at(-9, 36);
  Ellipse(cr, chest.X, chest.Y, 20, 34 * pose.Squash);
  cairo_pattern_t* cream = cairo_pattern_create_linear(chest.X - 15, chest.Y - 30, chest.X + 15, chest.Y + 30);
  cairo_pattern_add_color_stop_rgb(cream, 0, 1, 0.98, 0.92);
  cairo_pattern_add_color_stop_rgb(cream, 1, Cream.R * 0.9, Cream.G * 0.86, Cream.B * 0.8);
  cairo_set_source(cr, cream);
  cairo_fill(cr);
  cairo_pattern_destroy(cream);
  cairo_restore(cr);
  cairo_path_destroy(bodyPath);

  // Front legs: resting on the ground, raised to the chest, or reaching to the lower left.
  auto paw = [&](double rest, double raise, double reach, double side) {
    const TPt ground = at(rest, Ground - 1), raised = at(rest + 14 * side, -18), reached = at(rest - 38, Ground - 6);
    TPt p{ground.X + (raised.X - ground.X) * raise + (reached.X - ground.X) * reach,
          ground.Y + (raised.Y - ground.Y) * raise + (reached.Y - ground.Y) * reach};
    FrontLeg(cr, at(rest + 1, 44), p, fur);
  };
  paw(4, pose.PawR, pose.ReachR, 1);
  paw(-22, pose.PawL, pose.ReachL, -1);

  // Head on the neck, not squashed.
  const TPt seat = at(-12, -26);
  cairo_save(cr);
  cairo_translate(cr, seat.X + pose.HeadX, seat.Y + pose.HeadY);
  cairo_rotate(cr, pose.HeadTilt);
  cairo_scale(cr, 1.2, 1.2);
  Head(cr, pose, fur);
  cairo_restore(cr);
  if (pose.Wet > 0.05) Drips(cr, pose.Wet, 3);
  cairo_restore(cr);
}

void DrawWalkingCat(cairo_t* cr, double phase, double tailPhase, double eyes) {
  const double groundY = 62;
  const double step = 2 * M_PI * phase;
  const double bob = -2.5 * std::abs(std::sin(step));
  SoftShadow(cr, 6, groundY, 64, 8, 0.32);
  // A leg from its hip or shoulder; feet swing along the ground, lifted while they move forwards.
  auto leg = [&](double x, double offset, bool near) {
    const double s = std::sin(step + offset), c = std::cos(step + offset);
    const double footX = x + 15 * s, lift = std::max(0.0, -c) * 9;
    const TColour fur = near ? Fur : Fur.Scaled(0.78);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [width, colour] : {std::pair{16.0, Ink}, {11.5, fur}}) {
      cairo_move_to(cr, x, 18 + bob);
      cairo_curve_to(cr, x + 2, 36, footX + 2, groundY - 18 - lift, footX, groundY - 5 - lift);
      cairo_set_line_width(cr, width);
      SetColour(cr, colour);
      cairo_stroke(cr);
    }
    Paw(cr, footX - 2, groundY - 4 - lift, 0);
  };
  // Far legs behind the body.
  leg(-30, M_PI, false);
  leg(38, 0, false);
  // Tail up and curling at the tip.
  const double sway = std::sin(2 * M_PI * tailPhase);
  const TPt tail[4] = {{58, 2 + bob}, {84, -4}, {86 + 6 * sway, -44}, {70 + 14 * sway, -62}};
  Tail(cr, tail, 12, Fur);
  // The body: a long bean, with stripes and the cream belly.
  Ellipse(cr, 12, 8 + bob, 54, 27);
  const std::vector<TPt> body = TakeFlatPath(cr);
  FurryPath(cr, body, 5, 1.0);
  cairo_path_t* bodyPath = cairo_copy_path(cr);
  FillFur(cr, Fur, -30, -20, 40, 40);
  cairo_save(cr);
  cairo_append_path(cr, bodyPath);
  cairo_clip(cr);
  Ellipse(cr, 4, 34 + bob, 46, 14);
  SetColour(cr, Cream);
  cairo_fill(cr);
  for (int k = 0; k < 4; ++k) StrokeLine(cr, -10 + k * 16, -20 + bob, -4 + k * 16, 0 + bob, 4, Stripe, 0.75);
  cairo_restore(cr);
  cairo_path_destroy(bodyPath);
  // Near legs in front.
  leg(-26, 0, true);
  leg(42, M_PI, true);
  // The head turned to the viewer, a little ahead of the body.
  TCatPose face;
  face.Eyes = eyes;
  face.LookX = -0.35;
  face.Tail = 0;
  cairo_save(cr);
  cairo_translate(cr, -46, -22 + bob * 1.4 + 1.5 * std::sin(step * 2));
  cairo_rotate(cr, -0.08 + 0.03 * std::sin(step));
  cairo_scale(cr, 0.92, 0.92);
  Head(cr, face, Fur);
  cairo_restore(cr);
}

}  // namespace forge
