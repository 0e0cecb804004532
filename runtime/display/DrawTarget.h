// The record through which a library lends a device context to the drawing operations.
#pragma once

#include <cstdint>

#include "platform/kernel/Types.h"

// How the drawing library obtains the device context of a target and gives it back.
inline constexpr std::int32_t kDrawTargetWindow = 1;      // GetDC / ReleaseDC of `window`
inline constexpr std::int32_t kDrawTargetDisplay = 7;     // the display's back buffer

struct DrawTarget {
  std::int32_t kind;
  HWND window;                // for kind 1
  HDC deviceContext;          // for every other kind
  void (*finish)();           // gives the device context back (kinds 2, 5 and 7)
  std::int32_t unused4;
  std::int32_t unused5;
  std::int32_t width;
  std::int32_t height;
  std::int32_t depth;
  std::int32_t pixelFormat;   // a PixelFormatCode
  HDC (*reacquire)();         // takes the device context back after direct pixel access
  void* (*lockPixels)(std::int32_t* pitch);  // gives it up for direct pixel access
};
