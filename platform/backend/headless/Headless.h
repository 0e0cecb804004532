// Controls of the headless backend for tests, benchmarks and fuzz targets: a screen of any
// mode, a clock that is real or stepped, scripted host events, and every presented frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/Backend.h"

namespace platform::headless {

// Replaces the real monotonic clock by a clock that moves only when the test says so (and
// when a present waits for the vertical retrace, which moves it to the next refresh).
void UseSteppedClock(std::int64_t startNanoseconds);
// Moves the stepped clock forward.
void AdvanceClock(std::int64_t nanoseconds);
// Goes back to the real monotonic clock.
void UseRealClock();

// The desktop mode the programs see; 1024 × 768 × 32 at 60 Hz until changed.
void SetDesktopMode(const ScreenMode& mode);

// Queues a host event; the program sees it at its next message pump.
void QueueEvent(const HostEvent& event);
void QueueKey(int scanCode, bool down);
void QueueFocus(bool gained);
void QueueMouseMotion(int dx, int dy);
void QueueMouseButton(int button, bool down);
// Drops every queued event that has not been taken yet.
void ClearEvents();

// A presented frame, copied when it was presented.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // X8R8G8B8, rows top-down, no padding
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// True while a program holds the screen for an exclusive display, and its size.
bool HasExclusiveScreen();
// Frames presented since the start (or the last ForgetFrames), and the newest of them.
int PresentedFrameCount();
const Frame& LastFrame();
void ForgetFrames();

}  // namespace platform::headless
