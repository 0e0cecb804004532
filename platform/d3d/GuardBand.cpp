// Sutherland-Hodgman clipping against the four sides of the guard band.
#include "platform/d3d/GuardBand.h"

namespace platform::d3d {
namespace {

// One side: keeps points with sign * coordinate <= kGuardBand.
struct Side {
  bool vertical;  // compares x (else y)
  double sign;
};

double Distance(const RasterVertex& v, const Side& side) {
  return kGuardBand - side.sign * (side.vertical ? v.x : v.y);  // >= 0 inside
}

RasterVertex Between(const RasterVertex& a, const RasterVertex& b, double t, const Side& side) {
  RasterVertex v;
  v.x = a.x + t * (b.x - a.x);
  v.y = a.y + t * (b.y - a.y);
  for (int i = 0; i < kAttributeCount; ++i) v.attr[i] = a.attr[i] + t * (b.attr[i] - a.attr[i]);
  // The cut lies exactly on the side, whatever the rounding of t.
  (side.vertical ? v.x : v.y) = side.sign * kGuardBand;
  return v;
}

// Cuts are always computed from the same end of an edge, so that two triangles sharing the
// edge (walking it in opposite directions) get the very same cut and stay watertight.
bool Before(const RasterVertex& a, const RasterVertex& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

RasterVertex Cut(const RasterVertex& a, double da, const RasterVertex& b, double db, const Side& side) {
  return Before(b, a) ? Between(b, a, db / (db - da), side) : Between(a, b, da / (da - db), side);
}

int ClipAgainst(const RasterVertex* in, int count, const Side& side, RasterVertex* out) {
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const RasterVertex& a = in[i];
    const RasterVertex& b = in[(i + 1) % count];
    const double da = Distance(a, side);
    const double db = Distance(b, side);
    if (da >= 0) out[written++] = a;
    if ((da >= 0) != (db >= 0)) out[written++] = Cut(a, da, b, db, side);
  }
  return written;
}

}  // namespace

int ClipToGuardBand(const RasterVertex (&triangle)[3], RasterVertex (&out)[kMaxClippedVertices]) {
  static constexpr Side kSides[] = {{true, 1.0}, {true, -1.0}, {false, 1.0}, {false, -1.0}};
  // Each side adds at most one corner: 3, 4, 5, 6, 7.
  RasterVertex buffers[2][kMaxClippedVertices];
  int count = 3;
  for (int i = 0; i < 3; ++i) buffers[0][i] = triangle[i];
  int current = 0;
  for (const Side& side : kSides) {
    count = ClipAgainst(buffers[current], count, side, buffers[1 - current]);
    current = 1 - current;
    if (count < 3) return 0;
  }
  for (int i = 0; i < count; ++i) out[i] = buffers[current][i];
  return count;
}

}  // namespace platform::d3d
