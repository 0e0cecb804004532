// Quad records: starting and ending the library, making quads from sprites, sizing and freeing.
#include "runtime/display/Quads.h"

#include "runtime/display/DisplayState.h"
#include "runtime/display/Sprites.h"

QuadState Quads;

namespace {

constexpr std::int32_t kQuadGrowStep = 64;

// The four corners of a w × h quad at the origin, in strip order; texture coordinates span
// the whole texture, so the surface is stretched over whatever size the quad is drawn at.
void PlaceVertices(Quad& quad, float width, float height) {
  const float xs[4] = {0.0f, width, 0.0f, width};
  const float ys[4] = {0.0f, 0.0f, height, height};
  for (int i = 0; i < 4; ++i) {
    quad.vertices[i].x = xs[i];
    quad.vertices[i].y = ys[i];
  }
}

}  // namespace

std::int32_t InitQuads() {
  // A second start (a test, or a program that starts the display again) reuses the table and
  // trades the old Direct3D interface for one from the DirectDraw of now.
  if (Quads.quadTable)
    FreeAllObjects(Quads.quadTable);
  else
    Quads.quadTable = CreateObjectTable(sizeof(Quad), kQuadGrowStep, FreeQuad);
  if (Quads.direct3D) {
    Quads.direct3D->Release();
    Quads.direct3D = nullptr;
  }
  std::int32_t result = 0;
  if (Display.directDraw) {
    void* direct3D = nullptr;
    if (Display.directDraw->QueryInterface(IID_IDirect3D7, &direct3D) == DD_OK) {
      Quads.direct3D = static_cast<IDirect3D7*>(direct3D);
      result = 1;
    }
  }
  Quads.sceneOpen = 0;
  return Quads.quadTable ? result : 0;
}

void FreeAllQuads() {
  if (Quads.quadTable) FreeAllObjects(Quads.quadTable);
}

std::intptr_t CreateQuad(ObjectNumber number, ObjectNumber sprite) {
  const ObjectAllocation allocation = AllocateObject(Quads.quadTable, number);
  auto* quad = static_cast<Quad*>(allocation.record);
  if (!quad) return 0;
  const Sprite* source = SpriteRecordOf(sprite);
  // A raw-memory sprite's "surface" is a heap block, which no device could texture from.
  if (!source || !(source->mode & ModeTexture) || source->depth == kRawMemoryDepth) {
    // The record never became live; a new handle still has to go back.
    ReleaseObject(Quads.quadTable, allocation.number);
    return 0;
  }
  quad->width = source->width;
  quad->height = source->height;
  quad->mode = source->mode;
  quad->sprite = sprite;
  const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  for (int i = 0; i < 4; ++i) quad->vertices[i] = QuadVertex{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 0u, us[i], vs[i]};
  PlaceVertices(*quad, source->width, source->height);
  // The live word goes last.
  quad->texture = static_cast<IDirectDrawSurface7*>(source->surface);
  return number == AnyNumber ? allocation.number : reinterpret_cast<std::intptr_t>(quad);
}

void FreeQuad(ObjectNumber number) {
  if (LookupObject(Quads.quadTable, number)) ReleaseObject(Quads.quadTable, number);
}

std::int32_t IsQuad(ObjectNumber number) { return FindObject(Quads.quadTable, number) ? 1 : 0; }

void ResizeQuad(ObjectNumber number, std::int32_t width, std::int32_t height) {
  Quad* quad = LookupObjectAs<Quad>(Quads.quadTable, number);
  if (!quad) return;
  quad->width = static_cast<std::int16_t>(width);
  quad->height = static_cast<std::int16_t>(height);
  PlaceVertices(*quad, static_cast<float>(width), static_cast<float>(height));
}
