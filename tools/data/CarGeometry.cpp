// The car's outline, surface height and parts: a rounded body narrowed at the nose and the
// doors, a hip-roofed cabin whose slopes are glass, and for a wreck a crushed, dented front.
#include <cmath>

#include "tools/data/CarModel.h"
#include "tools/data/Noise.h"

namespace {

float SmoothMin(float a, float b, float k) {
  float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return Lerp(b, a, h) - k * h * (1.0f - h);
}

// A quarter-circle profile: 0 at the edge, 1 once depth reaches 1, with a vertical tangent at
// the edge so the body's sides read as rounded.
float RoundedEdge(float depth) {
  float t = 1.0f - Clamp01(depth);
  return std::sqrt(1.0f - t * t);
}

}  // namespace

float CarGeometry::Crumple(float x, float y) const {
  if (d_.damage <= 0.0f) return 0.0f;
  // The nose is pushed back, more on the left where the hit landed, with a jagged edge.
  float side = 0.65f - 0.35f * x / d_.halfWidth;
  float jag = ValueNoise(x, 0.0f, 3.0f, 64, 1, d_.seed + 11) * 2.5f;
  float reach = SmoothStep(-d_.halfLength + 30.0f, -d_.halfLength, y);
  return d_.damage * (9.0f * side + jag) * reach;
}

float CarGeometry::BodyDistance(float x, float y) const {
  float hl = d_.halfLength;
  y -= Crumple(x, y);
  // Narrower at the doors than over the arches, and tapering towards the nose.
  float arch = std::fmax(std::exp(-std::pow((y - d_.frontAxle) / 14.0f, 2.0f)),
                         std::exp(-std::pow((y - d_.rearAxle) / 14.0f, 2.0f)));
  float nose = SmoothStep(d_.frontAxle, -hl, y) * d_.noseNarrowing;
  float halfWidth = d_.halfWidth - d_.waist * (1.0f - arch) - nose;
  bool front = y < 0.0f;
  float corner = front ? d_.cornerFront : d_.cornerRear;
  float body = BoxDistance(x, y, 0.0f, 0.0f, halfWidth, hl, corner);
  // Mirrors on stalks just behind the windscreen's base.
  float mirrors = BoxDistance(std::fabs(x), y, d_.cabinHalfWidth + 5.5f, d_.windscreenBase + 6.0f, 4.5f, 2.2f, 1.8f);
  return SmoothMin(body, mirrors, 1.2f);
}

CarGeometry::CabinSlopes CarGeometry::Cabin(float x, float y) const {
  float u = x / d_.cabinHalfWidth;
  // The glass bows forward in the middle, as a curved windscreen does.
  float base = d_.windscreenBase - 4.0f * (1.0f - u * u);
  float roofFront = d_.roofFront - 2.0f * (1.0f - u * u);
  float rearBase = d_.rearBase + 3.0f * (1.0f - u * u);
  float roofRear = d_.roofRear + 1.5f * (1.0f - u * u);
  float along = 1.0f;
  if (y < roofFront) along = (y - base) / (roofFront - base);
  if (y > roofRear) along = (rearBase - y) / (rearBase - roofRear);
  // The cabin narrows towards the windscreen's top, like a real glasshouse.
  float taper = 1.5f * SmoothStep(roofFront + 6.0f, base, y);
  float across = (d_.cabinHalfWidth - taper - std::fabs(x)) / (d_.cabinHalfWidth - d_.roofHalfWidth);
  float inside = (along > 0.0f && across > 0.0f) ? 1.0f : 0.0f;
  return {Clamp01(along), Clamp01(across), inside};
}

