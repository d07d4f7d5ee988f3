// picture_ops.h: the picture operations of the image scripts (compose, alpha merge, flips, hue
// change, rotation, scaling, crop) on decoded pictures. The arithmetic is exact as stored
// pictures expect it: round means to the nearest integer with halves to even, div truncates.
#pragma once

#include "base/geometry.h"
#include "graphics/picture_codec.h"

namespace bf {

// One picture drawn into the canvas: its source rectangle (inclusive corners) goes to (X, Y).
struct TDrawParams {
  TRect Source;
  int X = 0;
  int Y = 0;
  int Tint = 0;  // 0: no tint; otherwise colour bytes are pulled towards the colour below
  int Red = 255;
  int Green = 255;
  int Blue = 255;
  int Opacity = 255;
  bool First = true;  // the first picture of a script replaces the canvas instead of blending
};

// Draws the picture's colours into the canvas. Pixels of the rectangle outside the picture, and
// targets outside the canvas, are skipped.
void ComposePicture(const TPicture& picture, TPicture& canvas, const TDrawParams& params);
// Merges the alpha of `picture` (which has alpha) into the canvas's alpha.
void MergeAlpha(const TPicture& picture, TPicture& canvas, const TDrawParams& params);

void FlipRows(TPicture& picture);     // row r with row height - 1 - r
void FlipColumns(TPicture& picture);  // column c with column width - 1 - c

// Shifts hue, saturation and lightness on the 0..240 scale. The stored bytes (blue, green, red)
// are taken as (red, green, blue), so positive hue shifts turn the wheel the other way round.
void ChangeHue(TPicture& picture, int hue, int saturation, int lightness);

// Turns the picture by `radians` about (centreX, centreY); the result has the source's size.
TPicture RotatePicture(const TPicture& source, double radians, double centreX, double centreY);
// Resamples the picture to width x height.
TPicture ScalePicture(const TPicture& source, int width, int height);
// The part from (left, top) up to, not including, (right, bottom), with an alpha channel.
TPicture CropPicture(const TPicture& source, int left, int top, int right, int bottom);

}  // namespace bf
