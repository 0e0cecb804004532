// Thread and process identifiers: the host's own, so they match what its tools show.
#include "platform/user/ThreadIds.h"

#include <sys/types.h>
#include <unistd.h>

#include "platform/user/UserState.h"

DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
  const platform::user::Window* record = platform::user::WindowOf(window);
  if (processId) *processId = record ? GetCurrentProcessId() : 0;
  return record ? record->threadId : 0;
}
