// Renders a car at four times its size and averages down: shadow, tyres, the shaded body
// with its glass, then lamps, panel lines and, for a wreck, soot, cracks and smoke.
#include "tools/data/CarRender.h"

#include <cmath>
#include <vector>

#include "tools/data/CarDamage.h"
#include "tools/data/CarShading.h"

namespace {

// Each final pixel is built from 4 × 4 = 16 samples, averaged by Downsampled.
constexpr int kSuper = 4;

struct Lamp {
  float x, y, halfWidth, halfHeight, angle;
};

// The lamp is mirrored by the sign of side and tilted ±0.22 rad. With the default design it sits
// at x = ±(30 − 3 − 7.5) = ±19.5, y = −66 + 4.2 = −61.8.
Lamp HeadLampOf(const CarDesign& d, int side) {
  return {static_cast<float>(side) * (d.halfWidth - d.noseNarrowing - 7.5f), -d.halfLength + 4.2f, 6.0f, 2.4f,
          static_cast<float>(side) * 0.22f};
}

// Rotates the point into the lamp's own frame, then measures a rounded box there.
float LampDistance(const Lamp& lamp, float x, float y) {
  float c = std::cos(lamp.angle), s = std::sin(lamp.angle);
  float px = x - lamp.x, py = y - lamp.y;
  return BoxDistance(c * px + s * py, -s * px + c * py, 0.0f, 0.0f, lamp.halfWidth, lamp.halfHeight, 1.8f);
}

// Thin grooves between panels: bonnet, doors, boot lid.
float PanelGap(const CarDesign& d, float x, float y) {
  // Using |x| makes every line serve both sides. gap starts huge so the first fmin takes a real
  // distance. The result is negative inside a groove 0.3 units wide on either side of the line.
  float ax = std::fabs(x);
  float gap = 1e9f;
  auto across = [&](float lineY, float halfSpan) {
    gap = std::fmin(gap, SegmentDistance(ax, y, 0.0f, lineY, halfSpan, lineY, 0.3f));
  };
  // These are the bonnet line, 5 ahead of the windscreen base, and the boot line, 3.5 behind the
  // rear window base. With the defaults they fall at −27 and 37.5.
  across(d.windscreenBase - 5.0f, d.cabinHalfWidth - 2.0f);
  across(d.rearBase + 3.5f, d.cabinHalfWidth - 2.0f);
  // Door edges run across the sill, between the cabin and the body's side.
  float sillIn = d.cabinHalfWidth + 0.5f, sillOut = d.halfWidth + 2.0f;
  // The middle line uses the same 55% point as PartAt's B-pillar, so with the defaults the lines
  // fall at −5, 9.2 and 24.
  for (float lineY : {d.roofFront - 1.0f, d.roofFront + (d.roofRear - d.roofFront) * 0.55f, d.roofRear + 4.0f})
    gap = std::fmin(gap, SegmentDistance(ax, y, sillIn, lineY, sillOut, lineY, 0.3f));
  return gap;
}

Rgb TyreColour(const CarGeometry& car, float x, float y, int side, int axle) {
  const CarDesign& d = car.Design();
  float centreY = axle == 0 ? d.frontAxle : d.rearAxle;
  // Grooves repeat every 2.6 units along the tyre. The first 1.0 of each period is brighter by
  // 0.05, and the +0.4 shifts where the pattern starts.
  float tread = std::fmod(std::fabs(y - centreY) + 0.4f, 2.6f) < 1.0f ? 0.05f : 0.0f;
  // Lit from the left: the left shoulder of each tyre catches a little light.
  float shoulder = 0.06f * SmoothStep(2.0f, -4.0f, x - static_cast<float>(side) * (d.halfWidth - 3.2f));
  float v = 0.09f + tread + shoulder;
  return {v, v, v * 1.08f};
}

Rgb BodyColour(const CarGeometry& car, CarPart part, Normal n, float x, float y) {
  const CarDesign& d = car.Design();
  float frosted = 0.0f;
  // Burned paint loses its shine.
  float gloss = 1.0f - 0.8f * d.damage;
  switch (part) {
    case CarPart::Paint:
      return ShadePaint(d.paint, n, gloss);
    case CarPart::Trim:
    case CarPart::Roof:
      return ShadePaint(d.trim, n, gloss);
    case CarPart::Windscreen:
      frosted = WindscreenCracks(d, x, y);
      return ShadeGlass(n, x, y, frosted);
    case CarPart::SideWindow:
      return ShadeGlass(n, x, y, 0.15f * d.damage);
    case CarPart::RearWindow:
      return d.damage > 0.0f ? ShatteredPane(d, x, y) : ShadeGlass(n, x, y, 0.0f);
    case CarPart::Seal:
      return ShadeMatt(Hex(0x1E2024), n);
    case CarPart::Wing:
      return ShadePaint(Hex(0x2C2E34), n, 0.8f);
    case CarPart::Sign:
      return ShadePaint(Hex(0xFFF4C8), n, 0.6f);
  }
  // Reached only for a value outside the enum's listed cases.
  return d.paint;
}

// Lamps and grille over the shaded body: the colour they show at a point, or the body's own.
Rgb Fittings(const CarDesign& d, float x, float y, Rgb under) {
  // The first lamp hit returns, so for each side the headlamp is tested before the tail light. The
  // grille is tested only where no lamp matched.
  for (int side : {-1, 1}) {
    float head = LampDistance(HeadLampOf(d, side), x, y);
    if (head < 0.0f) {
      if (d.damage > 0.0f) return Mix(Hex(0x2A2A2C), Hex(0x8A8A80), SmoothStep(-0.5f, -2.0f, head) * 0.4f);
      // A chrome rim, the lens, and the bright bulb glint towards the outer end.
      Rgb lens = Mix(Hex(0xB8C2CC), Hex(0xFFFBE6), SmoothStep(-0.4f, -1.2f, head));
      // The glint is centred 2.5 units outward of the lamp's centre and fades to nothing 2.2 units
      // away.
      float glint = SmoothStep(
          2.2f, 0.0f,
          std::hypot(x - (HeadLampOf(d, side).x + static_cast<float>(side) * 2.5f), y - HeadLampOf(d, side).y));
      return Mix(lens, Hex(0xFFFFFF), glint);
    }
    TailLight tail = TailLightOf(d, side);
    float back = BoxDistance(x, y, tail.x, tail.y, tail.halfWidth, tail.halfHeight, 1.2f);
    if (back < 0.0f) {
      Rgb lens = Mix(Hex(0x6E0A0C), Hex(0xE0302A), SmoothStep(-0.3f, -1.2f, back));
      // The highlight is held back within about 1 unit of a spot 2 units inboard of the lamp's
      // centre, and reaches full strength 3 units from it.
      return Mix(lens, Hex(0xFF9A8A),
                 0.5f * SmoothStep(-1.0f, -2.0f, back) *
                     SmoothStep(1.0f, 3.0f, std::fabs(x - tail.x + static_cast<float>(side) * 2.0f)));
    }
  }
  float grille = BoxDistance(x, y, 0.0f, -d.halfLength + 2.2f, d.halfWidth * 0.42f, 1.3f, 1.0f);
  if (grille < 0.0f && d.damage <= 0.0f) return Hex(0x202226);
  return under;
}

}  // namespace

