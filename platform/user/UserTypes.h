// Types the window system's calls share: window procedures, pointer-wide window values and
// resource names given as numbers.
#pragma once

#include <cstdint>

#include "platform/kernel/Types.h"

// A signed 16-bit value (GetKeyState's answer).
using SHORT = std::int16_t;

// A window's pointer-wide values (procedure, user data, ...). Handles and procedures are 64-bit
// here, so GetWindowLongA and SetWindowLongA take and return this type, not a 32-bit LONG.
using LONG_PTR = std::intptr_t;

// A window procedure: the window, the message and its two parameters; the result is per message.
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A resource named by a number instead of a string (numbers below 0x10000).
inline LPCSTR MAKEINTRESOURCEA(WORD id) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
