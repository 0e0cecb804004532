// The keyboard: a snapshot of every key taken once per frame, and whether a key is down in it
// or has gone up since it was last seen down. Keys are scan codes (DIK_*); -1 means any key.
#pragma once

#include <cstdint>

// The key code that asks about any key.
inline constexpr std::int32_t kAnyKey = -1;

// Makes the keyboard device; InitDisplay calls it and the game calls it again. 1 when the device
// was made now, the DirectInput interface's value when it already was, 0 on failure. Every call
// adds one user of the shared DirectInput interface.
std::intptr_t InitKeyboardInput();
// Takes a fresh snapshot, binding the device to the display's window and acquiring it first
// when needed. 1 on success; 0 when the keyboard cannot be read now (the focus is elsewhere).
std::int32_t ReadKeyboard();
// 128 while the key is down in the snapshot, else 0; for kAnyKey 1 when any of the codes 0-254
// is down. 0 before a successful read and for codes outside -1 and 0-255.
std::int32_t KeyDown(std::int32_t key);
// 1 once when the key is up after an earlier call saw it down; kAnyKey brings every key's latch
// up to date and answers 1 when any release was owed. 0 before a successful read.
std::int32_t KeyReleased(std::int32_t key);
// End routine: releases the device and the shared interface's user.
void EndKeyboardInput();
