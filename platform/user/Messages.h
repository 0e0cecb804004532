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
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NOTIFY = 0x004E;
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
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSELAST = 0x020E;
constexpr UINT WM_SIZING = 0x0214;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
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

// Mouse messages' wParam: the buttons and modifier keys held; lParam holds the cursor's client
// coordinates as signed 16-bit x (low word) and y (high word).
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// WM_SYSCOMMAND's command, in wParam's bits 4-15; the low four bits belong to the system (for
// SC_SIZE: the WMSZ_ edge to size, or 0 for one chosen from the keyboard).
constexpr WPARAM SC_SIZE = 0xF000;

// The edge a WM_SIZING is about (wParam); lParam points to the window rectangle being built.
constexpr WPARAM WMSZ_LEFT = 1;
constexpr WPARAM WMSZ_RIGHT = 2;
constexpr WPARAM WMSZ_TOP = 3;
constexpr WPARAM WMSZ_TOPLEFT = 4;
constexpr WPARAM WMSZ_TOPRIGHT = 5;
constexpr WPARAM WMSZ_BOTTOM = 6;
constexpr WPARAM WMSZ_BOTTOMLEFT = 7;
constexpr WPARAM WMSZ_BOTTOMRIGHT = 8;

// What WM_GETMINMAXINFO's lParam points to: sizes a window may take, which its procedure may
// change.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// What WM_NOTIFY's lParam points to: the control that sends the notification, its identifier
// and the notification's code.
struct NMHDR {
  HWND hwndFrom;
  std::uintptr_t idFrom;
  UINT code;
};

// A wParam of two 16-bit halves, as WM_COMMAND carries its identifier and notification code.
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return WPARAM{low} | WPARAM{high} << 16; }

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
// wParam with the class brush (or system colour), and answers 1
// when the class has a background (0 without one); WM_PAINT validates the window. Everything
// else gives 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
