// Screen-aligned quads as rectangles: recognising them, the texel tables, and the row loop.
#include "platform/d3d/QuadFastPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/d3d/ExactStepper.h"
#include "platform/d3d/Shading.h"
#include "platform/d3d/Triangle.h"

namespace platform::d3d {
namespace {

std::int64_t CeilToPixel(std::int64_t snapped) {
  return snapped >= 0 ? (snapped + kSubpixelOne - 1) / kSubpixelOne : -((-snapped) / kSubpixelOne);
}

// One axis of the rectangle: its sides on the sub-pixel grid, the attribute at each side, and
// the pixels whose centres lie in [low, high) once clipped to 0..size-1.
struct Axis {
  std::int64_t low, high;
  std::int64_t atLow, atHigh;
  std::int64_t first, last;

  Axis(std::int64_t a, std::int64_t attrA, std::int64_t b, std::int64_t attrB, int size) {
    low = std::min(a, b);
    high = std::max(a, b);
    atLow = a < b ? attrA : attrB;
    atHigh = a < b ? attrB : attrA;
    first = std::max<std::int64_t>(0, CeilToPixel(low));
    last = std::min<std::int64_t>(size - 1, CeilToPixel(high) - 1);
  }
  bool Empty() const { return first > last; }

  // The texel index at each pixel first..last: floor of the attribute interpolated exactly
  // between the sides, which is what either triangle gives there; then addressed.
  std::vector<int> Texels(int textureSize, DWORD mode) const {
    const std::int64_t den = high - low;
    const Wide n = Wide{atLow} * den + Wide{atHigh - atLow} * (first * kSubpixelOne - low);
    ExactStepper stepper(n, Wide{atHigh - atLow} * kSubpixelOne, den);
    std::vector<int> texels(static_cast<std::size_t>(last - first + 1));
    for (int& texel : texels) {
      texel = AddressTexel(TexelOf(stepper.Value()), textureSize, mode);
      stepper.Advance();
    }
    return texels;
  }
};

// Corner pairs sharing a column share s, pairs sharing a row share t; all share the colours.
bool AttributesFollowSides(const SnappedVertex (&v)[4]) {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      if (v[i].x == v[j].x && v[i].attr[kTexelS] != v[j].attr[kTexelS]) return false;
      if (v[i].y == v[j].y && v[i].attr[kTexelT] != v[j].attr[kTexelT]) return false;
      for (int a = kFirstColour; a < kAttributeCount; ++a)
        if (v[i].attr[a] != v[j].attr[a]) return false;
    }
  return true;
}

// v1 and v4 opposite, v2 and v3 the two other corners (sharing v1's row or its column).
bool IsRectangle(const SnappedVertex (&v)[4]) {
  if (v[0].x == v[3].x || v[0].y == v[3].y) return false;
  const bool rowFirst = v[1].y == v[0].y && v[1].x == v[3].x && v[2].x == v[0].x && v[2].y == v[3].y;
  const bool columnFirst = v[1].x == v[0].x && v[1].y == v[3].y && v[2].y == v[0].y && v[2].x == v[3].x;
  return rowFirst || columnFirst;
}

void DrawRows(DrawContext& context, const Axis& columns, const Axis& rows, DWORD diffuse, DWORD specular) {
  const TextureView& texture = context.texture;
  std::vector<int> offsets, lines;
  if (context.textured) {
    offsets = columns.Texels(texture.width, texture.addressU);
    for (int& offset : offsets) offset *= texture.bytesPerPixel;
    lines = rows.Texels(texture.height, texture.addressV);
  }
  const int width = static_cast<int>(columns.last - columns.first + 1);
  // A quad drawn at its texture's width reads each row straight through.
  bool contiguous = context.textured && texture.bytesPerPixel == 4;
  for (std::size_t i = 1; contiguous && i < offsets.size(); ++i) contiguous = offsets[i] == offsets[i - 1] + 4;
  DWORD texels[PixelPipeline::kChunk];
  for (std::int64_t py = rows.first; py <= rows.last; ++py) {
    BYTE* target = context.target.bits + py * context.target.pitch + 4 * columns.first;
    const BYTE* source =
        context.textured ? texture.bits + static_cast<std::ptrdiff_t>(lines[py - rows.first]) * texture.pitch : nullptr;
    if (contiguous) {
      context.pipeline->ShadeTexelRow(source + offsets[0], diffuse, specular, width, target);
      continue;
    }
    for (int done = 0; done < width; done += PixelPipeline::kChunk) {
      const int n = std::min(PixelPipeline::kChunk, width - done);
      if (context.textured) {
        const int* offset = offsets.data() + done;
        if (texture.bytesPerPixel == 4) {
          for (int i = 0; i < n; ++i) texels[i] = Load32(source + offset[i]);
        } else {
          for (int i = 0; i < n; ++i) texels[i] = ReadPixel(source + offset[i], texture.bytesPerPixel);
        }
      }
      context.pipeline->ShadeSpan(texels, nullptr, nullptr, diffuse, specular, n, target + 4 * done);
    }
  }
}

}  // namespace

bool TryDrawQuad(DrawContext& context, const RasterVertex (&strip)[4]) {
  for (const RasterVertex& v : strip)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !InsideGuardBand(v)) return false;
  const SnappedVertex v[4] = {Snap(strip[0]), Snap(strip[1]), Snap(strip[2]), Snap(strip[3])};
  if (!IsRectangle(v) || !AttributesFollowSides(v)) return false;

  // Both triangles turn the same way; with one colour pair, flat shading changes nothing.
  if (IsCulled(context.cullMode, DoubleArea(v[0], v[1], v[2]) > 0)) return true;
  const Axis columns(v[0].x, v[0].attr[kTexelS], v[3].x, v[3].attr[kTexelS], context.target.width);
  const Axis rows(v[0].y, v[0].attr[kTexelT], v[3].y, v[3].attr[kTexelT], context.target.height);
  if (columns.Empty() || rows.Empty()) return true;
  DrawRows(context, columns, rows, PackColour(v[0].attr, kDiffuseA), PackColour(v[0].attr, kSpecularA));
  return true;
}

}  // namespace platform::d3d
