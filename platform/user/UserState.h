// The window system's own records and the calls its parts make of each other (private to
// platform/user). Like the runtime above it, the window system runs on the main thread only:
// window procedures are called re-entrantly from inside its operations, so no lock is held and
// no record pointer is kept across a call into a procedure; handles are looked up again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/gdi/InfoDc.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"

namespace platform::user {

// A registered class.
struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
};

// A window.
struct Window {
  std::uint64_t order = 0;  // creation sequence: walks go oldest first
  ATOM classAtom = 0;
  WNDPROC procedure = nullptr;
  DWORD style = 0;  // WS_VISIBLE, WS_MAXIMIZE and WS_MINIMIZE hold the window's show state
  DWORD exStyle = 0;
  std::string text;
  HWND parent = nullptr;  // WS_CHILD windows: their rectangle is in its client coordinates
  HWND owner = nullptr;   // top-level windows created with a parent
  HINSTANCE instance = nullptr;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  RECT rect{};        // the parent's client coordinates, the screen's for top-level windows
  RECT normalRect{};  // where SW_RESTORE puts a maximized window back
  std::vector<std::pair<std::string, HANDLE>> properties;
  bool hasUpdate = false;  // the update region is not empty
  RECT update{};           // its bounding rectangle, client coordinates
  bool erasePending = false;
  bool internalPaint = false;  // a WM_PAINT is owed even without an update region
  bool destroying = false;
  DWORD threadId = 0;  // the thread that created the window
};

// Windows (Windows.cpp).
Window* WindowOf(HWND window);
HWND EnterWindow(std::unique_ptr<Window> window);
void RemoveWindow(HWND window);
// Every window, oldest first.
std::vector<HWND> AllWindows();
bool IsTopLevel(const Window& window);
// The top-level window a window belongs to (itself when top-level); null for null.
HWND TopLevelOf(HWND window);
// True when `window` is `ancestor` or lies below it through parent links.
bool IsSelfOrDescendant(HWND ancestor, HWND window);
// WS_VISIBLE on the window and all its parents.
bool IsShowing(const Window& window);
void ForgetAllWindows();

// Classes (WindowClass.cpp).
// The class named by a name (without case) or by an atom below 0x10000; null when none.
WindowClass* FindClass(LPCSTR nameOrAtom);
WindowClass* ClassOfAtom(ATOM atom);
void ForgetAllClasses();

// Geometry (WindowGeometry.cpp).
// The non-client frame of a style, as insets from each edge of the window rectangle.
RECT FrameOf(DWORD style, DWORD exStyle);
// The client area's size and its top-left corner on the screen.
RECT ClientArea(const Window& window);
POINT ClientOriginOnScreen(const Window& window);
// The client area's top-left corner as WM_MOVE reports it: on the screen for a top-level
// window, in the parent's client area for a child.
POINT MoveOrigin(const Window& window);
// Puts a window at a new rectangle in a new state (0, WS_MAXIMIZE or WS_MINIMIZE); sends WM_SIZE
// when its client size or its state changed, then WM_MOVE when its client area moved.
void PlaceWindow(HWND window, const RECT& rect, DWORD state);

// Activation (Activation.cpp).
// Makes a top-level window the active one (WM_ACTIVATE to the old and the new, focus
// listeners when the foreground changes). Without the focus the window is only remembered.
void ActivateWindow(HWND window);
// A window hides, minimizes or goes away: when it is the active window, the activation moves
// to another visible top-level window, or to none.
void PassActivationFrom(HWND window);
// Forgets a destroyed window in the activation history.
void ForgetActivationOf(HWND window);
// Moves the keyboard focus (WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new one);
// without the host's focus the window is only remembered.
void ChangeFocus(HWND window);
// When the focus lies in the window or below it, it moves to `to` (null: nowhere).
void FocusLeaves(HWND window, HWND to);
// The active window as remembered across a loss of focus (not cleared by the loss).
HWND RememberedActiveWindow();
// Host focus changes, in the order the listeners and window procedures must see them.
void HostFocusLost();
void HostFocusGained();
void ResetActivation();
// Runs every focus listener / input listener (Listeners.cpp).
void NotifyFocusListeners(HWND newForeground, HWND oldForeground);
void NotifyInputListeners(const HostEvent& event);

