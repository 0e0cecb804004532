// The road: grainy asphalt with worn wheel tracks, patches and cracks; white edge lines and
// dashed lane lines; red and white kerbs; mown grass with bushes. Everything placed along the
// road repeats every kRoadHeight rows, so the picture joins itself top to bottom.
#include "tools/data/Road.h"

#include <cmath>

#include "tools/data/Noise.h"

namespace {

constexpr float kHeight = static_cast<float>(kRoadHeight);
constexpr int kLanes = 4;
constexpr float kAsphaltLeft = 86.0f, kAsphaltRight = 738.0f;
constexpr float kEdgeLineInset = 10.0f, kEdgeLineWidth = 8.0f;
constexpr float kLaneLeft = kAsphaltLeft + kEdgeLineInset + kEdgeLineWidth;
constexpr float kLaneWidth = (kAsphaltRight - kEdgeLineInset - kEdgeLineWidth - kLaneLeft) / kLanes;
constexpr float kDashPeriod = 192.0f, kDashLength = 88.0f, kDashWidth = 6.0f;
constexpr float kKerbWidth = 16.0f, kKerbBlock = 48.0f;
constexpr float kMowingStripe = 96.0f;

// The vertical distance from y to a feature at featureY on a road that repeats every kHeight.
float WrappedDy(float y, float featureY) { return std::remainder(y - featureY, kHeight); }

// Noise whose lattice wraps vertically at the road's height.
float RoadNoise(float x, float y, float cell, int octaves, std::uint32_t seed) {
  return FractalNoise(x, y, cell, 1 << 12, static_cast<int>(kHeight / cell), octaves, seed);
}

float Grain(int x, int y, std::uint32_t seed) {
  return HashUnit(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) - 0.5f;
}

Rgb Asphalt(int px, int py) {
  float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
  float blotches = RoadNoise(x, y, 96.0f, 3, 11) - 0.5f;
  float aggregate = RoadNoise(x, y, 6.0f, 2, 12) - 0.5f;
  float shade = 1.0f + 0.16f * blotches + 0.10f * aggregate + 0.16f * Grain(px, py, 13);
  // Tyres polish two darker tracks along each lane.
  float lane = std::fmod(x - kLaneLeft + 4.0f * kLaneWidth, kLaneWidth) - kLaneWidth * 0.5f;
  float tracks =
      std::fmax(std::exp(-std::pow((lane - 24.0f) / 9.0f, 2.0f)), std::exp(-std::pow((lane + 24.0f) / 9.0f, 2.0f)));
  shade -= 0.07f * tracks * (x > kLaneLeft && x < kAsphaltRight - kEdgeLineInset ? 1.0f : 0.0f);
  // The gutters next to the kerbs gather dust.
  float gutter = SmoothStep(14.0f, 0.0f, std::fmin(x - kAsphaltLeft, kAsphaltRight - x));
  Rgb base = Mix(Hex(0x50545B), Hex(0x6A6660), gutter * 0.6f);
  return Scale(base, shade);
}

// Darker, smoother rectangles of newer asphalt, and oil drips in the middle of the lanes.
float Repairs(float x, float y) {
  struct Patch {
    float x, y, halfWidth, halfHeight;
  };
  const Patch patches[] = {
      {180.0f, 140.0f, 34.0f, 22.0f}, {520.0f, 470.0f, 46.0f, 30.0f}, {640.0f, 90.0f, 26.0f, 40.0f}};
  float dark = 0.0f;
  for (const Patch& p : patches) {
    // Ragged edges: a patch follows no ruler.
    float ragged = (RoadNoise(x, y, 8.0f, 2, 23) - 0.5f) * 10.0f;
    float distance = BoxDistance(x, WrappedDy(y, p.y), p.x, 0.0f, p.halfWidth, p.halfHeight, 10.0f) + ragged;
    dark = std::fmax(dark, 0.08f * Clamp01(0.5f - distance));
  }
  for (int lane = 0; lane < kLanes; ++lane) {
    for (int drip = 0; drip < 3; ++drip) {
      std::uint32_t id = static_cast<std::uint32_t>(lane * 3 + drip);
      float cx = kLaneLeft + (static_cast<float>(lane) + 0.5f) * kLaneWidth + (HashUnit(id, 1, 21) - 0.5f) * 20.0f;
      float cy = HashUnit(id, 2, 21) * kHeight;
      float radius = 8.0f + HashUnit(id, 3, 21) * 10.0f;
      float r = std::hypot(x - cx, WrappedDy(y, cy) * 1.4f) / radius;
      dark = std::fmax(dark, 0.22f * std::exp(-r * r * 2.0f));
    }
  }
  return dark;
}

// Thin dark cracks: a few wandering lines, each a wobbling curve across part of a lane.
float Cracks(float x, float y) {
  float crack = 0.0f;
  for (int i = 0; i < 7; ++i) {
    std::uint32_t id = static_cast<std::uint32_t>(i);
    float cx = kLaneLeft + HashUnit(id, 4, 31) * kLaneWidth * kLanes;
    float cy = HashUnit(id, 5, 31) * kHeight;
    float dy = WrappedDy(y, cy);
    if (std::fabs(dy) > 40.0f) continue;
    float wobble = (ValueNoise(dy, static_cast<float>(i) * 17.0f, 9.0f, 4096, 64, 32) - 0.5f) * 16.0f;
    float distance = std::fabs(x - cx - wobble + dy * 0.3f);
    float fade = SmoothStep(40.0f, 20.0f, std::fabs(dy));
    crack = std::fmax(crack, fade * Clamp01(1.0f - distance / 1.0f) * 0.35f);
  }
  return crack;
}

// Lane paint coverage: solid edge lines and dashed lines between the lanes, worn by noise.
float LinePaint(float x, float y) {
  float paint = 0.0f;
  for (float left : {kAsphaltLeft + kEdgeLineInset, kAsphaltRight - kEdgeLineInset - kEdgeLineWidth}) {
    float distance = std::fabs(x - (left + kEdgeLineWidth * 0.5f)) - kEdgeLineWidth * 0.5f;
    paint = std::fmax(paint, Clamp01(0.5f - distance));
  }
  for (int line = 1; line < kLanes; ++line) {
    float centre = kLaneLeft + static_cast<float>(line) * kLaneWidth;
    float along = std::remainder(y - kDashLength * 0.5f, kDashPeriod);
    float distance = BoxDistance(x, along, centre, 0.0f, kDashWidth * 0.5f, kDashLength * 0.5f, 1.5f);
    paint = std::fmax(paint, Clamp01(0.5f - distance));
  }
  float wear = RoadNoise(x, y, 12.0f, 3, 41);
  return paint * (0.72f + 0.28f * SmoothStep(0.25f, 0.55f, wear));
}

Rgb Kerb(float x, float y, float inner, float outer) {
  float block = std::floor(y / kKerbBlock);
  bool red = static_cast<int>(block) % 2 == 0;
  Rgb colour = red ? Hex(0xC42A22) : Hex(0xE8E6E0);
  // A rounded top: lit on the side facing the light (left), shaded on the other.
  float across = (x - std::fmin(inner, outer)) / kKerbWidth;
  float light = 0.82f + 0.3f * std::sin(across * 3.14159f) - 0.18f * across;
  float inBlock = y - block * kKerbBlock;
  float joint = SmoothStep(1.5f, 0.0f, std::fmin(inBlock, kKerbBlock - inBlock));
  return Scale(colour, light * (1.0f - 0.35f * joint));
}

Rgb Grass(int px, int py) {
  float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
  float patches = RoadNoise(x, y, 48.0f, 3, 51);
  float blades = Grain(px, py, 52) + 0.5f * (RoadNoise(x, y, 3.0f, 1, 53) - 0.5f);
  bool lightStripe = static_cast<int>(std::floor(y / kMowingStripe)) % 2 == 0;
  Rgb base = Mix(Hex(0x3F7A27), Hex(0x5E9A34), patches);
  float shade = (lightStripe ? 1.06f : 0.95f) + 0.22f * blades;
  return Scale(base, shade);
}

// Round bushes on the verges, each with a shadow to its lower right.
void DrawBushes(Canvas& road) {
  Random random(71);
  for (int i = 0; i < 14; ++i) {
    bool left = i % 2 == 0;
    float cx = left ? random.Uniform(4.0f, 46.0f) : random.Uniform(778.0f, 820.0f);
    float cy = random.Uniform(0.0f, kHeight);
    float radius = random.Uniform(10.0f, 18.0f);
    std::uint32_t seed = 80 + static_cast<std::uint32_t>(i);
    PixelBox box{static_cast<int>(cx - radius - 8), 0, static_cast<int>(cx + radius + 10), kRoadHeight};
    for (int py = box.y0; py < box.y1; ++py) {
      float dy = WrappedDy(static_cast<float>(py) + 0.5f, cy);
      if (std::fabs(dy) > radius + 10.0f) continue;
      for (int px = std::max(box.x0, 0); px < std::min(box.x1, kRoadWidth); ++px) {
        float dx = static_cast<float>(px) + 0.5f - cx;
        float angle = std::atan2(dy, dx);
        // A lumpy outline, so bushes do not look like discs.
        float lumpy = radius * (0.88f + 0.12f * ValueNoise(angle * 3.0f + 20.0f, 0.0f, 1.0f, 19, 1, seed));
        float shadow = std::hypot(dx - 4.0f, dy - 5.0f) - lumpy;
        road.Blend(px, py, Hex(0x1C3012), 0.5f * SmoothStep(3.0f, -3.0f, shadow));
        float distance = std::hypot(dx, dy) - lumpy;
        if (distance > 0.5f) continue;
        float r = std::hypot(dx, dy) / lumpy;
        float lit = SmoothStep(0.9f, -0.9f, (dx + dy) / lumpy) * (1.0f - 0.4f * r);
        float leaves = ValueNoise(dx + 100.0f, dy + 100.0f, 3.0f, 4096, 4096, seed + 100);
        Rgb colour = Mix(Hex(0x1E4A1A), Hex(0x5E9E3A), Clamp01(lit * 0.85f + (leaves - 0.5f) * 0.6f + 0.1f));
        road.Blend(px, py, colour, Clamp01(0.5f - distance));
      }
    }
  }
}

}  // namespace

