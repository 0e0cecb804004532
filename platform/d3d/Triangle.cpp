// The general triangle rasterizer: culling, guard-band clipping, exact spans per row from the
// edge functions, and attributes stepped exactly along each span.
#include "platform/d3d/Triangle.h"

#include <algorithm>
#include <utility>

#include "platform/d3d/ExactStepper.h"
#include "platform/d3d/GuardBand.h"
#include "platform/d3d/Shading.h"

namespace platform::d3d {
namespace {

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {  // d > 0
  std::int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) { return -FloorDiv(-n, d); }

// Edge i runs from vertex i to vertex i + 1. At pixel (px, py) its function is
// E = dx * (256 py - y0) - dy * (256 px - x0) = rowTerm(py) + slope * px; inside means E >= bias.
struct Edge {
  std::int64_t dx, dy, x0, y0;
  std::int64_t slope;  // -256 dy
  std::int64_t bias;   // 0 on a top or left edge, else 1 (a pixel exactly on it is outside)

  std::int64_t RowTerm(std::int64_t py) const { return dx * (py * kSubpixelOne - y0) + dy * x0; }
};

Edge MakeEdge(const SnappedVertex& from, const SnappedVertex& to) {
  Edge e;
  e.dx = to.x - from.x;
  e.dy = to.y - from.y;
  e.x0 = from.x;
  e.y0 = from.y;
  e.slope = -e.dy * kSubpixelOne;
  // Clockwise on screen, the interior lies right of each edge: below a top edge (running right)
  // and right of a left edge (running up).
  const bool topLeft = e.dy < 0 || (e.dy == 0 && e.dx > 0);
  e.bias = topLeft ? 0 : 1;
  return e;
}

bool Varies(const SnappedVertex (&v)[3], int attribute) {
  return v[0].attr[attribute] != v[1].attr[attribute] || v[1].attr[attribute] != v[2].attr[attribute];
}

void CopyColours(const RasterVertex& from, RasterVertex& to) {
  for (int i = kFirstColour; i < kAttributeCount; ++i) to.attr[i] = from.attr[i];
}

// Draws one row's span [first, last] (inclusive, inside the target).
struct RowDrawer {
  DrawContext& context;
  const SnappedVertex (&v)[3];
  const Edge (&edges)[3];
  std::int64_t area2;
  bool colourVaries;
  DWORD diffuse, specular;  // when the colours do not vary

  // Vertex k's weight is the function of the edge facing it, edge k + 1.
  ExactStepper Stepper(int attribute, const std::int64_t (&e)[3]) const {
    Wide n = 0, dn = 0;
    for (int k = 0; k < 3; ++k) {
      const int facing = (k + 1) % 3;
      n += Wide{e[facing]} * v[k].attr[attribute];
      dn += Wide{edges[facing].slope} * v[k].attr[attribute];
    }
    return ExactStepper(n, dn, area2);
  }

