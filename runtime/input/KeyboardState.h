// The keyboard library's process-wide record: the device, its data format and the snapshot of
// all 256 keys with their release latches.
#pragma once

#include <cstdint>

#include "platform/dinput/DirectInput.h"

// How far the keyboard is set up.
enum KeyboardReadiness : std::int32_t {
  kKeyboardAbsent = 0,     // no usable device
  kKeyboardFormatted = 1,  // device made with its data format, not bound to a window or acquired
  kKeyboardAcquired = 2,   // bound and acquired: the snapshot is valid
};

inline constexpr int kKeyCount = 256;

// One per process, zero at start.
struct KeyboardState {
  std::int32_t started;          // set by every InitKeyboardInput; EndKeyboardInput needs it
  std::int32_t readiness;        // a KeyboardReadiness
  IDirectInputDevice7A* device;  // null while absent
  DIDATAFORMAT dataFormat;
  DIOBJECTDATAFORMAT* objects;     // kKeyCount entries from MainHeap, made once and kept
  BYTE keys[kKeyCount];            // the snapshot: bit 7 set while the key is down
  BYTE releaseLatches[kKeyCount];  // 1: KeyReleased saw the key down and owes its release
};

// The keyboard library's record.
extern KeyboardState Keyboard;
