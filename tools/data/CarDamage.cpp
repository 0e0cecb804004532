// The wreck's damage, all from the design's seed: soot patches by noise, cracks as rays and
// rings round an impact point, smoke as soft noisy discs.
#include "tools/data/CarDamage.h"

#include <cmath>
#include <numbers>

#include "tools/data/Noise.h"

float WindscreenCracks(const CarDesign& d, float x, float y) {
  if (d.damage <= 0.0f) return 0.0f;
  float hitX = -7.0f, hitY = (d.windscreenBase + d.roofFront) * 0.5f - 1.0f;
  float dx = x - hitX, dy = y - hitY;
  float radius = std::hypot(dx, dy);
  float angle = std::atan2(dy, dx) + std::numbers::pi_v<float>;
  constexpr int kRays = 11;
  float sector = 2.0f * std::numbers::pi_v<float> / kRays;
  float crack = 0.0f;
  for (int ray = 0; ray < kRays; ++ray) {
    float rayAngle = (static_cast<float>(ray) + HashUnit(static_cast<std::uint32_t>(ray), 1, d.seed) * 0.6f) * sector;
    float length = 7.0f + HashUnit(static_cast<std::uint32_t>(ray), 2, d.seed) * 14.0f;
    float apart = std::remainder(angle - rayAngle, 2.0f * std::numbers::pi_v<float>);
    if (radius < length && std::fabs(apart) * radius < 0.45f) crack = 1.0f;
  }
  // Two wobbly rings link the rays.
  for (float ring : {3.2f, 7.0f}) {
    float wobble = ValueNoise(angle * 4.0f, ring, 1.0f, 26, 16, d.seed + 3) * 1.4f;
    if (std::fabs(radius - ring - wobble) < 0.4f) crack = 1.0f;
  }
  if (radius < 1.4f) crack = 1.0f;
  return 0.25f + 0.7f * crack;
}

Rgb ShatteredPane(const CarDesign& d, float x, float y) {
  Rgb inside = Mix(Hex(0x231F1D), Hex(0x3A3430), SmoothStep(6.0f, -6.0f, x + y * 0.3f));
  float crumb = HashUnit(static_cast<std::uint32_t>(std::floor(x * 2.0f) + 1000.0f),
                         static_cast<std::uint32_t>(std::floor(y * 2.0f) + 1000.0f), d.seed + 9);
  return crumb > 0.9f ? Hex(0x9AA4AC) : inside;
}

Rgb Scorched(const CarDesign& d, float x, float y, Rgb colour) {
  // Faded towards a warm grey, as heat and dust leave paint.
  Rgb dull = Scale(Mix(colour, Hex(0x7A6A5A), 0.4f), 0.8f);
  // Soot gathers round the crushed nose; elsewhere only a few patches.
  float nose = SmoothStep(-d.halfLength + 60.0f, -d.halfLength + 12.0f, y) * 0.45f - 0.12f;
  float noise = FractalNoise(x + 50.0f, y + 90.0f, 12.0f, 64, 64, 4, d.seed + 21) + nose;
  float soot = SmoothStep(0.62f, 0.74f, noise);
  float rust = SmoothStep(0.5f, 0.62f, noise) * (1.0f - soot);
  Rgb burned = Mix(dull, Hex(0x5A3A22), rust * 0.6f);
  return Mix(burned, Hex(0x1C1714), soot * 0.9f);
}

void DrawSmoke(const CarDesign& d, Canvas& picture) {
  float centreX = static_cast<float>(picture.Width()) * 0.5f, centreY = static_cast<float>(picture.Height()) * 0.5f;
  struct Puff {
    float x, y, radius, opacity;
  };
  // From the bonnet, drifting back and to the right as it thins.
  const Puff puffs[] = {{-5.0f, -d.halfLength + 20.0f, 10.0f, 0.7f},
                        {3.0f, -d.halfLength + 30.0f, 12.0f, 0.6f},
                        {10.0f, -d.halfLength + 44.0f, 13.0f, 0.42f},
                        {-10.0f, -d.halfLength + 12.0f, 8.0f, 0.6f},
                        {16.0f, -d.halfLength + 60.0f, 12.0f, 0.25f}};
  for (int py = 0; py < picture.Height(); ++py) {
    for (int px = 0; px < picture.Width(); ++px) {
      float x = static_cast<float>(px) + 0.5f - centreX, y = static_cast<float>(py) + 0.5f - centreY;
      float density = 0.0f, light = 0.0f;
      for (const Puff& puff : puffs) {
        float r = std::hypot(x - puff.x, y - puff.y) / puff.radius;
        float amount = puff.opacity * std::exp(-r * r * 2.2f);
        density = density + amount - density * amount;
        // The upper left of each puff is lit.
        light += amount * SmoothStep(0.8f, -0.8f, ((x - puff.x) + (y - puff.y)) / puff.radius);
      }
      density *= 0.55f + 0.9f * FractalNoise(x + 30.0f, y + 30.0f, 6.0f, 32, 32, 3, d.seed + 33);
      if (density <= 0.003f) continue;
      Rgb smoke = Mix(Hex(0x5A5C60), Hex(0xB4B6BA), Clamp01(light / std::fmax(density, 0.01f) * 0.5f));
      picture.Blend(px, py, smoke, Clamp01(density));
    }
  }
}
