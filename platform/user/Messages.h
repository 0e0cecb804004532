// Messages: their numbers, the message queue (post, peek, translate, dispatch), direct sends,
// calling a saved window procedure, and the default window procedure.
#pragma once

#include "platform/user/UserTypes.h"

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_WTSSESSION_CHANGE = 0x02B1;
constexpr UINT WM_USER = 0x0400;

// Low word of WM_ACTIVATE's wParam; the high word is non-zero when the window is minimized,
// and lParam is the window losing (or gaining) the activation, or null.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// WM_SIZE's wParam; lParam holds the client width (low word) and height (high word).
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// PeekMessageA options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// A queued message, with the tick count and the cursor position when it was posted.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

// Takes the host's pending events (PumpHostEvents), then looks for the first queued message
// for the window (null: any window and messages for no window; (HWND)-1: only messages for no
// window) in the range [first, last] (0, 0: every message). When none is queued, a visible
// window with an update region gives a WM_PAINT, which stays until the region is validated.
// PM_REMOVE takes the message out of the queue. FALSE when there is none, or for a null
// message or an unknown window.
BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT options);
// Queues a message for a window, or for no window when the window is null. FALSE for an
// unknown window.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure now and returns its result; 0 for an unknown window.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// For a key-down of a character key posts WM_CHAR (WM_SYSCHAR with Alt) so that it is the
// next message taken; characters follow a US keyboard, with Shift and Control as they were
// when the key message was taken from the queue. Non-zero for every key message.
BOOL TranslateMessage(const MSG* message);
// Calls the procedure of the message's window; 0 when it has no window or an unknown one.
LRESULT DispatchMessageA(const MSG* message);
// Calls a window procedure saved from GetWindowLongA(GWL_WNDPROC); 0 for a null one.
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What a window does with a message its procedure leaves alone: WM_NCCREATE accepts the window
// (TRUE); WM_CLOSE destroys it; WM_ERASEBKGND fills the client area of the device context in
// wParam with the class brush when that context has pixels, and answers 1 when the class has
// a brush (0 without one); WM_PAINT validates the window. Everything else gives 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
