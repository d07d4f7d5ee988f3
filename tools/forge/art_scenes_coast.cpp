// art_scenes_coast.cpp: the backgrounds of scenes 3 to 12, along the coast from the harbour to the
// rune temple. Each is a sky, a strip of sea where the scene has one (where the level effects
// put their glints and foam), a ground of its own and a few landmarks repeated along its width.
#include <algorithm>
#include <cmath>

#include "tools/forge/art.h"
#include "tools/forge/art_scene_parts.h"

namespace forge {

namespace {

enum class TGround { Quay, Cliff, Village, Marsh, Pools, Cave, Wreck, Island, Moon, Temple };

struct TCoastLook {
  TColour SkyTop, SkyLow;
  int Horizon;
  TColour SeaFar, SeaNear;
  int Shore;  // y of the water line; the sea lies between Horizon and Shore
  TColour Ground;
  TGround Kind;
  uint32_t Seed;
};

const TCoastLook Looks[] = {
    // 3 harbour: morning light, grey quay stones.
    {{0.45, 0.60, 0.80}, {0.95, 0.86, 0.70}, 112, {0.40, 0.55, 0.68}, {0.26, 0.46, 0.56}, 205, {0.62, 0.60, 0.56}, TGround::Quay, 31},
    // 4 lighthouse cliffs: clear noon, turf on chalk.
    {{0.36, 0.56, 0.86}, {0.82, 0.90, 0.96}, 112, {0.30, 0.50, 0.72}, {0.22, 0.48, 0.62}, 205, {0.48, 0.62, 0.34}, TGround::Cliff, 41},
    // 5 fishing village: warm afternoon, trodden earth.
    {{0.50, 0.62, 0.82}, {0.99, 0.84, 0.64}, 112, {0.44, 0.56, 0.66}, {0.30, 0.52, 0.58}, 205, {0.70, 0.60, 0.44}, TGround::Village, 51},
    // 6 salt marsh: hazy, green and brown with pools.
    {{0.58, 0.66, 0.76}, {0.92, 0.90, 0.80}, 130, {0.50, 0.60, 0.62}, {0.44, 0.56, 0.56}, 160, {0.46, 0.52, 0.32}, TGround::Marsh, 61},
    // 7 rock pools: bright, dark wet rock with teal pools.
    {{0.40, 0.62, 0.86}, {0.88, 0.92, 0.92}, 112, {0.28, 0.56, 0.70}, {0.20, 0.52, 0.60}, 205, {0.44, 0.42, 0.40}, TGround::Pools, 71},
    // 8 sea caves: no sky, a glow of water at the cave mouth.
    {{0.10, 0.12, 0.14}, {0.22, 0.30, 0.34}, 112, {0.20, 0.38, 0.46}, {0.14, 0.30, 0.36}, 205, {0.26, 0.25, 0.26}, TGround::Cave, 81},
    // 9 wreck bay: grey-green sea, pale sand.
    {{0.52, 0.60, 0.68}, {0.90, 0.86, 0.78}, 112, {0.38, 0.50, 0.52}, {0.28, 0.46, 0.46}, 205, {0.84, 0.77, 0.62}, TGround::Wreck, 91},
    // 10 island at dusk: orange and violet sky, golden sand.
    {{0.36, 0.30, 0.56}, {0.99, 0.62, 0.38}, 112, {0.52, 0.40, 0.52}, {0.34, 0.34, 0.50}, 205, {0.86, 0.68, 0.46}, TGround::Island, 101},
    // 11 moonlit tide: night blue, silver sand.
    {{0.04, 0.06, 0.16}, {0.16, 0.22, 0.38}, 112, {0.12, 0.18, 0.32}, {0.10, 0.16, 0.28}, 205, {0.40, 0.42, 0.50}, TGround::Moon, 111},
    // 12 rune temple: golden evening, flagstones.
    {{0.40, 0.36, 0.52}, {0.98, 0.76, 0.46}, 112, {0.46, 0.44, 0.56}, {0.30, 0.38, 0.50}, 205, {0.66, 0.58, 0.46}, TGround::Temple, 121},
};

// Flagstones or quay blocks: a brick pattern of w x h stones with dark joints.
double Joints(int x, int y, int w, int h) {
  const int row = y / h;
  const int xx = x + (row % 2) * (w / 2);
  const int dx = xx % w, dy = y % h;
  return (dx < 2 || dy < 2) ? 1.0 : 0.0;
}

TColour GroundAt(const TCoastLook& look, int x, int y, double top) {
  const uint32_t s = look.Seed;
  const double grain = StoneNoise(x, y, s);
  const double depth = Smooth(top, BackHeight, y);
  TColour c = look.Ground.Scaled(0.92 + 0.16 * (grain - 0.5) + 0.06 * depth);
  switch (look.Kind) {
    case TGround::Quay:
    case TGround::Temple: {
      const int w = look.Kind == TGround::Quay ? 64 : 48, h = look.Kind == TGround::Quay ? 26 : 30;
      const double stone = Noise(x / w, y / h, 1, s + 3);
      c = c.Scaled(0.9 + 0.18 * stone);
      if (Joints(x, y, w, h) > 0) c = c.Scaled(0.62);
      break;
    }
    case TGround::Cliff: {
      // The chalk shows along the cliff's edge above the water; the turf is only flecked with it.
      const double chalk = std::max(Smooth(top + 26, top + 8, y), 0.22 * Smooth(0.62, 0.74, Noise(x, y, 70, s + 1)));
      c = Lerp(c, TColour{0.86, 0.85, 0.80}.Scaled(0.9 + 0.2 * grain), chalk);
      c = c.Scaled(0.94 + 0.12 * Noise(x, y, 14, s + 2));
      break;
    }
    case TGround::Village: {
      const double path = Smooth(30, 10, std::abs(y - 390 - 40 * std::sin(x * 0.006)));
      c = Lerp(c, TColour{0.78, 0.70, 0.56}, path);
      c = Lerp(c, TColour{0.46, 0.58, 0.32}, 0.5 * Smooth(0.6, 0.75, Noise(x, y, 50, s + 2)));
      break;
    }
    case TGround::Marsh: {
      const double pool = Smooth(0.64, 0.68, Noise(x, y * 1.8, 90, s + 4));
      c = Lerp(c, TColour{0.36, 0.50, 0.52}.Mixed(look.SkyLow, 0.25), pool);
      c = Lerp(c, TColour{0.56, 0.50, 0.30}, 0.4 * Smooth(0.5, 0.8, Noise(x, y, 24, s + 5)));
      break;
    }
    case TGround::Pools: {
      const double pool = Smooth(0.66, 0.70, Noise(x, y * 1.4, 60, s + 4));
      c = Lerp(c, TColour{0.18, 0.50, 0.52}.Scaled(0.9 + 0.2 * grain), pool);
      c = Lerp(c, TColour{0.30, 0.40, 0.22}, 0.35 * Smooth(0.55, 0.7, Noise(x, y, 16, s + 6)));
      break;
    }
    case TGround::Cave:
      c = c.Scaled(0.8 + 0.5 * Smooth(0.3, 0.9, Noise(x, y, 80, s + 2)));
      break;
    case TGround::Wreck:
    case TGround::Island:
      c = Sand(x, y, look.Ground, 1 - Smooth(top, top + 70, y), s);
      break;
    case TGround::Moon: {
      c = Sand(x, y, look.Ground, 1 - Smooth(top, top + 90, y), s);
      c = c.Mixed({0.75, 0.80, 0.95}, 0.12 * Smooth(0.7, 0.9, Noise(x, y * 4, 20, s + 8)));
      break;
    }
  }
  return c;
}

void Stars(TCanvas& canvas, int width, int bottom, uint32_t seed) {
  cairo_t* cr = canvas.Cr();
  for (int k = 0; k < width / 6; ++k) {
    const double x = Noise(k * 13.0, 1, 1, seed) * width, y = Noise(k * 7.0, 2, 1, seed + 1) * bottom;
    const double r = 0.5 + 1.1 * Noise(k * 5.0, 3, 1, seed + 2);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColour(cr, {0.95, 0.95, 1.0}, 0.4 + 0.5 * Noise(k * 3.0, 4, 1, seed + 3));
    cairo_fill(cr);
  }
}

void Box(cairo_t* cr, double x, double y, double w, double h, const TColour& c) {
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, c);
  cairo_fill(cr);
}

void Roof(cairo_t* cr, double x, double y, double w, double h, const TColour& c) {
  cairo_move_to(cr, x - 4, y);
  cairo_line_to(cr, x + w / 2, y - h);
  cairo_line_to(cr, x + w + 4, y);
  cairo_close_path(cr);
  SetColour(cr, c);
  cairo_fill(cr);
}

// The landmarks on the far side of the water (or along the top of the ground), every `step` px.
void Landmarks(TCanvas& canvas, const TCoastLook& look, int width) {
  cairo_t* cr = canvas.Cr();
  const int h = look.Horizon;
  for (int k = 0, x0 = 60; x0 < width; ++k, x0 += 260 + static_cast<int>(120 * Noise(k, 1, 1, look.Seed))) {
    const double x = x0;
    const double n = Noise(k, 2, 1, look.Seed + 1);
    switch (look.Kind) {
      case TGround::Quay:  // warehouses and a crane on the far mole
        Box(cr, x, h - 30, 60, 30, {0.56, 0.40, 0.34});
        Roof(cr, x, h - 30, 60, 14, {0.40, 0.30, 0.28});
        if (k % 2 == 0) {
          Box(cr, x + 90, h - 70, 6, 70, {0.30, 0.28, 0.30});
          cairo_move_to(cr, x + 93, h - 68);
          cairo_line_to(cr, x + 160, h - 60);
          cairo_set_line_width(cr, 3);
          SetColour(cr, {0.30, 0.28, 0.30});
          cairo_stroke(cr);
        }
        break;
      case TGround::Cliff:  // a far headland with a white tower
        if (k % 3 == 0) {
          Box(cr, x + 40, h - 46, 10, 40, {0.96, 0.95, 0.92});
          Box(cr, x + 40, h - 34, 10, 6, {0.80, 0.25, 0.22});
          Box(cr, x + 38, h - 52, 14, 6, {0.30, 0.30, 0.32});
        }
        cairo_move_to(cr, x - 30, h);
        cairo_curve_to(cr, x, h - 10 - 10 * n, x + 80, h - 10, x + 130, h);
        SetColour(cr, {0.42, 0.52, 0.40});
        cairo_fill(cr);
        break;
      case TGround::Village:  // cottages with red roofs
        for (int c = 0; c < 3; ++c) {
          const double cx = x + c * 44;
          Box(cr, cx, h - 22 - 4 * c, 34, 22, {0.92, 0.88, 0.80});
          Roof(cr, cx, h - 22 - 4 * c, 34, 14, {0.68, 0.30, 0.22});
        }
        break;
      case TGround::Marsh:  // reeds along the water
        for (int r = 0; r < 14; ++r) {
          const double rx = x + r * 6 + 4 * Noise(k, r, 1, 3);
          cairo_move_to(cr, rx, look.Shore + 6);
          cairo_line_to(cr, rx + 3, look.Shore - 22 - 12 * Noise(k, r, 1, 4));
          cairo_set_line_width(cr, 1.4);
          SetColour(cr, {0.40, 0.44, 0.24});
          cairo_stroke(cr);
        }
        break;
      case TGround::Pools:  // dark reefs in the water
        cairo_move_to(cr, x, h + 40);
        cairo_curve_to(cr, x + 20, h + 28, x + 60, h + 30, x + 90, h + 42);
        SetColour(cr, {0.20, 0.22, 0.24});
        cairo_fill(cr);
        break;
      case TGround::Cave:  // hanging rock teeth
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 20 + 10 * n, 60 + 50 * n);
        cairo_line_to(cr, x + 44, 0);
        SetColour(cr, {0.16, 0.15, 0.16});
        cairo_fill(cr);
        break;
      case TGround::Wreck:  // masts of an old wreck out in the bay
        if (k % 2 == 1) {
          for (int m = 0; m < 2; ++m) {
            cairo_move_to(cr, x + 30 + 40 * m, h + 30);
            cairo_line_to(cr, x + 36 + 46 * m, h - 40 + 14 * m);
            cairo_set_line_width(cr, 3);
            SetColour(cr, {0.25, 0.20, 0.16});
            cairo_stroke(cr);
          }
          Box(cr, x + 10, h + 24, 110, 10, {0.28, 0.22, 0.18});
        }
        break;
      case TGround::Island:  // islets with palms against the sunset
        cairo_move_to(cr, x, h + 4);
        cairo_curve_to(cr, x + 20, h - 16, x + 70, h - 16, x + 100, h + 4);
        SetColour(cr, {0.22, 0.18, 0.26});
        cairo_fill(cr);
        cairo_move_to(cr, x + 50, h - 12);
        cairo_curve_to(cr, x + 52, h - 30, x + 58, h - 44, x + 62, h - 52);
        cairo_set_line_width(cr, 3);
        SetColour(cr, {0.22, 0.18, 0.26});
        cairo_stroke(cr);
        for (int f = 0; f < 5; ++f) {
          const double a = -2.6 + f * 0.55;
          cairo_move_to(cr, x + 62, h - 52);
          cairo_curve_to(cr, x + 62 + 12 * std::cos(a), h - 58 + 6 * std::sin(a), x + 62 + 22 * std::cos(a), h - 52 + 14 * std::sin(a) + 6,
                         x + 62 + 26 * std::cos(a), h - 46 + 16 * std::sin(a) + 8);
          cairo_set_line_width(cr, 2.5);
          cairo_stroke(cr);
        }
        break;
      case TGround::Moon:  // dark dunes beyond the water
        cairo_move_to(cr, x - 40, h);
        cairo_curve_to(cr, x, h - 18, x + 90, h - 22, x + 160, h);
        SetColour(cr, {0.06, 0.08, 0.14});
        cairo_fill(cr);
        break;
      case TGround::Temple:  // columns and a pediment on the far shore
        for (int c = 0; c < 5; ++c) Box(cr, x + c * 18, h - 40, 8, 40, {0.86, 0.78, 0.62});
        Box(cr, x - 6, h - 46, 92, 6, {0.80, 0.70, 0.54});
        Roof(cr, x - 6, h - 46, 92, 14, {0.74, 0.62, 0.46});
        break;
    }
  }
}

}  // namespace

