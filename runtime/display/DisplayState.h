// The display library's process-wide record: the DirectDraw interface, the base window, the
// front and back buffers, the drawing target, pacing and focus. Zero at process start.
#pragma once

#include <cstdint>

#include "platform/ddraw/DDraw.h"
#include "platform/user/UserTypes.h"
#include "runtime/core/ObjectTable.h"
#include "runtime/display/DrawTarget.h"

// Pixel layouts of a display, from its depth and masks.
enum PixelFormatCode : std::int32_t {
  kPixelOther = 1,        // 8-bit or any depth other than 16, 24, 32
  kPixel555 = 2,          // 16-bit 5-5-5
  kPixel565 = 3,          // 16-bit 5-6-5
  kPixel24RedLow = 4,     // 24-bit, red in the low byte
  kPixel24RedHigh = 5,    // 24-bit, red in the high byte
  kPixel32RedLow = 6,     // 32-bit, red in the low byte
  kPixel32RedHigh = 7,    // 32-bit, red in the high byte (X8R8G8B8)
};

// targetDc while the back buffer is locked for direct pixel access.
inline const HDC kTargetDcLocked = reinterpret_cast<HDC>(~std::uintptr_t{0});

struct DisplayState {
  std::int32_t started;
  IDirectDraw7* directDraw;
  std::int32_t directDrawUsers;
  HMODULE directDrawModule;
  std::int32_t baseCreated;
  HWND baseWindow;
  HWND screenWindow;
  IDirectDrawSurface7* primarySurface;
  IDirectDrawSurface7* backBuffer;
  IDirectDrawClipper* clipper;
  IDirectDrawSurface7* targetSurface;
  std::int32_t targetWidth;
  std::int32_t targetHeight;
  std::int32_t displayWidth;   // 0: no display is open
  std::int32_t displayHeight;
  std::int32_t displayDepth;
  std::int32_t pixelFormat;    // a PixelFormatCode
  std::int32_t windowed;
  std::int32_t active;
  void (*present)();           // PresentFullScreen or PresentWindowed
  std::int32_t offsetLeft;
  std::int32_t offsetTop;
  std::int32_t marginRight;
  std::int32_t marginBottom;
  std::int32_t stretch;
  std::int32_t borderLeft;
  std::int32_t borderTop;
  std::int32_t borderRight;
  std::int32_t borderBottom;
  WNDPROC oldWindowProc;
  std::int32_t frameLimit;
  std::int32_t frameLimitDefaulted;
  std::int32_t ticksPerFrame;
  std::int32_t lastTick;       // low 32 bits of the performance counter at the last pacing point
  std::uint32_t monitorFrequency;
  HDC targetDc;                // lent out, kTargetDcLocked, or null
  void (*saveSprites)();
  std::int32_t spritesSaved;
  std::int32_t cursorHidden;   // 1 while the full-screen display holds the cursor hidden
  DDBLTFX fillEffect;
  DDSURFACEDESC2 primaryDesc;
  DDSURFACEDESC2 lockDesc;
  DDCOLORKEY blackKey;
  DrawTarget drawingTarget;
  ObjectTable* spriteTable;
};

extern DisplayState Display;
