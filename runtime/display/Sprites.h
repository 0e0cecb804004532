// Sprites: numbered pictures in off-screen surfaces of their own, loaded from picture files,
// grabbed from the drawing target or made blank, drawn 1:1 with clipping, kept across the
// loss of the display's surfaces.
#pragma once

#include <cstdint>

#include "platform/ddraw/DDraw.h"
#include "runtime/core/ObjectNumber.h"

// The bits of a sprite's mode.
inline constexpr std::int32_t ModeSystemMemory = 1;  // only when the mode is exactly 1
inline constexpr std::int32_t ModeRawMemory = 2;     // a heap block of 8-bit pixels; given alone
inline constexpr std::int32_t ModeTexture = 4;       // a texture, as quads need
inline constexpr std::int32_t ModeAlpha = 8;         // 32-bit pixels that keep the alpha channel

// depth of a raw-memory sprite.
inline constexpr std::int16_t kRawMemoryDepth = -2;

struct Sprite {
  void* surface;  // IDirectDrawSurface7*, or the pixel block of a raw-memory sprite; the live word
  std::int16_t width;   // what DrawSprite copies: the clip size
  std::int16_t height;
  std::int16_t depth;   // bits per pixel given at creation; -2 for raw memory
  std::int16_t mode;
  BYTE* savedPixels;    // a 32-bit pitch, then fullHeight rows; null when nothing is saved
  std::int16_t fullWidth;
  std::int16_t fullHeight;
  std::int16_t clipX;
  std::int16_t clipY;
};

// Each creating operation returns 0 on failure, the new sprite's number for AnyNumber, and
// otherwise a non-zero value; a sprite already under the number is freed first.
std::intptr_t LoadSpriteFile(ObjectNumber number, const char* path, std::int32_t mode);
// From the bytes of a whole picture file in memory, `size` bytes long.
std::intptr_t LoadSpriteFromMemory(ObjectNumber number, const BYTE* bytes, std::size_t size, std::int32_t mode);
std::intptr_t GrabDisplaySprite(ObjectNumber number, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, std::int32_t mode);
std::intptr_t CreateBlankSprite(ObjectNumber number, std::int32_t width, std::int32_t height, std::int32_t mode);

// Copies the sprite's clip rectangle to x, y of the drawing target, clipped to the target.
void DrawSprite(ObjectNumber number, std::int32_t x, std::int32_t y);
// Chooses the part of the sprite DrawSprite copies; all four -1 select the whole sprite.
void SetSpriteClip(ObjectNumber number, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
// The clip size; 0 for an unknown number.
std::int32_t SpriteWidthOf(ObjectNumber number);
std::int32_t SpriteHeightOf(ObjectNumber number);
std::int32_t IsSpriteObject(ObjectNumber number);
void FreeSpriteObject(ObjectNumber number);

// The record of a live sprite, or null (for the quads, which texture from sprites).
Sprite* SpriteRecordOf(ObjectNumber number);

// Copy every sprite's pixels aside before the surfaces are lost, and put them back after.
void SaveAllSpriteContents();
void RestoreAllSpriteContents();
