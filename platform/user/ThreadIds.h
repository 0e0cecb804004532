// Which thread and process the caller runs on, and which ones a window belongs to.
#pragma once

#include "platform/kernel/Types.h"

// The calling thread's identifier, unique among the threads that exist.
DWORD GetCurrentThreadId();
// The process's identifier.
DWORD GetCurrentProcessId();
// The identifier of the thread that created the window, and (when `processId` is not null) its
// process's; 0 (and a process of 0) for an unknown window.
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);