TailLight TailLightOf(const CarDesign& d, int side) {
  return {static_cast<float>(side) * (d.halfWidth - 11.0f), d.halfLength - 3.8f, 5.5f, 1.9f};
}

Canvas RenderCar(const CarDesign& design, int width, int height) {
  CarGeometry car(design);
  int w = width * kSuper, h = height * kSuper;
  float step = 1.0f / static_cast<float>(kSuper);
  // toX maps a sample's centre to car units. With width 64, i = 0 gives 0.125 − 32 = −31.875.
  auto toX = [&](int i) { return (static_cast<float>(i) + 0.5f) * step - static_cast<float>(width) * 0.5f; };
  auto toY = [&](int j) { return (static_cast<float>(j) + 0.5f) * step - static_cast<float>(height) * 0.5f; };

  // The height field once, so that slopes come from neighbours instead of more evaluations.
  std::vector<float> heights(static_cast<size_t>(w) * static_cast<size_t>(h));
  std::vector<float> body(heights.size());
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      size_t k = static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i);
      body[k] = car.BodyDistance(toX(i), toY(j));
      heights[k] = body[k] < 0.0f ? car.Height(toX(i), toY(j)) : 0.0f;
    }
  }
  // Clamping repeats the edge sample, so slopes across the picture's border come out flat.
  auto heightAt = [&](int i, int j) {
    i = std::clamp(i, 0, w - 1);
    j = std::clamp(j, 0, h - 1);
    return heights[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)];
  };

  Canvas hi(w, h);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      float x = toX(i), y = toY(j);
      // The shadow falls down and to the right, away from the light, softly.
      float shadowDistance = car.BodyDistance(x - 2.0f, y - 3.0f);
      for (int side : {-1, 1})
        for (int axle : {0, 1})
          shadowDistance = std::fmin(shadowDistance, car.TyreDistance(x - 2.0f, y - 3.0f, side, axle));
      hi.Blend(i, j, Hex(0x06080A), 0.45f * SmoothStep(3.0f, -2.5f, shadowDistance));

      for (int side : {-1, 1})
        for (int axle : {0, 1})
          if (car.TyreDistance(x, y, side, axle) < 0.0f) hi.Blend(i, j, TyreColour(car, x, y, side, axle), 1.0f);

      size_t k = static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i);
      if (body[k] >= 0.0f) continue;
      // The central difference gives the height change per supersample, and × kSuper turns it into
      // the change per unit. For example, neighbours of 1.0 and 1.5 give 0.25 × 4 = 1.0.
      float dx = (heightAt(i + 1, j) - heightAt(i - 1, j)) * 0.5f * static_cast<float>(kSuper);
      float dy = (heightAt(i, j + 1) - heightAt(i, j - 1)) * 0.5f * static_cast<float>(kSuper);
      Normal n = NormalFromSlopes(dx, dy);
      Rgb colour = BodyColour(car, car.PartAt(x, y), n, x, y);
      float gap = PanelGap(design, x, y);
      if (gap < 0.0f && car.PartAt(x, y) != CarPart::Windscreen) colour = Scale(colour, 0.55f);
      colour = Fittings(design, x, y, colour);
      // Scorching runs after the fittings, so lamps are sooted and faded too.
      if (design.damage > 0.0f) colour = Scorched(design, x, y, colour);
      hi.Blend(i, j, colour, 1.0f);
    }
  }
  Canvas out = hi.Downsampled(kSuper);
  // Smoke is blended onto the final-size picture, over everything else.
  if (design.damage > 0.0f) DrawSmoke(design, out);
  return out;
}

