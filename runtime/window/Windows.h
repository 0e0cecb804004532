// The runtime's window objects: top-level or owned windows, each with a class of its own and
// the library's window procedure, named by numbers like every runtime object; and the start
// and end routines of the windows and of the gadgets (child controls) that share the procedure.
#pragma once

#include <cstdint>

#include "platform/user/UserTypes.h"
#include "runtime/core/ObjectNumber.h"

// OpenWindowObject's flags; every other bit is a window style passed through.
// Centred on the screen, and never larger than it.
inline constexpr std::uint32_t kCentreOnScreen = 0x00000001;
// Centred on the parent window, or on the active window when there is no parent.
inline constexpr std::uint32_t kCentreOnParent = 0x00000002;
// Made but not shown (the bit is WS_VISIBLE's, and is cleared from the style).
inline constexpr std::uint32_t kOpenHidden = 0x10000000;
// A position that lets the system choose, when neither centring flag is given.
inline constexpr std::int32_t kSystemPosition = -65535;

// SetWindowState's states (the window style bits of the same meaning).
inline constexpr std::uint32_t kWindowRestored = 0;
inline constexpr std::uint32_t kWindowMaximized = 0x01000000;
inline constexpr std::uint32_t kWindowMinimized = 0x20000000;

// Start routine of the gadgets, run at process start before StartWindows: their table, and
// the common controls prepared.
void StartGadgets();
// Start routine of the windows: their table, the library's state records, the program's icon
// and the arrow cursor every window class gets.
void StartWindows();
// End routine, the first to run: closes every window and drops the events nobody took.
void EndWindows();

// Opens a window whose client area is width × height at (x, y), with the title (null: none)
// and flags above, owned by `parent` when given. Flags without any bit of 0xEFFFFFFC give a
// captioned window; 0x80000001 a borderless pop-up centred on the screen, never larger than
// it. Shown normally, maximized (WS_MAXIMIZE) or minimized (WS_MINIMIZE) unless kOpenHidden.
// Opening under a number in use closes that window first. The new handle for AnyNumber, else
// the window handle; 0 when the window cannot be made.
std::intptr_t OpenWindowObject(ObjectNumber number, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, const char* title, std::uint32_t flags, HWND parent = nullptr);
// Destroys the window with its class, accelerators and background brush, and frees the number;
// an owned window first hands the activation back to its owner. 1, or 0 when the number names
// no window (so closing twice is harmless).
std::int32_t CloseWindowObject(ObjectNumber number);
// The window handle, or null when the number names no window.
HWND WindowHandleOf(ObjectNumber number);
// Erases the window's background with an RGB colour (red in the low byte) from now on, or with
// its class's colour for -1, and has it repainted; the same colour again does nothing.
void SetWindowBackground(ObjectNumber number, std::int32_t colour);
// Keeps the window above every window that is not kept on top (flag non-zero), or no more.
void KeepWindowOnTop(ObjectNumber number, std::int32_t flag);
// Restores, maximizes or minimizes the window (the states above); any other state does nothing.
void SetWindowState(ObjectNumber number, std::uint32_t state);

// The procedure of every library window: live sizing, then the library's events, then the
// system's default handling.
LRESULT LibraryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// An event the window procedure recorded: the message it stands for (WM_MOVE, WM_SIZE,
// WM_CLOSE, WM_ERASEBKGND, or kActivateEvent) and the window's number (-1: not a library window).
struct WindowEvent {
  std::int32_t code;
  ObjectNumber window;
};
// The code of the event a window's activation records.
inline constexpr std::int32_t kActivateEvent = 13104;
// Takes the oldest recorded event; 1 when there was one, else 0 (the record is left alone).
std::int32_t TakeWindowEvent(WindowEvent* event);