  void Draw(std::int64_t py, std::int64_t first, std::int64_t last) const {
    std::int64_t e[3];
    for (int i = 0; i < 3; ++i) e[i] = edges[i].RowTerm(py) + edges[i].slope * first;
    ExactStepper steppers[kAttributeCount];
    if (context.textured)
      for (int a : {kTexelS, kTexelT}) steppers[a] = Stepper(a, e);
    if (colourVaries)
      for (int a = kFirstColour; a < kAttributeCount; ++a) steppers[a] = Stepper(a, e);

    const TextureView& texture = context.texture;
    BYTE* row = context.target.bits + py * context.target.pitch;
    DWORD texels[PixelPipeline::kChunk];
    DWORD diffuses[PixelPipeline::kChunk];
    DWORD speculars[PixelPipeline::kChunk];
    for (std::int64_t x = first; x <= last;) {
      const int n = static_cast<int>(std::min<std::int64_t>(PixelPipeline::kChunk, last + 1 - x));
      for (int i = 0; i < n; ++i) {
        if (context.textured) {
          const int col = AddressTexel(TexelOf(steppers[kTexelS].Value()), texture.width, texture.addressU);
          const int line = AddressTexel(TexelOf(steppers[kTexelT].Value()), texture.height, texture.addressV);
          texels[i] = ReadTexel(texture, col, line);
          steppers[kTexelS].Advance();
          steppers[kTexelT].Advance();
        }
        if (colourVaries) {
          std::int64_t channels[kAttributeCount];
          for (int a = kFirstColour; a < kAttributeCount; ++a) {
            channels[a] = steppers[a].Value();
            steppers[a].Advance();
          }
          diffuses[i] = PackColour(channels, kDiffuseA);
          speculars[i] = PackColour(channels, kSpecularA);
        }
      }
      context.pipeline->ShadeSpan(texels, colourVaries ? diffuses : nullptr, colourVaries ? speculars : nullptr,
                                  diffuse, specular, n, row + 4 * x);
      x += n;
    }
  }
};

}  // namespace

void RasterizeTriangle(DrawContext& context, const SnappedVertex (&v)[3], std::int64_t area2) {
  const PixelView& target = context.target;
  const std::int64_t top = std::min({v[0].y, v[1].y, v[2].y});
  const std::int64_t bottom = std::max({v[0].y, v[1].y, v[2].y});
  const std::int64_t firstRow = std::max<std::int64_t>(0, CeilDiv(top, kSubpixelOne));
  const std::int64_t lastRow = std::min<std::int64_t>(target.height - 1, FloorDiv(bottom, kSubpixelOne));
  if (firstRow > lastRow) return;

  const Edge edges[3] = {MakeEdge(v[0], v[1]), MakeEdge(v[1], v[2]), MakeEdge(v[2], v[0])};
  bool colourVaries = false;
  for (int a = kFirstColour; a < kAttributeCount; ++a) colourVaries = colourVaries || Varies(v, a);
  const RowDrawer drawer{
      context, v, edges, area2, colourVaries, PackColour(v[0].attr, kDiffuseA), PackColour(v[0].attr, kSpecularA)};

  for (std::int64_t py = firstRow; py <= lastRow; ++py) {
    std::int64_t first = 0, last = target.width - 1;
    for (const Edge& edge : edges) {
      const std::int64_t term = edge.RowTerm(py);
      if (edge.slope > 0)
        first = std::max(first, CeilDiv(edge.bias - term, edge.slope));
      else if (edge.slope < 0)
        last = std::min(last, FloorDiv(term - edge.bias, -edge.slope));
      else if (term < edge.bias)
        last = -1;
    }
    if (first <= last) drawer.Draw(py, first, last);
  }
}

void DrawTriangle(DrawContext& context, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
  RasterVertex t[3] = {a, b, c};
  for (const RasterVertex& v : t)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
  if (context.flat) {
    CopyColours(t[0], t[1]);
    CopyColours(t[0], t[2]);
  }

  if (InsideGuardBand(t[0]) && InsideGuardBand(t[1]) && InsideGuardBand(t[2])) {
    SnappedVertex v[3] = {Snap(t[0]), Snap(t[1]), Snap(t[2])};
    const std::int64_t area2 = DoubleArea(v[0], v[1], v[2]);
    if (area2 == 0 || IsCulled(context.cullMode, area2 > 0)) return;
    if (area2 < 0) std::swap(v[1], v[2]);
    RasterizeTriangle(context, v, area2 < 0 ? -area2 : area2);
    return;
  }

  // Beyond the guard band: the winding is judged on the whole triangle, then the part inside
  // is drawn as a fan of smaller ones.
  const double area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
  if (area == 0 || !std::isfinite(area) || IsCulled(context.cullMode, area > 0)) return;
  if (area < 0) std::swap(t[1], t[2]);
  RasterVertex clipped[kMaxClippedVertices];
  const int count = ClipToGuardBand(t, clipped);
  for (int i = 1; i + 1 < count; ++i) {
    SnappedVertex v[3] = {Snap(clipped[0]), Snap(clipped[i]), Snap(clipped[i + 1])};
    // Snapping can fold a sliver over; such a piece is dropped rather than drawn twice.
    const std::int64_t area2 = DoubleArea(v[0], v[1], v[2]);
    if (area2 > 0) RasterizeTriangle(context, v, area2);
  }
}

}  // namespace platform::d3d
