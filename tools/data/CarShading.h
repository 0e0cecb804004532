// The light over the road (from the upper left, high up) and how paint, glass and chrome
// answer it, given a surface normal.
#pragma once

#include "tools/data/Canvas.h"

struct Normal {
  float x, y, z;
};

// Normal of a height field from its slopes (height per pixel along x and y).
Normal NormalFromSlopes(float dx, float dy);

// Glossy paint: diffuse light, a soft sky term and a sharp specular highlight.
Rgb ShadePaint(Rgb base, Normal n, float gloss);
// Tinted glass: dark, with the sky reflected by the slope and the bright streaks a screen shows.
Rgb ShadeGlass(Normal n, float x, float y, float frosted);
// Matt surfaces (rubber, plastic): diffuse light only.
Rgb ShadeMatt(Rgb base, Normal n);