Canvas PaintRoad() {
  Canvas road(kRoadWidth, kRoadHeight);
  for (int py = 0; py < kRoadHeight; ++py) {
    for (int px = 0; px < kRoadWidth; ++px) {
      float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
      Rgb colour;
      if (x < kAsphaltLeft - kKerbWidth || x > kAsphaltRight + kKerbWidth) {
        colour = Grass(px, py);
      } else if (x < kAsphaltLeft) {
        colour = Kerb(x, y, kAsphaltLeft, kAsphaltLeft - kKerbWidth);
      } else if (x > kAsphaltRight) {
        colour = Kerb(x, y, kAsphaltRight, kAsphaltRight + kKerbWidth);
      } else {
        colour = Scale(Asphalt(px, py), 1.0f - Repairs(x, y) - Cracks(x, y));
        float paint = LinePaint(x, y);
        Rgb white = Scale(Hex(0xECEBE4), 0.94f + 0.12f * Grain(px, py, 61));
        colour = Mix(colour, white, paint);
      }
      road.At(px, py) = {colour.r, colour.g, colour.b, 1.0f};
    }
  }
  DrawBushes(road);
  return road;
}

Bytes MakeRoad() {
  Canvas road = PaintRoad();
  return EncodeJpeg(road.ToRgb8(), kRoadWidth, kRoadHeight, 92);
}
