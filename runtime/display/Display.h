// The display: starting the library, opening and closing the screen, the drawing target,
// clearing, frame presentation with pacing, and focus.
#pragma once

#include <cstdint>

#include "runtime/display/DisplayState.h"

// Starts the library (base window, keyboard, DirectDraw); non-zero on success.
std::int32_t InitDisplay();
// Opens an exclusive full-screen display; only the low 16 bits of each size count. 1 or 0.
std::int32_t OpenFullDisplay(std::int32_t width, std::int32_t height, std::int32_t depth, const char* title);
// Opens a display of width × height inside an existing window. 1 or 0.
std::int32_t OpenDisplayInWindow(HWND window, std::int32_t offsetLeft, std::int32_t offsetTop, std::int32_t width,
                                 std::int32_t height, std::int32_t stretch, std::int32_t marginRight,
                                 std::int32_t marginBottom);
// Closes the open display, if any; frees every sprite and the quads' device.
void CloseDisplay();
// End routine.
void EndDisplay();

// Fills the current drawing target with an RGB colour (red in the low byte).
void ClearDisplay(std::uint32_t colour);
// Makes a sprite, or with -1 the back buffer, the target of the sprite and clear operations.
IDirectDrawSurface7* DrawInto(ObjectNumber sprite);
// Lends the back buffer's device context to the drawing library; null while it is lent.
DrawTarget* DisplayDrawTarget();
// The display pixel value of a colour.
std::uint32_t ColourToPixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue);

// Sets the frame cap in frames per second (0: none). 1, or 0 without a performance counter.
std::int32_t SetFrameLimit(std::int32_t framesPerSecond);
// Shows the finished frame, pumps messages (full screen) and paces to the frame limit.
void PresentFrame();
// 1 while the display can be seen and drawn.
std::int32_t IsDisplayActive();

// Shared with other libraries.
// Makes the hidden base window (the sound library shares it); 1 or 0.
std::int32_t CreateBaseWindow();
// The shared DirectDraw interface, counting one more user; null when it cannot be made.
IDirectDraw7* OpenDirectDraw();
// Drops a user; the last one releases the interface and unloads its module.
void CloseDirectDraw();
// Takes back the back buffer's device context or pixel lock lent by DisplayDrawTarget.
void ReleaseTargetDc();
// Ends a pixel lock and lends the device context again; null when it cannot.
HDC ReacquireTargetDc();
// Trades the lent device context for a lock of the back buffer's pixels; null on failure.
void* LockTargetPixels(std::int32_t* pitch);
// The present of an exclusive full-screen display: pump, flip, recovery, pacing.
void PresentFullScreen();
// The present of a windowed display: pacing, raster wait, blit into the window.
void PresentWindowed();
// The base window's procedure: follows the full-screen display's activation.
LRESULT BaseWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Installed on a caller's window holding a windowed display: repaints, session lock and unlock.
LRESULT DisplaySubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Set by the quads library while it holds a Direct3D device on the back buffer: releases that
// device and forgets it. Closing the display calls it before the surfaces go.
extern void (*releaseQuadDevice)();
