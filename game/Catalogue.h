// The picture catalogue: every picture of the game as a textured quad with its blend pair,
// named by its key, the number of its quad (0: no picture).
#pragma once

#include <cstdint>

#include "runtime/core/ObjectNumber.h"

// One element of the catalogue list.
struct CatalogueEntry {
  ObjectNumber sprite;       // made for AnyNumber; 0 when the load failed
  ObjectNumber quad;         // made for AnyNumber from the sprite; also the entry's key
  std::int32_t sourceBlend;  // D3DBLEND value
  std::int32_t destBlend;    // D3DBLEND value
};

// Blend factors the game uses.
inline constexpr std::int32_t kBlendSourceAlpha = 5;     // D3DBLEND_SRCALPHA
inline constexpr std::int32_t kBlendInvSourceAlpha = 6;  // D3DBLEND_INVSRCALPHA
inline constexpr std::int32_t kBlendDestAlpha = 7;       // D3DBLEND_DESTALPHA

// Element kind of the game's two lists.
inline constexpr std::int32_t kGameListKind = 7;

// Loads a picture file into a texture sprite (keeping its alpha when it has one) and a quad;
// the key, or 0 for a missing, empty or unreadable file.
ObjectNumber LoadCatalogueEntry(const char* path);
// The sprite under a key; 0 when no entry has it.
ObjectNumber SpriteOfEntry(ObjectNumber key);
// Sets the blend pair the picture is drawn with.
void SetEntryBlending(ObjectNumber key, std::int32_t source, std::int32_t destination);
// Draws the picture with its top-left corner at x, y; inside a quad batch only.
void DrawEntry(ObjectNumber key, std::int32_t x, std::int32_t y, std::int32_t alpha);
