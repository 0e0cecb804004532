// Window classes: a name, a window procedure, and what windows of the class share (icon,
// cursor, background brush).
#pragma once

#include "platform/user/UserTypes.h"

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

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
// bytes are not kept.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// The same for the short record.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
// Removes a class by name or atom. FALSE when there is none, or while a window of it exists.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
