// Inside of an input device: what the program set up, whether it is acquired, and the input
// collected for it since the last read. Shared by the device methods and the host feed.
#pragma once

#include <deque>

#include "platform/dinput/Definitions.h"

namespace platform::dinput {

enum class DeviceKind { Keyboard, Mouse };

// Lost is not acquired, but reads say why: the focus went away, not the program.
enum class Acquisition { NotAcquired, Acquired, Lost };

struct DeviceState {
  explicit DeviceState(DeviceKind deviceKind) : kind(deviceKind) {}

  // Appends a buffered event when the device is buffered; a full buffer drops its oldest.
  void Record(DWORD offset, DWORD data, DWORD timeStamp, DWORD sequence);
  // Forgets every collected event and motion, as a fresh acquisition starts with none.
  void ForgetInput();

  DeviceKind kind;
  bool formatSet = false;
  DWORD cooperativeFlags = 0;  // 0 until SetCooperativeLevel: background, non-exclusive
  HWND window = nullptr;       // compared with the foreground window, never followed
  Acquisition acquisition = Acquisition::NotAcquired;
  DWORD bufferSize = 0;        // DIPROP_BUFFERSIZE; 0 means unbuffered
  std::deque<DIDEVICEOBJECTDATA> events;
  bool overflowed = false;     // events were dropped since the last GetDeviceData
  // Mouse motion summed since the last GetDeviceState: X, Y, Z. Unsigned, so that the sum
  // wraps at 32 bits like the device's counters instead of overflowing.
  DWORD motion[3] = {};
};

}  // namespace platform::dinput
