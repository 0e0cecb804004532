// Turning the bytes of a picture file into rows the sprite loader can convert: a BMP read
// directly, anything else through the picture decoder registry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/display/SpriteConvert.h"

// The rows of a picture, and the MainHeap buffer behind them when the loader made one (null
// when the rows point into the file's bytes).
struct LoadedPicture {
  PictureRows rows{};
  BYTE* buffer = nullptr;
};

// A BMP file: 1-, 4- and 8-bit bitmaps are expanded to 24 bits unless the display has 8 bits
// or the sprite is raw memory; BI_RLE8 that is not expanded is unpacked to indices. For raw
// memory the rows are read as 8-bit. False for a header or pixel data the block cannot hold.
bool PrepareBmpPicture(const BYTE* bytes, std::size_t size, std::int32_t mode, LoadedPicture& picture);
// Any other file: the first decoder that accepts the block decodes it. False when none does.
bool PrepareDecodedPicture(const BYTE* bytes, std::size_t size, LoadedPicture& picture);
// Gives back the buffer, if any.
void FreeLoadedPicture(LoadedPicture& picture);
