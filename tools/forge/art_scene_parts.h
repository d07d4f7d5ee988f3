// art_scene_parts.h: the pieces the scene backgrounds share: blends, sand, pebbles, a low sun.
#pragma once

#include <cstdint>

#include "graphics/picture_codec.h"
#include "tools/forge/art_canvas.h"

namespace forge {

constexpr int BackHeight = 590;

// Sand with wind ripples and grain; `wet` darkens it towards the water line.
TColour Sand(int x, int y, const TColour& dry, double wet, uint32_t seed);
void Pebbles(TCanvas& canvas, int width, int top, uint32_t seed);
void Sun(TCanvas& canvas, double x, double y, double r, const TColour& c);

// Scenes 3 to 12, each a stretch of the coast with its own ground, water and landmarks.
bf::TPicture DrawCoastBackground(int scene, int width);

}  // namespace forge
