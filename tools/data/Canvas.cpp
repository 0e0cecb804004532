// The float picture's blending, downsampling and conversion to 8-bit rows, and the distance
// functions of the primitive shapes.
#include "tools/data/Canvas.h"

#include <cmath>

namespace {

// Clamps to [0, 1] before scaling, so out-of-range values saturate instead of wrapping. lround
// takes halves away from zero, so 0.5 gives 127.5 and then 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

// Points off the canvas are dropped, so shapes may overhang its edges. The straight colour becomes
// premultiplied here by multiplying by opacity.
void Canvas::Blend(int x, int y, Rgb colour, float opacity) {
  if (!Contains(x, y)) return;
  Rgba& p = At(x, y);
  float keep = 1.0f - opacity;
  // Alpha follows the same over rule. For example, 0.5 laid over 0.5 gives 0.5 + 0.5 × 0.5 = 0.75.
  p = {colour.r * opacity + p.r * keep, colour.g * opacity + p.g * keep, colour.b * opacity + p.b * keep,
       opacity + p.a * keep};
}

void Canvas::Clear(Rgb colour) {
  for (Rgba& p : pixels_) p = {colour.r, colour.g, colour.b, 1.0f};
}

// Integer division drops any leftover rows and columns. Factor 4 gives weight 1/16. Averaging
// premultiplied values keeps colour from bleeding out of transparent samples.
Canvas Canvas::Downsampled(int factor) const {
  Canvas out(width_ / factor, height_ / factor);
  float weight = 1.0f / static_cast<float>(factor * factor);
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < factor; ++sy) {
        for (int sx = 0; sx < factor; ++sx) {
          const Rgba& p = At(x * factor + sx, y * factor + sy);
          sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
        }
      }
      out.At(x, y) = {sum.r * weight, sum.g * weight, sum.b * weight, sum.a * weight};
    }
  }
  return out;
}

void Canvas::Composite(const Canvas& over) {
  // Indices run row-major over both pictures, so pixels only line up when the widths match. The
  // loop stops at the shorter buffer.
  for (size_t i = 0; i < pixels_.size() && i < over.pixels_.size(); ++i) {
    const Rgba& o = over.pixels_[i];
    Rgba& p = pixels_[i];
    float keep = 1.0f - o.a;
    // The top layer is already premultiplied, so its colour is added unscaled. Only what shows
    // through is scaled by 1 − o.a.
    p = {o.r + p.r * keep, o.g + p.g * keep, o.b + p.b * keep, o.a + p.a * keep};
  }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size() * 4);
  for (const Rgba& p : pixels_) {
    std::uint8_t alpha = ToByte(p.a);
    // Alpha is tested after rounding. Any pixel whose alpha rounds to 0 is written as zero, which
    // also avoids dividing by a tiny alpha below.
    if (alpha == 0) {
      out.insert(out.end(), {0, 0, 0, 0});
      continue;
    }
    // For example, {0.25, 0, 0, 0.5} unpremultiplies to red 0.5 → 128, with alpha 128.
    float unpremultiply = 1.0f / p.a;
    out.insert(out.end(),
               {ToByte(p.r * unpremultiply), ToByte(p.g * unpremultiply), ToByte(p.b * unpremultiply), alpha});
  }
  return out;
}

std::vector<std::uint8_t> Canvas::ToRgb8() const {
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size() * 3);
  for (const Rgba& p : pixels_) out.insert(out.end(), {ToByte(p.r), ToByte(p.g), ToByte(p.b)});
  return out;
}

float BoxDistance(float x, float y, float centreX, float centreY, float halfWidth, float halfHeight,
                  float cornerRadius) {
  // q is how far the point lies beyond the box shrunk by cornerRadius. With a 10 × 5 half-size, no
  // rounding and the point (13, 9), q = (3, 4) and the distance is 5. At the centre, q = (−10,
  // −5), giving −5.
  float qx = std::fabs(x - centreX) - halfWidth + cornerRadius;
  float qy = std::fabs(y - centreY) - halfHeight + cornerRadius;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}

float CircleDistance(float x, float y, float centreX, float centreY, float radius) {
  return std::hypot(x - centreX, y - centreY) - radius;
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by, float halfThickness) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float lengthSquared = dx * dx + dy * dy;
  // t is the point's projection onto the segment, clamped to its ends. A zero-length segment
  // measures from a. For a = (0, 0), b = (10, 0), the point (5, 3) and a half-thickness of 1: t =
  // 0.5, and the distance is 3 − 1 = 2.
  float t = lengthSquared > 0.0f ? Clamp01((px * dx + py * dy) / lengthSquared) : 0.0f;
  return std::hypot(px - dx * t, py - dy * t) - halfThickness;
}
