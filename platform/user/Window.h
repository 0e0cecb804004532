// Windows: creation and destruction, styles, showing, enabling, text, pointer-wide values,
// properties, and which window is active, has the focus and is in the foreground.
#pragma once

#include "platform/user/UserTypes.h"
#include "platform/user/WindowClass.h"

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended window styles.
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Lets the system choose a position (in x) or a size (in width).
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// What WM_NCCREATE and WM_CREATE carry in lParam.
struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
constexpr int SW_FORCEMINIMIZE = 11;

// Indices of GetWindowLongA and SetWindowLongA.
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_HWNDPARENT = -8;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;

// Creates a window of a registered class (name or atom), owned by the calling thread. A
// top-level window given a parent is owned by it; WS_CHILD needs a parent and is placed in the
// parent's client area (its hMenu is its identifier, GWL_ID). WS_TABSTOP marks a child that
// focus cycling may stop at; on a top-level window the same bit is WS_MAXIMIZEBOX. An
// overlapped top-level window gets WS_CAPTION and WS_CLIPSIBLINGS. Sends WM_NCCREATE (0 refuses the
// window), WM_CREATE (-1 refuses it), then WM_SIZE and WM_MOVE; WS_VISIBLE shows the window as
// SW_SHOW would, WS_MAXIMIZE / WS_MINIMIZE as maximized or minimized. CW_USEDEFAULT places the
// window at an eighth of the screen and, as a width, makes it three quarters of the screen.
// Null for an unknown class or parent, or when the procedure refused.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// Destroys the window, the windows it owns and its children: WM_DESTROY goes to the window
// first and then to its children, WM_NCDESTROY to the children before the window. A visible
// active window first passes the activation on; a focus inside it moves to its parent (or to
// none) and a capture it holds ends. Messages posted to it are dropped.
BOOL DestroyWindow(HWND window);
// True while the handle names a window that exists (also during its WM_DESTROY).
BOOL IsWindow(HWND window);
// True when the window and every parent up to the top carry WS_VISIBLE.
BOOL IsWindowVisible(HWND window);

// Shows, hides, maximizes, minimizes or restores a window and returns whether it was visible.
// A maximized top-level window covers the current screen mode. Showing commands other than
// SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE, SW_SHOWNA and SW_MINIMIZE activate a top-level window;
// hiding or minimizing the active window passes the activation to the most recently active
// other visible top-level window, or to none.
BOOL ShowWindow(HWND window, int command);

// The title; a null text clears it.
BOOL SetWindowTextA(HWND window, LPCSTR text);
// Copies at most size - 1 characters and a terminating zero; returns the characters copied.
int GetWindowTextA(HWND window, LPSTR buffer, int size);

// Pointer-wide values of a window (see LONG_PTR): GWL_WNDPROC, GWL_STYLE, GWL_EXSTYLE, GWL_ID,
// GWL_USERDATA, and to read only, GWL_HINSTANCE and GWL_HWNDPARENT. Set returns the previous
// value. 0 for an unknown window or index; a null procedure is refused. Changing GWL_STYLE
// sends nothing and leaves the show state (WS_VISIBLE, WS_MAXIMIZE, WS_MINIMIZE) to ShowWindow.
LONG_PTR GetWindowLongA(HWND window, int index);
LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value);

// Named values kept with a window, names compared without case (or numbers below 0x10000).
BOOL SetPropA(HWND window, LPCSTR name, HANDLE value);
// The value, or null when the window has no such property.
HANDLE GetPropA(HWND window, LPCSTR name);
// Removes the property and returns its value, or null.
HANDLE RemovePropA(HWND window, LPCSTR name);

// The program's active window while it has the focus, when it is visible; else null.
HWND GetForegroundWindow();
// The program's active top-level window; null while the program does not have the focus.
HWND GetActiveWindow();
// Activates a top-level window (as showing it would) and returns the window that was active.
// Null, changing nothing, for a child or an unknown window.
HWND SetActiveWindow(HWND window);
// The window that receives the keys: the active window or a window below it; null while the
// program does not have the focus. A newly active window takes the focus itself unless its
// WM_ACTIVATE placed it inside; the program's return after a loss gives it back where it was.
HWND GetFocus();
// Gives the keyboard focus to a window (null: to none), activating its top-level window first.
// The window losing it hears WM_KILLFOCUS (wParam: the new one), then the window gaining it
// WM_SETFOCUS (wParam: the old one). Returns the window that had it; null, changing nothing,
// for an unknown or disabled window.
HWND SetFocus(HWND window);

// Enables or disables a window's mouse and keyboard input and returns TRUE when it was
// disabled. A change sends WM_ENABLE (wParam: the new state); disabling a window takes the
// focus away from it and the windows below it, and ends its capture. FALSE for an unknown window.
BOOL EnableWindow(HWND window, BOOL enable);
// TRUE when the window exists and is not disabled.
BOOL IsWindowEnabled(HWND window);