float CarGeometry::Height(float x, float y) const {
  float depth = -BodyDistance(x, y);
  if (depth <= 0.0f) return 0.0f;
  float h = 6.0f * RoundedEdge(depth / 7.0f);
  CabinSlopes cabin = Cabin(x, y);
  if (cabin.inside > 0.0f) {
    float rise = SmoothMin(cabin.along, cabin.across, 0.12f);
    h += 9.0f * (1.0f - (1.0f - Clamp01(rise)) * (1.0f - Clamp01(rise)));
  }
  if (d_.spoiler) {
    h += 4.0f * RoundedEdge(-WingDistance(x, y) / 1.5f) * (WingDistance(x, y) < 0.0f ? 1.0f : 0.0f);
  }
  if (d_.damage > 0.0f) {
    // Dents all over, and the bonnet folded up into a ridge across it.
    float dents = FractalNoise(x + 40.0f, y + 80.0f, 16.0f, 64, 64, 2, d_.seed + 5) - 0.5f;
    float crushed = 1.0f + 2.0f * SmoothStep(d_.windscreenBase, -d_.halfLength, y);
    h += d_.damage * dents * 2.5f * crushed;
    // Creases across the crushed front, each at its own slant, as sheet metal folds.
    float front = SmoothStep(d_.windscreenBase, d_.windscreenBase - 8.0f, y);
    const float creases[][2] = {{26.0f, 0.25f}, {17.0f, -0.3f}, {9.0f, 0.15f}};
    for (const auto& crease : creases) {
      float fold = y - (-d_.halfLength + crease[0]) + crease[1] * x;
      h += d_.damage * 2.5f * std::exp(-fold * fold / 5.0f) * front;
    }
  }
  return h;
}

CarPart CarGeometry::PartAt(float x, float y) const {
  float ax = std::fabs(x);
  bool stripe = d_.stripes && ax > 3.0f && ax < 8.0f;
  if (d_.spoiler && WingDistance(x, y) < 0.0f) return CarPart::Wing;
  if (d_.roofSign && BoxDistance(x, y, 0.0f, (d_.roofFront + d_.roofRear) * 0.5f, 9.0f, 3.5f, 1.5f) < 0.0f)
    return CarPart::Sign;
  CabinSlopes cabin = Cabin(x, y);
  if (cabin.inside > 0.0f) {
    float rise = std::fmin(cabin.along, cabin.across);
    if (rise >= 0.999f) return stripe ? CarPart::Trim : d_.contrastRoof ? CarPart::Roof : CarPart::Paint;
    // Pillars stand where the slopes meet; a dark seal runs round every pane.
    float pillar = std::fabs(cabin.along - cabin.across);
    bool front = y < (d_.roofFront + d_.roofRear) * 0.5f;
    float pillarWidth = front ? 0.16f : 0.22f;
    if (pillar < pillarWidth) return d_.contrastRoof ? CarPart::Roof : CarPart::Paint;
    if (rise < 0.06f || rise > 0.93f || pillar < pillarWidth + 0.06f) return CarPart::Seal;
    if (cabin.along < cabin.across) return front ? CarPart::Windscreen : CarPart::RearWindow;
    // A B-pillar splits the side glass into front and rear windows.
    float middle = d_.roofFront + (d_.roofRear - d_.roofFront) * 0.55f;
    if (std::fabs(y - middle) < 1.6f) return CarPart::Paint;
    if (std::fabs(y - middle) < 2.3f) return CarPart::Seal;
    return CarPart::SideWindow;
  }
  return stripe ? CarPart::Trim : CarPart::Paint;
}

float CarGeometry::WingDistance(float x, float y) const {
  return BoxDistance(x, y, 0.0f, d_.halfLength - 7.5f, d_.halfWidth - 2.5f, 2.8f, 1.5f);
}

float CarGeometry::TyreDistance(float x, float y, int side, int axle) const {
  float centreX = static_cast<float>(side) * (d_.halfWidth - 3.2f);
  float centreY = axle == 0 ? d_.frontAxle : d_.rearAxle;
  float px = x - centreX, py = y - centreY;
  // A wreck's front left wheel is knocked askew.
  if (d_.damage > 0.0f && axle == 0 && side < 0) {
    float angle = 0.35f * d_.damage, c = std::cos(angle), s = std::sin(angle);
    float rx = c * px - s * py, ry = s * px + c * py;
    px = rx;
    py = ry;
  }
  return BoxDistance(px, py, 0.0f, 0.0f, 5.0f, 10.5f, 2.5f);
}
