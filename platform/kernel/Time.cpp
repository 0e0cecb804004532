// The performance counter and the tick count over the backend's clock.
#include "platform/kernel/Time.h"

#include "platform/backend/Backend.h"

namespace {
// At 10 MHz one count is 100 ns: a clock reading of 1,234,567,890 ns gives 12,345,678 counts.
constexpr LONGLONG kCounterFrequency = 10'000'000;
constexpr LONGLONG kNanosecondsPerCount = 1'000'000'000 / kCounterFrequency;
}  // namespace

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = kCounterFrequency;
  return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = platform::HostBackend().MonotonicNanoseconds() / kNanosecondsPerCount;
  return TRUE;
}

DWORD GetTickCount() {
  // The cast keeps the low 32 bits, so the value wraps after 2^32 milliseconds.
  return static_cast<DWORD>(platform::HostBackend().MonotonicNanoseconds() / 1'000'000);
}