bf::TPicture DrawCoastBackground(int scene, int width) {
  const TCoastLook& look = Looks[std::clamp(scene, 3, 12) - 3];
  const bool cave = look.Kind == TGround::Cave;
  bf::TPicture picture = bf::MakePicture(width, BackHeight, true, 255);
  PaintPixels(picture, [&](int x, int y, TColour& c, double& alpha) {
    alpha = 1.0;
    const double edge = look.Shore + 6 * std::sin(x * 0.013 + look.Seed) + 4 * std::sin(x * 0.037 + 1);
    if (y < look.Horizon) {
      c = Lerp(look.SkyTop, look.SkyLow, std::pow(y / double(look.Horizon), 1.5));
      if (cave) c = look.Ground.Scaled(0.55 + 0.3 * StoneNoise(x, y, look.Seed + 9));
      else c = c.Mixed({1, 1, 1}, 0.10 * Smooth(0.55, 0.8, Noise(x, y * 3, 60, look.Seed + 3)));
      return;
    }
    if (y < edge) {
      const double t = (y - look.Horizon) / double(look.Shore - look.Horizon);
      c = Lerp(look.SeaFar, look.SeaNear, t);
      const double glint = Smooth(0.72, 0.9, Noise(x, y * 6, 18, look.Seed + 5)) * (1 - t);
      c = c.Mixed(look.SkyLow.Mixed({1, 1, 1}, 0.3), 0.40 * glint);
      if (edge - y < 5) c = c.Mixed({0.95, 0.96, 0.95}, 0.7 * (1 - (edge - y) / 5));  // foam
      return;
    }
    c = GroundAt(look, x, y, edge);
    if (cave) c = c.Scaled(0.75 + 0.35 * Smooth(BackHeight, look.Shore, y));  // darker towards the back wall
  });
  TCanvas canvas(width, BackHeight);
  canvas.PutPicture(picture, 0, 0);
  if (look.Kind == TGround::Moon) {
    Stars(canvas, width, look.Horizon - 10, look.Seed);
    Glow(canvas.Cr(), width * 0.3, 48, 60, {0.8, 0.85, 1.0}, 0.35);
    cairo_arc(canvas.Cr(), width * 0.3, 48, 20, 0, 2 * M_PI);
    SetColour(canvas.Cr(), {0.96, 0.96, 0.90});
    cairo_fill(canvas.Cr());
  } else if (look.Kind == TGround::Island || look.Kind == TGround::Temple) {
    Sun(canvas, width * 0.6, look.Horizon - 6, 16, {1.0, 0.66, 0.40});
  }
  Landmarks(canvas, look, width);
  if (look.Kind != TGround::Quay && look.Kind != TGround::Temple && look.Kind != TGround::Cave)
    Pebbles(canvas, width, look.Shore + 40, look.Seed + 11);
  return canvas.Picture();
}

}  // namespace forge