// The message queue (MessageQueue.cpp).
// Queues a message for the front of the queue (TranslateMessage's characters).
void PostMessageFirst(const MSG& message);
// Queues a mouse message made from the host's input: its lParam is worked out from its point
// when it is taken, so it is right for where the window is then; a WM_MOUSEMOVE replaces one
// for the same window still waiting at the end of the queue.
void PostInputMessage(const MSG& message);
void DropMessagesFor(HWND window);
void ForgetAllMessages();

// Keys as seen by the program (KeyState.cpp): updated when a key or mouse button message is
// taken from the queue.
void NoteKeyMessageTaken(const MSG& message);
bool KeyTakenDown(int scanCode);
void ForgetTakenKeys();

// Mouse messages (MouseMessages.cpp): posted where the cursor is, or to the capture window.
void PostMouseMove();
void PostMouseButton(int button, bool down);
void ForgetHostButtons();

// Capture (Capture.cpp).
// Ends the capture when the window holds it, as when it goes away or is disabled.
void ReleaseCaptureOf(HWND window);
void ResetCapture();

// Painting (Paint.cpp).
void InvalidateWhole(Window& window, bool erase);
// The window and its showing descendants, as when a window appears.
void InvalidateWithChildren(HWND window, bool erase);
void Validate(Window& window);
// The oldest showing window that needs painting and passes the filter, or null.
HWND WindowToPaint(HWND filter);
void ForgetAllDeviceContexts();

// Host events (HostEvents.cpp).
void ForgetHostKeys();

// Icons and cursors (Icons.cpp, Resources.cpp).
// True for a stock icon or cursor, or one made from an icon image and not destroyed yet.
bool IsIconOrCursor(HICON handle);
bool IsMadeIcon(HICON handle);
bool IsStockIconOrCursor(HICON handle);

// The cursor (Cursor.cpp).
// Moves the cursor where the host pointer went, kept inside the screen and the confinement.
void MoveCursorFromHost(int x, int y);
POINT CursorPosition();
void ResetCursor();

// The host's view of the windows (HostWindows.cpp).
// Tells the host of every top-level window that appeared, changed or went away since the last
// call; called after each change of a window's visibility, place, size, title or top mark.
void UpdateHostWindows();
// Solid fills made on a context of `window` (client coordinates) go into its picture.
void ShowFillsInWindow(HWND window, const std::vector<InfoDcFill>& fills);
// The shown window the host names by this id, or null.
HWND WindowOfHostId(std::uint64_t id);
// Takes every window off the host.
void ForgetHostWindows();

// The screen and the timer (Screen.cpp, MultimediaTimer.cpp).
void ResetScreenMode();
void ResetTimerRequests();

// What else a fresh start puts back (Accelerators.cpp, SessionNotification.cpp,
// SystemParameters.cpp).
void ForgetAllAccelerators();
// A window that goes away stops hearing of session changes.
void ForgetSessionWindow(HWND window);
void ForgetSessionWindows();
void ResetSystemParameters();

// Coordinates come from callers and may be anything: sums saturate (or, where Win32 code
// expects it, wrap) instead of overflowing.
constexpr LONG Saturate(std::int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<LONG>(value);
}
constexpr LONG WrapAdd(LONG a, std::int64_t b) {
  return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Message parameters packed as Win32 packs them.
constexpr LPARAM PackPoint(int low, int high) {
  return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(low)) |
                             static_cast<DWORD>(static_cast<WORD>(high)) << 16);
}

}  // namespace platform::user
