// What the sprite files share among themselves: surface creation, the size limits of a
// sprite, and the bookkeeping of a creation that succeeds or fails.
#pragma once

#include <cstdint>

#include "runtime/display/Sprites.h"

// Sides beyond this could never become a surface, and they keep every size within the
// record's 16-bit fields.
inline constexpr std::int32_t kMaxSpriteSide = 16384;
// A bound on the pixels of one sprite (what a 256 MiB surface of 32-bit pixels holds, as
// much as the picture decoders accept), so that a tiny hostile file (an RLE bitmap, a PNG
// header) cannot make the loader ask for gigabytes before the surface is refused.
inline constexpr std::int64_t kMaxSpritePixels = std::int64_t{1} << 26;

// True when width × height is a size a sprite may have.
bool IsSpriteSize(std::int64_t width, std::int64_t height);

// Fills the record and makes its surface (or, for ModeRawMemory, its zeroed pixel block);
// the surface, or null when the size, the depth or the display refuses it.
void* CreateSpriteSurface(Sprite* record, std::int32_t width, std::int32_t height, std::int32_t depth,
                          std::int32_t mode);

// What a successful creation returns: the new handle for AnyNumber, else the surface value.
std::intptr_t SpriteCreated(ObjectNumber requested, ObjectNumber allocated, const void* surface);
// Undoes a creation that failed part-way: frees whatever the record holds and gives the
// number back, so that it names nothing afterwards.
void AbandonSprite(ObjectNumber allocated);

// True for a sprite whose pixels are a heap block rather than a surface.
inline bool IsRawMemorySprite(const Sprite& sprite) { return sprite.depth == kRawMemoryDepth; }
