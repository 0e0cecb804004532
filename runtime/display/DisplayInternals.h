// What the display's own files share: the steps of opening and closing a display, its pixel
// format, the window geometry of a windowed display, and the pacing and raster waits.
#pragma once

#include <cstdint>

#include "runtime/display/Display.h"

// The number DrawInto takes for the display's back buffer.
inline constexpr ObjectNumber kBackBufferTarget = -1;

// Signed 32-bit sums and differences that wrap instead of overflowing: window coordinates
// and counter readings come from outside and may be anything.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Property that marks a caller's window as subclassed for a windowed display.
inline constexpr char kSubclassedProperty[] = "rx_dxpaint";
// Property that keeps that window's own procedure, which the subclass passes messages on to.
inline constexpr char kOldProcedureProperty[] = "rx_dxproc";

// The failure path of both open operations: no display is left open, and a default frame
// limit the open set is dropped again. Returns 0.
std::int32_t FailDisplayOpen();
// Frees the quads' device, every sprite and the surfaces, leaves exclusive mode, and puts the
// display back on the hidden base window. Closing and failed opens both run it.
void ReleaseDisplayResources();
// Paints the back buffer (and the primary in full screen) black; the back buffer becomes the
// drawing target.
void ClearScreenSurfaces();
// The PixelFormatCode of a display depth and its red and green masks.
std::int32_t PixelFormatCodeFor(std::int32_t depth, DWORD redMask, DWORD greenMask);
// Reads the primary surface's masks into pixelFormat; keeps the old value when it cannot.
void ReadPixelFormat();
// The distances between a windowed display's window rectangle and its display area.
void ComputeWindowBorders();
// Where a windowed present draws on the screen, and which part of the back buffer it shows.
void ComputePresentRects(RECT* destination, RECT* source);
// Shows the back buffer in the window again, without pacing or raster wait.
void RepaintWindowedDisplay();
// The procedure a subclassed window had before DisplaySubclassProc.
WNDPROC OldWindowProcOf(HWND window);
// Busy-waits until more than one frame interval has passed since the last pacing point.
void PaceFrame();
// Spins until the raster is below the line `bottom` or the screen, or in the vertical blank.
void WaitForRasterBelow(std::int32_t bottom);

// Called between two readings of every busy wait of the display (frame pacing, the raster
// wait). Null in the program. On the headless backend's stepped clock nothing moves unless
// the test moves it, so a test sets this to advance the clock; the waits themselves read the
// clock exactly as they do in the program.
extern void (*busyWaitTurn)();
