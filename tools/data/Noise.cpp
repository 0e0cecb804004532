// Tileable value noise: lattice values from the hash, blended with a smooth (quintic) curve.
#include "tools/data/Noise.h"

#include <cmath>

namespace {

// 6t⁵ − 15t⁴ + 10t³ runs from 0 at t = 0 to 1 at t = 1 with flat first and second derivatives at
// both ends, so neighbouring cells meet without a crease; t = 0.5 gives 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// C++ % keeps the sign of i, so -1 % 4 is -1 and becomes 3. The period must be positive.
std::uint32_t Wrap(int i, int period) {
  int m = i % period;
  return static_cast<std::uint32_t>(m < 0 ? m + period : m);
}

}  // namespace

float ValueNoise(float x, float y, float cellSize, int periodX, int periodY, std::uint32_t seed) {
  float fx = x / cellSize, fy = y / cellSize;
  float cx = std::floor(fx), cy = std::floor(fy);
  int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
  float tx = Fade(fx - cx), ty = Fade(fy - cy);
  // At the last cell the +1 wraps to column 0, so the right edge blends back into the left edge's
  // values and the lattice joins up.
  std::uint32_t x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
  std::uint32_t y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
  // Bilinear: the two rows are blended along x by tx, then the results along y by ty.
  float top = HashUnit(x0, y0, seed) + (HashUnit(x1, y0, seed) - HashUnit(x0, y0, seed)) * tx;
  float bottom = HashUnit(x0, y1, seed) + (HashUnit(x1, y1, seed) - HashUnit(x0, y1, seed)) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, float cellSize, int periodX, int periodY, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    // Each octave gets its own seed, 7919 apart, so the finer layers are not scaled copies of the
    // first.
    sum += ValueNoise(x, y, cellSize, periodX, periodY, seed + static_cast<std::uint32_t>(octave) * 7919u) * weight;
    total += weight;
    weight *= 0.5f;
    cellSize *= 0.5f;
    periodX *= 2;
    periodY *= 2;
  }
  // Weights run 1, 0.5, 0.25 …; dividing by their sum (1.75 for three octaves) brings the result
  // back into [0, 1].
  return sum / total;
}
