// Device contexts without pixels: what the window system hands out for a window until windows
// have pixels of their own. They answer capability queries and keep a drawing state.
#pragma once

#include "platform/kernel/Types.h"

namespace platform {

// A context that reports a screen of this size and depth; drawing on it does nothing.
HDC CreateInfoDc(int width, int height, int bitsPerPixel);
// The same, for the program itself (CreateDCA): freed with DeleteDC rather than DeleteInfoDc.
HDC CreateScreenDc(int width, int height, int bitsPerPixel);
// True when the handle names a live context made by CreateInfoDc or CreateScreenDc.
bool IsInfoDc(HDC dc);
// Frees a context made by CreateInfoDc; any other handle is left alone.
void DeleteInfoDc(HDC dc);

}  // namespace platform
