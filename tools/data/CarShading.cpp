// The shading of the car's surfaces under one light from the upper left.
#include "tools/data/CarShading.h"

#include <cmath>

namespace {

Normal Normalised(float x, float y, float z) {
  float length = std::sqrt(x * x + y * y + z * z);
  return {x / length, y / length, z / length};
}

const Normal kLight = Normalised(-0.5f, -0.65f, 0.75f);
// Halfway between the light and the viewer straight above, for the specular highlight.
const Normal kHalfway = Normalised(kLight.x, kLight.y, kLight.z + 1.0f);

float Dot(Normal a, Normal b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

Normal NormalFromSlopes(float dx, float dy) { return Normalised(-dx, -dy, 1.0f); }

Rgb ShadePaint(Rgb base, Normal n, float gloss) {
  float diffuse = std::fmax(Dot(n, kLight), 0.0f);
  float sky = 0.5f + 0.5f * n.z;
  float highlight = std::pow(std::fmax(Dot(n, kHalfway), 0.0f), 48.0f);
  float sheen = std::pow(std::fmax(Dot(n, kHalfway), 0.0f), 8.0f);
  Rgb lit = Scale(base, 0.22f * sky + 0.95f * diffuse);
  float white = gloss * (0.75f * highlight + 0.12f * sheen);
  return Add(lit, {white, white, white});
}

Rgb ShadeGlass(Normal n, float x, float y, float frosted) {
  // The reflected ray's forward tilt picks a colour from a sky that is bright ahead, dark behind.
  float forward = -2.0f * n.z * n.y;
  float skyMix = SmoothStep(-0.3f, 0.6f, forward);
  Rgb glass = Mix(Hex(0x141C2A), Hex(0x5A7590), skyMix);
  // Two diagonal streaks across the pane.
  float band = x * 0.9f + y;
  float streaks =
      0.30f * SmoothStep(2.6f, 0.6f, std::fabs(band + 4.0f)) + 0.16f * SmoothStep(1.3f, 0.3f, std::fabs(band - 4.5f));
  glass = Add(glass, {streaks, streaks, streaks * 1.1f});
  float highlight = std::pow(std::fmax(Dot(n, kHalfway), 0.0f), 60.0f) * 0.6f;
  glass = Add(glass, {highlight, highlight, highlight});
  return Mix(glass, Hex(0x8E969C), frosted);
}

Rgb ShadeMatt(Rgb base, Normal n) {
  float diffuse = std::fmax(Dot(n, kLight), 0.0f);
  return Scale(base, 0.35f + 0.8f * diffuse);
}
