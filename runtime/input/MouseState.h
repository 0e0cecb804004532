// The mouse library's process-wide record: the device, the pointer position and buttons kept by
// the library, and the buffer its events are read into.
#pragma once

#include <cstdint>

#include "platform/dinput/DirectInput.h"

// How far the mouse is set up.
enum MouseReadiness : std::int32_t {
  kMouseAbsent = 0,     // no device yet
  kMouseFormatted = 1,  // device made with its data format; not yet bound, buffered, acquired
  kMouseBound = 2,      // bound to the window, buffered and acquired once
};

// Events taken per read; also the size of the device's event buffer.
inline constexpr DWORD kMouseEventCount = 24;

// The pointer as the library sees it.
struct MouseRecord {
  std::int32_t x, y;                       // display pixels
  std::int32_t dx, dy, dz;                 // motion summed over the last read: horizontal, vertical, wheel
  std::int32_t button1, button2, button3;  // 0 or 1: left, right, middle
  std::int32_t wheelStep;                  // the wheel's granularity, 1 when the device reports none
};

// One per process, zero at start.
struct MouseState {
  std::int32_t started;          // set by every InitMouseInput; EndMouseInput needs it
  IDirectInputDevice7A* device;  // null while absent
  std::int32_t readiness;        // a MouseReadiness
  std::int32_t cursorShown;      // 1 while the system cursor is believed visible
  MouseRecord mouse;
  DIDEVICEOBJECTDATA events[kMouseEventCount];
};

// The mouse library's record.
extern MouseState Mouse;
