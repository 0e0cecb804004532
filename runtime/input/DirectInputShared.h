// The one DirectInput interface the keyboard and the mouse libraries share: made by the first
// of them to need it and released when the last of them lets it go.
#pragma once

#include <cstdint>

#include "platform/dinput/DirectInput.h"

// One per process, zero at start.
struct DirectInputShared {
  IDirectInput7A* directInput;  // null while absent
  HMODULE module;               // "DINPUT.DLL", held while the interface exists
  std::int32_t users;           // OpenDirectInput calls not yet matched by CloseDirectInput
};

// The shared record; the input libraries and tests read it, only the two calls below change it.
extern DirectInputShared SharedDirectInput;

// Adds a user and returns the interface, making it first when absent; null when it cannot be
// made (the user is counted all the same, and the next call tries again).
IDirectInput7A* OpenDirectInput();
// Drops a user; the last one releases the interface and unloads its module.
void CloseDirectInput();
