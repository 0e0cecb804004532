// Turns a car design into pictures: the car itself (RGBA with its soft shadow) and the glow
// of its brake lights, both at the given size.
#pragma once

#include "tools/data/Canvas.h"
#include "tools/data/CarModel.h"

Canvas RenderCar(const CarDesign& design, int width, int height);
Canvas RenderBrakeGlow(const CarDesign& design, int width, int height);

// Where the tail lights sit, shared by the car and its brake glow so the two line up.
struct TailLight {
  float x, y, halfWidth, halfHeight;
};
TailLight TailLightOf(const CarDesign& design, int side);
