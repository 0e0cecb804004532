// Device contexts without pixels: what the window system hands out for a window until windows
// have pixels of their own. They answer capability queries, keep a drawing state, and remember
// the solid fills made on them, which is all of a window's painting the host gets to show.
#pragma once

#include <vector>

#include "platform/kernel/Types.h"

namespace platform {

// A rectangle filled with a solid colour on a context without pixels.
struct InfoDcFill {
  RECT rect;
  COLORREF colour;
};

// A context that reports a screen of this size and depth; drawing on it does nothing.
HDC CreateInfoDc(int width, int height, int bitsPerPixel);
// The same, for the program itself (CreateDCA): freed with DeleteDC rather than DeleteInfoDc.
HDC CreateScreenDc(int width, int height, int bitsPerPixel);
// True when the handle names a live context made by CreateInfoDc or CreateScreenDc.
bool IsInfoDc(HDC dc);
// The solid fills made on a context of CreateInfoDc since the last call, oldest first (at most
// the newest kMostInfoDcFills); empty for any other handle.
inline constexpr std::size_t kMostInfoDcFills = 64;
std::vector<InfoDcFill> TakeInfoDcFills(HDC dc);
// Frees a context made by CreateInfoDc; any other handle is left alone.
void DeleteInfoDc(HDC dc);

}  // namespace platform
