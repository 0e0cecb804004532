// The performance counter and the tick count, both read from the backend's monotonic clock.
#pragma once

#include "platform/kernel/Types.h"

// The counter runs at 10 MHz.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Milliseconds since the clock's origin, wrapping at 2^32.
DWORD GetTickCount();