Canvas RenderBrakeGlow(const CarDesign& design, int width, int height) {
  Canvas glow(width, height);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      float x = static_cast<float>(px) + 0.5f - static_cast<float>(width) * 0.5f;
      float y = static_cast<float>(py) + 0.5f - static_cast<float>(height) * 0.5f;
      float core = 0.0f, halo = 0.0f;
      for (int side : {-1, 1}) {
        TailLight tail = TailLightOf(design, side);
        // Clamping at 0 makes the whole lamp interior count as distance 0, so the core there is 1.
        // Core falls to 0 at 1.6 units out. The halo at 3 units is exp(−0.5) ≈ 0.61, giving alpha
        // ≈ 0.49.
        float distance = std::fmax(BoxDistance(x, y, tail.x, tail.y, tail.halfWidth, tail.halfHeight, 1.5f), 0.0f);
        core = std::fmax(core, SmoothStep(1.6f, 0.0f, distance));
        halo = std::fmax(halo, std::exp(-distance * distance / 18.0f));
      }
      // A white-hot centre fading to red; alpha carries the falloff, so added on top it glows.
      float alpha = std::fmax(core, 0.8f * halo);
      // Pixels this faint stay at their zero start, fully transparent.
      if (alpha < 1.0f / 512.0f) continue;
      Rgb colour = Mix(Hex(0xFF1A0E), Hex(0xFF8068), core);
      // The pixel is stored premultiplied, overwriting rather than blending.
      glow.At(px, py) = {colour.r * alpha, colour.g * alpha, colour.b * alpha, alpha};
    }
  }
  return glow;
}
