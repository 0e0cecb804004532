// Shared set-up of the display tests: a fresh window system and headless host, the display
// library started afresh, the busy waits on a stepped clock, and helpers to read pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend/headless/Headless.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Time.h"
#include "platform/user/Cursor.h"
#include "platform/user/Listeners.h"
#include "platform/user/Messages.h"
#include "platform/user/UserTesting.h"
#include "platform/user/Window.h"
#include "runtime/display/DisplayInternals.h"

namespace display_test {

// Everything back to a program that has not started the display.
inline void ResetHost() {
  platform::RestoreModules();
  platform::ResetWindowSystem();
  platform::headless::ClearEvents();
  platform::headless::ForgetFrames();
  platform::headless::UseRealClock();
  platform::headless::SetDesktopMode({1024, 768, 32, 60});
  busyWaitTurn = nullptr;
  releaseQuadDevice = nullptr;
  Display = DisplayState{};
}

// The display library started, no display open.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHost();
    ASSERT_NE(InitDisplay(), 0);
  }
  void TearDown() override {
    CloseDisplay();
    EndDisplay();
    ResetHost();
  }
};

// The library not started yet.
class DisplayStartTest : public DisplayTest {
 protected:
  void SetUp() override { ResetHost(); }
};

inline std::int64_t waitStep = 0;
inline void AdvanceOneStep() { platform::headless::AdvanceClock(waitStep); }

// Puts the busy waits on the stepped clock: each turn of a wait moves it by `step` ns.
inline void StepClockInWaits(std::int64_t start, std::int64_t step) {
  platform::headless::UseSteppedClock(start);
  waitStep = step;
  busyWaitTurn = AdvanceOneStep;
}

// The performance counter now.
inline std::int64_t Counter() {
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  return count.QuadPart;
}

// The cursor's display count, left as it was.
inline int CursorCount() {
  const int count = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return count;
}

// One raw pixel of a surface, read through a lock.
inline DWORD PixelAt(IDirectDrawSurface7* surface, int x, int y) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  if (!surface || surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
    ADD_FAILURE() << "lock failed";
    return 0xDEADBEEF;
  }
  const int bytes = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
  const BYTE* pixel = static_cast<const BYTE*>(desc.lpSurface) + static_cast<std::ptrdiff_t>(y) * desc.lPitch +
                      static_cast<std::ptrdiff_t>(x) * bytes;
  DWORD value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | pixel[i];
  surface->Unlock(nullptr);
  return value;
}

// Host focus changes, taken at once as a message pump would.
inline void LoseFocus() {
  platform::headless::QueueFocus(false);
  platform::PumpHostEvents();
}
inline void RegainFocus() {
  platform::headless::QueueFocus(true);
  platform::PumpHostEvents();
}

}  // namespace display_test
