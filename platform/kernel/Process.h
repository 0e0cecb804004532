// Ending the process.
#pragma once

#include "platform/kernel/Types.h"

// Shuts the host down (windows, audio), flushes the standard streams and ends the process.
[[noreturn]] void ExitProcess(UINT exitCode);
