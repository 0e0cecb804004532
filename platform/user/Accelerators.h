// Accelerator tables: keys that a message loop turns into WM_COMMAND messages.
#pragma once

#include "platform/user/Messages.h"

// ACCEL flags: the key is a virtual key (else a character), and the modifier keys it needs.
// FNOINVERT is kept for the program's sake and changes nothing (there are no menus to flash).
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// One accelerator, 6 bytes as Win32 lays it out: flags, a padding byte, the key, the command.
struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
static_assert(sizeof(ACCEL) == 6);

// A table holding a copy of `count` entries; null for no entries or a count below 1.
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
// Frees a table; FALSE for a handle that names none.
BOOL DestroyAcceleratorTable(HACCEL table);
// When the message is a key-down (WM_KEYDOWN, WM_SYSKEYDOWN) matching a virtual-key entry with
// exactly its Shift, Control and Alt held (as GetKeyState tells), or a character (WM_CHAR, or
// WM_SYSCHAR for an FALT entry) matching a character entry, sends the window WM_COMMAND with
// the entry's command in the low word of wParam and 1 in the high word, lParam 0, and returns
// non-zero: the caller then does not dispatch the message. The first matching entry wins.
// 0 otherwise, and for an unknown window or table or a null message.
int TranslateAcceleratorA(HWND window, HACCEL table, const MSG* message);
