// A float RGBA picture (premultiplied colour) and the drawing helpers every generator shares:
// blending by coverage, shape fills antialiased by signed distance, and box downsampling.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
  float r, g, b;
};

// Premultiplied: r, g and b are already multiplied by a, so averaging and layering stay exact.
struct Rgba {
  float r, g, b, a;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float edge0, float edge1, float x) {
  float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}
inline Rgb Mix(Rgb a, Rgb b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)}; }
inline Rgb Scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb Add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
// 0xRRGGBB as a colour, so palettes read like the colours they are.
inline Rgb Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f};
}

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Lays a colour over the pixel at the given opacity (source over destination).
  void Blend(int x, int y, Rgb colour, float opacity);
  // Fills the whole picture with one opaque colour.
  void Clear(Rgb colour);
  // Averages factor × factor blocks: everything drawn at a multiple of the final size gets its
  // antialiasing here. The size must be a multiple of factor.
  Canvas Downsampled(int factor) const;
  // Lays another picture of the same size over this one.
  void Composite(const Canvas& over);

  // 8-bit rows, rounded to nearest. RGBA is straight (not premultiplied) as PNG wants it;
  // fully transparent pixels are stored as zero. RGB drops alpha (the picture is opaque).
  std::vector<std::uint8_t> ToRgba8() const;
  std::vector<std::uint8_t> ToRgb8() const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// A pixel-space rectangle [x0, x1) × [y0, y1).
struct PixelBox {
  int x0, y0, x1, y1;
};

// Fills the shape whose signed distance (in pixels, negative inside) is distance(x, y) at pixel
// centres, within box; the one-pixel ramp across the edge is the antialiasing.
template <class Distance>
void FillShape(Canvas& canvas, PixelBox box, Distance&& distance, Rgb colour, float opacity = 1.0f) {
  box.x0 = std::max(box.x0, 0);
  box.y0 = std::max(box.y0, 0);
  box.x1 = std::min(box.x1, canvas.Width());
  box.y1 = std::min(box.y1, canvas.Height());
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      float coverage = Clamp01(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      if (coverage > 0.0f) canvas.Blend(x, y, colour, coverage * opacity);
    }
  }
}

// Signed distances of the primitive shapes, in the caller's units.
float BoxDistance(float x, float y, float centreX, float centreY, float halfWidth, float halfHeight,
                  float cornerRadius);
float CircleDistance(float x, float y, float centreX, float centreY, float radius);
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by, float halfThickness);
