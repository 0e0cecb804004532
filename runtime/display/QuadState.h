// The quad library's records: the vertex layout handed to Direct3D, the quad record, and the
// library's process-wide state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/d3d/D3D.h"
#include "runtime/core/ObjectTable.h"

// The vertex format every quad is drawn with: position, both colours, one texture pair.
inline constexpr DWORD kQuadVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

// One vertex laid out as kQuadVertexFormat reads it: 32 bytes, no padding.
struct QuadVertex {
  float x;  // screen pixels
  float y;
  float z;                 // always 0
  float rhw;               // always 1
  std::uint32_t diffuse;   // A8R8G8B8
  std::uint32_t specular;  // 0
  float u;
  float v;
};
static_assert(sizeof(QuadVertex) == 32 && offsetof(QuadVertex, diffuse) == 16 && offsetof(QuadVertex, u) == 24);

// A quad. `texture` is the live word: a record is in use while it is non-null.
struct Quad {
  IDirectDrawSurface7* texture;  // the sprite's surface, not owned
  QuadVertex vertices[4];        // top-left, top-right, bottom-left, bottom-right: strip order
  std::int16_t width;            // drawn size
  std::int16_t height;
  std::int16_t mode;    // the sprite's mode at creation
  ObjectNumber sprite;  // the sprite the texture came from, checked before each draw
};

// What the library keeps between calls: its table, the Direct3D objects and the batch state.
struct QuadState {
  ObjectTable* quadTable;
  IDirect3D7* direct3D;               // from the display's DirectDraw; kept for the process
  IDirect3DDevice7* device;           // on the back buffer; null until the next BeginQuads
  GUID deviceGuid;                    // the device type `device` was made as
  std::int32_t sceneOpen;             // BeginScene succeeded and EndScene has not run
  std::int32_t colourKeyOn;           // last D3DRENDERSTATE_COLORKEYENABLE set, to skip repeats
  IDirectDrawSurface7* deviceTarget;  // the back buffer `device` draws into (not counted)
};

// The quad library's record; zero at process start.
extern QuadState Quads;
