// The frame limit and the two busy waits of a present: pacing on the performance counter and,
// for a windowed display, waiting for the raster to leave the display area.
#include "platform/kernel/Time.h"
#include "platform/user/Metrics.h"
#include "runtime/display/DisplayInternals.h"

void (*busyWaitTurn)() = nullptr;

namespace {

void NextTurn() {
  if (busyWaitTurn) busyWaitTurn();
}

// The low 32 bits of the performance counter as a signed value; read again until it can be.
std::int32_t ReadCounterLow() {
  LARGE_INTEGER count{};
  while (!QueryPerformanceCounter(&count)) NextTurn();
  return static_cast<std::int32_t>(count.u.LowPart);
}

}  // namespace

std::int32_t SetFrameLimit(std::int32_t framesPerSecond) {
  LARGE_INTEGER frequency{};
  if (!QueryPerformanceFrequency(&frequency)) return 0;
  // One more than the limit: 50 gives intervals of 1/51 s. A limit of -1 would divide by zero
  // and is refused like a missing counter.
  const std::int64_t divisor = std::int64_t{framesPerSecond} + 1;
  if (divisor == 0) return 0;
  Display.frameLimit = framesPerSecond;
  Display.frameLimitDefaulted = 0;
  Display.ticksPerFrame = static_cast<std::int32_t>(static_cast<std::uint32_t>(frequency.QuadPart / divisor));
  Display.lastTick = 0;
  return 1;
}

void PaceFrame() {
  for (;;) {
    const std::int32_t now = ReadCounterLow();
    // The low 32 bits changed sign since the last pacing point: start the interval afresh
    // rather than compare across the jump.
    if ((now < 0 && Display.lastTick >= 0) || (now > 0 && Display.lastTick <= 0)) Display.lastTick = now;
    // Each frame ends one interval after the end of the previous wait, not on a fixed schedule.
    if (WrapSub(now, Display.lastTick) > Display.ticksPerFrame) {
      Display.lastTick = now;
      return;
    }
    NextTurn();
  }
}

void WaitForRasterBelow(std::int32_t bottom) {
  const std::int64_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
  IDirectDraw7* directDraw = Display.directDraw;
  if (!directDraw) return;
  for (;;) {
    DWORD line = 0;
    // GetScanLine fails during the vertical blank, which is as good as being below.
    if (directDraw->GetScanLine(&line) != DD_OK) return;
    if (std::int64_t{line} > bottom || std::int64_t{line} > screenHeight) return;
    NextTurn();
  }
}
