// Bitmaps from the bytes of BMP files and icon images, and copies of bitmaps: what the window
// service needs of gdi to load images and keep icons.
#pragma once

#include <cstddef>

#include "platform/kernel/Types.h"

namespace platform {

// A bitmap from a whole BMP file held in memory, `size` bytes long: with dibSection, a DIB
// section of the file's own layout (depth, colour table, row order); otherwise a bitmap of
// `displayBitsPerPixel` bits in the display's layout, colours converted. Null when the bytes
// are not a BMP file, its rows are compressed or do not all lie inside the bytes, or its
// header is one CreateDIBSection refuses.
HBITMAP CreateBitmapFromBmpFile(const BYTE* bytes, std::size_t size, bool dibSection, int displayBitsPerPixel);

// The two bitmaps of an icon, both top-down and `width` × `height`: the colours in the
// display's layout, and the 1-bit AND mask (1 where the screen shows through).
struct IconBitmaps {
  HBITMAP colour;
  HBITMAP mask;
  int width;
  int height;
};

// Reads an icon image of `size` bytes: a DIB header whose height counts the colour rows and
// the mask rows, its colour table, the colour rows, then the mask rows. False (and no bitmaps)
// when anything of it lies outside the bytes or the header is one CreateDIBSection refuses.
bool CreateIconBitmaps(const BYTE* image, std::size_t size, int displayBitsPerPixel, IconBitmaps& bitmaps);

// A new bitmap with the same pixels and layout (not a DIB section); null for no bitmap.
HBITMAP DuplicateBitmap(HBITMAP bitmap);

}  // namespace platform
