// Window classes: a name, a window procedure, and what windows of the class share (icon,
// cursor, background brush), and the system colours a class brush may name.
#pragma once

#include "platform/user/UserTypes.h"

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

// System colours. A class's background given as one of these plus 1 (such as
// (HBRUSH)(COLOR_BTNFACE + 1)) erases with that colour.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNTEXT = 18;

// A system colour above as an RGB value (red in the low byte); 0 (black) for any other number.
DWORD GetSysColor(int index);

// What RegisterClassExA registers; cbSize must be sizeof(WNDCLASSEXA).
struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

// The same without its size and small icon, for RegisterClassA.
struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Registers a class and returns its atom (0xC000 and up), which CreateWindowExA also accepts in
// place of the name. 0 when the record is missing, has the wrong size, no procedure or no
// name, or when a class of that name (compared without case) exists. Extra class and window
// bytes are not kept (no program here asks for any).
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// The same for the short record.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
// Removes a class by name or atom. FALSE when there is none, or while a window of it exists.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
