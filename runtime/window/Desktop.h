// The desktop a program's windows live on: its size and colour depth, for a program that sizes
// a window to the whole desktop or needs a minimum depth before it opens one.
#pragma once

#include <cstdint>

// The desktop's width and height in pixels (GetSystemMetrics' SM_CXSCREEN and SM_CYSCREEN).
std::int32_t DesktopWidth();
std::int32_t DesktopHeight();
// The bits per pixel of the desktop's current display mode (EnumDisplaySettingsA with
// ENUM_CURRENT_SETTINGS); 0 when the mode cannot be read.
std::int32_t DesktopBitsPerPixel();
