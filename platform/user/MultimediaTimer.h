// The multimedia timer's resolution requests: a program asks for a period in milliseconds and
// gives it back when done.
#pragma once

#include "platform/kernel/Types.h"

constexpr UINT TIMERR_NOERROR = 0;
constexpr UINT TIMERR_NOCANDO = 97;

// Asks for a timer period of 1 to 1000 ms; TIMERR_NOCANDO for any other period.
UINT timeBeginPeriod(UINT period);
// Gives back one request of that period; TIMERR_NOCANDO when none is outstanding.
UINT timeEndPeriod(UINT period);

namespace platform {

// The finest period asked for and not given back yet, in ms; 0 when none is.
UINT RequestedTimerPeriod();

}  // namespace platform
