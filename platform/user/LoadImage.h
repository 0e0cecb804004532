// Loading bitmaps, icons and cursors from BMP, ICO and CUR files, and the system's shared
// cursors and icons.
#pragma once

#include "platform/user/Icons.h"

// Kinds of images LoadImageA loads.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

// Without LR_LOADFROMFILE, with a null instance and a number as the name, IMAGE_CURSOR and
// IMAGE_ICON give the system's shared images (the stock cursors and icons of LoadCursorA and
// LoadIconA, 32 pixels square: `width` and `height` are 0 or 32); the program has no image
// resources of its own, so nothing else loads that way.
// With LR_LOADFROMFILE, loads an image from the file `name`. IMAGE_BITMAP reads a BMP file:
// with LR_CREATEDIBSECTION a DIB section of the file's own layout, otherwise a bitmap in the
// display's format. IMAGE_ICON and IMAGE_CURSOR read an ICO or CUR file: the first image of its
// directory, as CreateIconFromResourceEx makes it. `width` and `height` are 0 or the image's own size. Null
// when the file cannot be read or does not hold such an image; nothing past its end is read.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
