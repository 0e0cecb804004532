// Device contexts the program makes for the screen itself.
#pragma once

#include "platform/kernel/Types.h"

// A display mode a program may ask CreateDCA for; no mode other than the current one exists
// here, so it is never read.
struct DEVMODEA;

// An information context of the screen in its current mode (size and depth) for the driver
// "DISPLAY" (any letter case) with no device named; null for anything else. DeleteDC frees it.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode);
