// Operations on rectangles of pixels in memory: fill, 1:1 copy and nearest-pixel stretch,
// with layout conversion and an optional source colour key. Blits of every service end here.
#pragma once

#include "platform/ddraw/PixelFormats.h"

namespace platform {

// Pixels as the operations see them: rows top-down, `pitch` bytes apart, each row aligned to
// its pixel size (surfaces guarantee that; other views are handled byte by byte).
struct PixelView {
  BYTE* bits;
  int width;
  int height;
  int pitch;
  PixelLayout layout;
};

// Source pixels whose colour bits lie in low..high are not copied.
struct KeyRange {
  DWORD low;
  DWORD high;
};

// Fills `area`, which must lie inside the view, with a raw pixel value (its low bytes).
void FillPixels(const PixelView& target, const RECT& area, DWORD value);

// Copies `area` of the source to (x, y) of the target, 1:1; both areas must lie inside
// their views. Overlapping areas of the same pixels are copied as if through a buffer.
void CopyPixels(const PixelView& target, int x, int y, const PixelView& source, const RECT& area, const KeyRange* key);

// Maps sourceArea onto targetArea with nearest-pixel sampling: the target pixel at offset i
// takes the source pixel at offset floor((i + 1/2) * sourceSize / targetSize). Either area
// may reach outside its view; only target pixels inside the target whose sample lies inside
// the source are written. Empty or inverted areas copy nothing.
void StretchPixels(const PixelView& target, const RECT& targetArea, const PixelView& source, const RECT& sourceArea,
                   const KeyRange* key);

}  // namespace platform
