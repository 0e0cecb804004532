// Modal message boxes: the MessageBoxA type bits, the identifiers of the buttons that close a
// box, and MessageBoxA itself.
#pragma once

#include "platform/user/UserTypes.h"

// Button sets, the type's low four bits.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;

// Icons.
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;

// The button Return presses: the first to the fourth.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_DEFMASK = 0xF00;

// Modality and placement; the host's box is modal for the whole program whatever these say.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// The buttons that close a box, as MessageBoxA reports them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box with a caption and a text (Windows-1251; a null caption reads "Error", a
// null text is empty) and the type's buttons and icon, and waits until the user closes it. The
// owner's top-level window, when given, is disabled while the box is up and enabled again
// after, unless it was disabled already. Returns the identifier of the button pressed (Escape
// presses Cancel, or OK, No or Abort in sets without Cancel); 0 when no box could be shown, for
// an unknown button set and for an owner that names no window.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
