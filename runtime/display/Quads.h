// Quads: numbered screen-aligned rectangles textured with a sprite's surface and drawn through
// the Direct3D device on the display's back buffer, with a per-draw opacity and blend factors.
#pragma once

#include <cstdint>

#include "runtime/core/ObjectNumber.h"
#include "runtime/display/QuadState.h"

// Starts the library (the quad table and the Direct3D interface); 1 when Direct3D 7 is there.
std::int32_t InitQuads();
// End routine: frees every quad. The device stays with the display, Direct3D with the process.
void FreeAllQuads();

// Makes quad `number` (or AnyNumber) from a sprite made with ModeTexture, at the sprite's clip
// size. The record address (for AnyNumber the new number), or 0. A quad already under the
// number is freed first, even when the creation then fails.
std::intptr_t CreateQuad(ObjectNumber number, ObjectNumber sprite);
// Releases a quad; its texture stays with the sprite. Also the quad table's free callback.
void FreeQuad(ObjectNumber number);
// Non-zero while the number names a quad.
std::int32_t IsQuad(ObjectNumber number);
// Sets the drawn size; the whole texture is stretched over it.
void ResizeQuad(ObjectNumber number, std::int32_t width, std::int32_t height);

// Opens a batch: makes the device on the current back buffer when there is none, begins a
// scene, and sets ordinary alpha blending with colour keying. 1, or 0 when nothing may be drawn.
std::int32_t BeginQuads();
// Sets the source and destination blend factors (D3DBLEND_*) until the next call or batch.
// Does nothing without a device.
void SetQuadBlending(std::int32_t source, std::int32_t destination);
// Draws a quad with its top-left corner at x, y; only the low 8 bits of alpha count.
// Does nothing without a device or for a quad whose sprite is gone.
void DrawQuad(ObjectNumber number, std::int32_t x, std::int32_t y, std::int32_t alpha);
// Closes the batch, if one is open.
void EndQuads();
// Releases the device and forgets it (the display calls this through releaseQuadDevice).
void ReleaseQuadDevice();
