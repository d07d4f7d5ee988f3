// art_cat.h: the cat's animation sheets: a ginger tabby drawn pose by pose with Cairo, ten cells
// to a row, the cat point at the centre of every cell.
#pragma once

#include <cairo.h>

#include <vector>

#include "graphics/picture_codec.h"

namespace forge {

constexpr int CatSheetColumns = 10;

struct TCatSheet {
  const char* Name;    // picture base, "cat_idle1"
  const char* Effect;  // the effect file that plays it
  int Width, Height;   // fixed: the game's decoded-picture cache makes the surface this size
  int Rows;            // rows of ten cells
  // Every cell is one frame; the effect that plays a sheet steps through all its cells at this
  // rate, so a reaction's sheet lasts exactly its effect's lifetime.
  int FramesPerSecond;
  int CellWidth() const { return Width / CatSheetColumns; }
  int CellHeight() const { return Height / Rows; }
  int Cells() const { return CatSheetColumns * Rows; }
  double Seconds() const { return Cells() / double(FramesPerSecond); }
  double TimeOf(int cell) const { return cell / double(FramesPerSecond); }
};

// In the order of the cat's animations: rest, the four bonus reactions (flake, play, shaking off
// water, scared) and the walk of the title.
enum class TCatMotion { Rest, Flake, Play, Shake, Scared, Walk };
const std::vector<TCatSheet>& CatSheets();
const TCatSheet& CatSheetOf(TCatMotion motion);

// The whole sheet, and one cell of it (for previews and tests).
bf::TPicture DrawCatSheet(TCatMotion motion);
bf::TPicture DrawCatCell(TCatMotion motion, int cell);

// The sitting cat's pose at one moment; every value 0 is the cat at rest looking ahead.
struct TCatPose {
  double X = 0, Y = 0;           // the whole cat, from its place (a jump is Y < 0)
  double Squash = 1;             // body height: < 1 crouching, > 1 stretching
  double Lean = 0;               // body tilt in radians, positive clockwise
  double HeadX = 0, HeadY = 0;   // the head from its seat on the neck
  double HeadTilt = 0;
  double LookX = 0, LookY = 0;   // the pupils, -1..1
  double Eyes = 1;               // 1 open, 0 shut
  bool HappyEyes = false;        // shut eyes drawn as smiling arcs
  bool SqueezedEyes = false;     // shut eyes drawn as tight chevrons
  double Pupil = 1;              // pupil size: small when frightened, large at play
  double EarL = 0, EarR = 0;     // ears turned outwards, 1 flat
  double Tail = 0;               // tail sway -1..1
  double TailUp = 0;             // 0 curled on the ground, 1 raised
  double Puff = 0;               // bristled fur 0..1
  double PawL = 0, PawR = 0;     // front paws raised to the chest 0..1
  double ReachL = 0, ReachR = 0; // front paws reaching to the lower left 0..1
  double Mouth = 0;              // 0 closed, 1 wide open
  double Wet = 0;                // darker fur and drips 0..1
  bool FlakeOnNose = false;
};

// Draws the sitting cat with its cat point at the current origin; the ground lies 86 px below.
void DrawSittingCat(cairo_t* cr, const TCatPose& pose);
// The walking cat in profile, facing left, at `phase` (0..1) of its step; its feet meet the
// ground 62 px below the origin.
void DrawWalkingCat(cairo_t* cr, double phase, double tailPhase, double eyes);
// The pose of a sitting motion at `seconds` from its start.
TCatPose CatPoseAt(TCatMotion motion, double seconds);

}  // namespace forge
