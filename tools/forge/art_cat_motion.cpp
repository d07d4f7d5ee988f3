// art_cat_motion.cpp: what the cat does in each sheet, second by second, and the sheets drawn
// cell by cell. Every reaction begins and ends in the pose of rest, so that the game's half-second
// cross-fades to and from rest never show a jump.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/forge/art_canvas.h"
#include "tools/forge/art_cat.h"

namespace forge {

namespace {

double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
// 0 before a, rising to 1 at b.
double Ramp(double t, double a, double b) { return Smooth((t - a) / (b - a)); }
// 0 outside [a, b], a smooth hump of 1 in the middle.
double Hump(double t, double a, double b) {
  if (t <= a || t >= b) return 0;
  return std::sin(M_PI * (t - a) / (b - a));
}
// Falls to rest between a and b: 1 before, 0 after.
double Settle(double t, double a, double b) { return 1 - Ramp(t, a, b); }

double Wave(double t, double period, double offset = 0) { return std::sin(2 * M_PI * (t / period + offset)); }

// The living movements of rest: breathing, the tail, the eyes wandering, a blink and an ear flick.
// Periods divide the rest loop's 4.8 s, so the loop closes.
TCatPose RestPose(double t) {
  TCatPose p;
  p.Squash = 1 + 0.014 * Wave(t, 2.4);
  p.Tail = 0.55 * Wave(t, 4.8) + 0.15 * Wave(t, 1.6);
  p.LookX = 0.30 * Wave(t, 4.8, 0.1);
  p.LookY = 0.10 * Wave(t, 2.4);
  p.HeadTilt = 0.04 * Wave(t, 4.8, 0.3);
  p.Eyes = 1 - std::max(Hump(t, 1.50, 1.74), Hump(t, 1.86, 2.10));
  p.EarR = 0.35 * Hump(t, 3.30, 3.50);
  return p;
}

// Blends every value from `a` to `b` by w (0 all a, 1 all b).
TCatPose Mix(const TCatPose& a, const TCatPose& b, double w) {
  auto m = [w](double x, double y) { return x + (y - x) * w; };
  TCatPose p = w < 0.5 ? a : b;
  p.X = m(a.X, b.X), p.Y = m(a.Y, b.Y), p.Squash = m(a.Squash, b.Squash), p.Lean = m(a.Lean, b.Lean);
  p.HeadX = m(a.HeadX, b.HeadX), p.HeadY = m(a.HeadY, b.HeadY), p.HeadTilt = m(a.HeadTilt, b.HeadTilt);
  p.LookX = m(a.LookX, b.LookX), p.LookY = m(a.LookY, b.LookY), p.Eyes = m(a.Eyes, b.Eyes), p.Pupil = m(a.Pupil, b.Pupil);
  p.EarL = m(a.EarL, b.EarL), p.EarR = m(a.EarR, b.EarR), p.Tail = m(a.Tail, b.Tail), p.TailUp = m(a.TailUp, b.TailUp);
  p.Puff = m(a.Puff, b.Puff), p.PawL = m(a.PawL, b.PawL), p.PawR = m(a.PawR, b.PawR);
  p.ReachL = m(a.ReachL, b.ReachL), p.ReachR = m(a.ReachR, b.ReachR), p.Mouth = m(a.Mouth, b.Mouth), p.Wet = m(a.Wet, b.Wet);
  return p;
}

// A flake comes down onto the cat: it looks up, leaps for it with both paws, bats at the flakes
// that follow, catches one on its nose and sneezes it off.
TCatPose FlakePose(double t) {
  TCatPose p = RestPose(t);
  TCatPose a = p;
  a.LookY = -1;
  a.LookX = 0.1 * Wave(t, 1.2);
  a.HeadY = -2 * (1 - Hump(t, 0.2, 1.2));
  a.HeadTilt = -0.08;
  a.Pupil = 1.25;
  a.TailUp = 0.4;
  a.Tail = 0.6 * Wave(t, 0.8);
  const double jump = Hump(t, 0.35, 1.05);
  a.Y = -8 * jump;
  a.Squash = 1 - 0.10 * Hump(t, 0.15, 0.38) + 0.02 * jump - 0.08 * Hump(t, 1.02, 1.30);
  a.PawL = std::max(jump, Hump(t, 1.6, 2.1) + Hump(t, 2.9, 3.4));
  a.PawR = std::max(jump, Hump(t, 2.2, 2.7) + Hump(t, 3.4, 3.8) * 0.7);
  a.Mouth = 0.45 * (Hump(t, 1.6, 2.2) + Hump(t, 2.8, 3.3));
  // The flake on the nose, and the sneeze that shakes it off.
  a.FlakeOnNose = t > 3.9 && t < 4.55;
  const double sneeze = Hump(t, 4.3, 5.0);
  a.HeadTilt += 0.22 * sneeze * std::sin(2 * M_PI * 5 * (t - 4.3));
  a.LookX = a.FlakeOnNose ? 0 : a.LookX;
  a.LookY = a.FlakeOnNose ? 0.9 : a.LookY * Settle(t, 4.3, 4.6);
  a.Eyes = t > 4.45 && t < 4.85 ? 0 : 1;
  a.SqueezedEyes = true;
  a.EarL = a.EarR = 0.4 * sneeze;
  a.HeadY -= 3 * Hump(t, 4.3, 4.6);
  return Mix(a, p, Ramp(t, 5.0, 5.9));
}

// A glint rolls to the cat's lower left: it crouches and wiggles, pounces, bats at it with both
// paws, sits up to watch it, pounces once more and sits back content.
TCatPose PlayPose(double t) {
  TCatPose p = RestPose(t);
  TCatPose a = p;
  const double watch = Ramp(t, 0.0, 0.45);
  a.LookX = -1 * watch;
  a.LookY = 0.85 * watch;
  a.HeadX = -7 * watch;
  a.HeadY = 4 * watch;
  a.HeadTilt = -0.16 * watch;
  a.Pupil = 1 + 0.4 * watch;
  a.Lean = -0.07 * watch;
  a.EarL = a.EarR = -0.15 * watch;
  const double crouch = Ramp(t, 0.4, 0.8) * Settle(t, 1.1, 1.3) + Ramp(t, 3.7, 3.95) * Settle(t, 4.1, 4.3);
  a.Squash -= 0.12 * crouch;
  a.X = 2.2 * crouch * Wave(t, 0.32);
  a.Tail = crouch > 0.1 ? 0.9 * Wave(t, 0.4) : 0.7 * Wave(t, 1.2);
  const double pounce1 = Ramp(t, 1.15, 1.45) * Settle(t, 3.0, 3.5);
  const double pounce2 = Ramp(t, 4.15, 4.45) * Settle(t, 4.8, 5.3);
  const double pounce = std::max(pounce1, pounce2);
  a.X += -20 * pounce;
  a.Y = -14 * (Hump(t, 1.15, 1.5) + Hump(t, 4.15, 4.5));
  a.Lean += -0.10 * pounce;
  a.ReachL = std::clamp(pounce * (0.55 + 0.45 * Hump(t, 1.7, 2.1) + 0.45 * Hump(t, 2.5, 2.9)), 0.0, 1.0);
  a.ReachR = std::clamp(pounce * (0.35 + 0.6 * Hump(t, 2.1, 2.5) + 0.3 * Hump(t, 4.5, 4.8)), 0.0, 1.0);
  a.Mouth = 0.35 * (Hump(t, 1.3, 1.8) + Hump(t, 4.3, 4.8));
  // Content at the end: eyes shut in a smile.
  a.Eyes = t > 5.0 && t < 5.45 ? 0 : 1;
  a.HappyEyes = true;
  return Mix(a, p, Ramp(t, 5.1, 5.6));
}

// A splash of water from above: the cat shakes itself dry, ears flapping and drops flying, then
// blinks, still fluffed, and smooths back to rest.
TCatPose ShakePose(double t) {
  TCatPose p = RestPose(t);
  TCatPose a = p;
  const double shake = Ramp(t, 0.0, 0.12) * Settle(t, 1.25, 1.65);
  const double swing = std::sin(2 * M_PI * 5.0 * t);
  a.Lean = 0.20 * shake * swing;
  a.HeadTilt = 0.42 * shake * std::sin(2 * M_PI * 5.0 * t - 0.9);
  a.HeadX = 6 * shake * swing;
  a.EarL = 0.2 + 0.7 * shake * std::abs(std::sin(2 * M_PI * 5.0 * t + 0.5));
  a.EarR = 0.2 + 0.7 * shake * std::abs(std::sin(2 * M_PI * 5.0 * t - 0.5));
  a.Eyes = shake > 0.3 ? 0 : 1 - Hump(t, 2.05, 2.3);
  a.SqueezedEyes = shake > 0.3;
  a.Wet = Settle(t, 0.5, 1.9);
  a.Puff = 0.7 * Ramp(t, 0.2, 0.8) * Settle(t, 2.0, 3.0);
  a.Squash = 1 - 0.05 * shake;
  a.Tail = 0.9 * shake * std::sin(2 * M_PI * 5.0 * t + 1.5) + (1 - shake) * p.Tail;
  a.Mouth = 0.2 * Hump(t, 1.6, 2.0);
  return Mix(a, p, Ramp(t, 2.6, 3.2));
}

// A bang at the lower left: the cat leaps up with its fur on end and its ears flat, lands
// crouched and trembling, stares at the spot, and calms down slowly.
TCatPose ScaredPose(double t) {
  TCatPose p = RestPose(t);
  TCatPose a = p;
  const double leap = Hump(t, 0.12, 0.82);
  const double fright = Ramp(t, 0.0, 0.15) * Settle(t, 3.4, 5.2);
  a.Y = -36 * leap;
  a.X = 14 * Ramp(t, 0.12, 0.7) * Settle(t, 3.6, 5.4) + 1.3 * fright * (t > 0.9 ? Wave(t, 0.11) : 0);
  a.Squash = 1 - 0.12 * Hump(t, 0.0, 0.16) + 0.04 * leap - 0.12 * Hump(t, 0.8, 1.05) - 0.06 * fright * (t > 1.0);
  a.Puff = fright;
  a.TailUp = fright;
  a.Tail = 0.15 * Wave(t, 0.5) * fright + (1 - fright) * p.Tail;
  a.EarL = a.EarR = 0.95 * fright;
  a.Pupil = 1 - 0.55 * fright;
  a.LookX = -0.9 * fright + p.LookX * (1 - fright);
  a.LookY = 0.6 * fright + p.LookY * (1 - fright);
  a.Mouth = Ramp(t, 0.05, 0.2) * Settle(t, 1.2, 2.2);
  a.HeadY = 5 * fright;
  a.PawL = a.PawR = 0.5 * leap;
  // A relieved blink once it is over.
  a.Eyes = 1 - Hump(t, 4.6, 4.95);
  return Mix(a, p, Ramp(t, 5.3, 6.1));
}

}  // namespace

const std::vector<TCatSheet>& CatSheets() {
  static const std::vector<TCatSheet> sheets{
      {"cat_idle1", "efCatIdle.xml", 2130, 2304, 12, 25},     {"cat_flake1", "efCatFlake.xml", 2640, 3344, 16, 25},
      {"cat_play1", "efCatPlay.xml", 2680, 2496, 12, 20},     {"cat_otrah1", "efCatOtrah.xml", 2490, 2007, 9, 25},
      {"cat_scared1", "efCatScared.xml", 2510, 4607, 17, 25}, {"cat_walking1", "efCatWalk.xml", 2260, 2240, 10, 25}};
  return sheets;
}

const TCatSheet& CatSheetOf(TCatMotion motion) { return CatSheets()[static_cast<size_t>(motion)]; }

TCatPose CatPoseAt(TCatMotion motion, double seconds) {
  switch (motion) {
    case TCatMotion::Flake: return FlakePose(seconds);
    case TCatMotion::Play: return PlayPose(seconds);
    case TCatMotion::Shake: return ShakePose(seconds);
    case TCatMotion::Scared: return ScaredPose(seconds);
    default: return RestPose(seconds);
  }
}

namespace {

// Drops flung off while shaking: each flies out from the body and fades.
void FlungDrops(cairo_t* cr, double t) {
  const double shake = Ramp(t, 0.0, 0.12) * Settle(t, 1.1, 1.5);
  if (shake <= 0) return;
  for (int k = 0; k < 14; ++k) {
    const double life = std::fmod(t * 2.2 + k / 14.0, 1.0);
    const double angle = -M_PI * (0.05 + 0.9 * Noise(k, 1, 1, 95)) + (k % 2 ? 0 : M_PI * 0.12);
    const double r = 40 + 75 * life;
    const double x = r * std::cos(angle), y = -10 + r * std::sin(angle) * 0.9 + 30 * life * life;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle + M_PI / 2);
    cairo_scale(cr, 0.9, 1.4);
    cairo_arc(cr, 0, 0, 2.6, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, {0.62, 0.86, 1.0}, 0.9 * shake * (1 - life));
    cairo_fill(cr);
  }
}

void DrawCell(cairo_t* cr, TCatMotion motion, int cell) {
  const TCatSheet& sheet = CatSheetOf(motion);
  const double t = sheet.TimeOf(cell);
  if (motion == TCatMotion::Walk) {
    // Four steps and two tail sways in the 4 s loop, one blink.
    const double seconds = sheet.Seconds();
    const double eyes = 1 - Hump(t, 2.3, 2.54);
    DrawWalkingCat(cr, std::fmod(t * 4 / seconds, 1.0), std::fmod(t * 2 / seconds, 1.0), eyes);
    return;
  }
  DrawSittingCat(cr, CatPoseAt(motion, t));
  if (motion == TCatMotion::Shake) FlungDrops(cr, t);
}

}  // namespace

bf::TPicture DrawCatSheet(TCatMotion motion) {
  const TCatSheet& sheet = CatSheetOf(motion);
  TCanvas canvas(sheet.Width, sheet.Height);
  cairo_t* cr = canvas.Cr();
  const int w = sheet.CellWidth(), h = sheet.CellHeight();
  for (int cell = 0; cell < sheet.Cells(); ++cell) {
    const int x = cell % CatSheetColumns * w, y = cell / CatSheetColumns * h;
    cairo_save(cr);
    // Nothing may spill into the next cell: the game cuts frames by the grid.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    DrawCell(cr, motion, cell);
    cairo_restore(cr);
  }
  return canvas.Picture();
}

bf::TPicture DrawCatCell(TCatMotion motion, int cell) {
  const TCatSheet& sheet = CatSheetOf(motion);
  if (cell < 0 || cell >= sheet.Cells()) throw std::out_of_range("no such cell of " + std::string(sheet.Name));
  TCanvas canvas(sheet.CellWidth(), sheet.CellHeight());
  cairo_translate(canvas.Cr(), sheet.CellWidth() / 2, sheet.CellHeight() / 2);
  DrawCell(canvas.Cr(), motion, cell);
  return canvas.Picture();
}

}  // namespace forge
