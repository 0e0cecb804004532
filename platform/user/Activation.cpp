// Activation, focus and foreground: which top-level window is active, which window has the
// keyboard focus, what the host's focus changes do to them, and the order in which window
// procedures and focus listeners hear of it.
#include <algorithm>

#include "platform/user/UserState.h"

namespace platform::user {
namespace {

HWND active = nullptr;      // kept across a loss of focus, so a gain can bring it back
HWND focus = nullptr;       // the window keys go to: the active window or one below it
HWND foreground = nullptr;  // the foreground window the listeners were last told of
bool hasFocus = true;       // the program starts with the host's focus
std::vector<HWND> history;  // top-level windows in the order they were activated, newest last

// The active window is the foreground window while the program has the focus and it is shown.
HWND CurrentForeground() {
  const Window* record = WindowOf(active);
  return hasFocus && record && (record->style & WS_VISIBLE) ? active : nullptr;
}

// A window that can take the activation when another gives it up.
bool CanTakeActivation(HWND window, HWND leaving) {
  const Window* record = WindowOf(window);
  return record && window != leaving && !record->destroying && IsTopLevel(*record) &&
         (record->style & WS_VISIBLE) && !(record->style & (WS_MINIMIZE | WS_DISABLED));
}

// The most recently active window that can take over, else the newest one that can.
HWND Successor(HWND leaving) {
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (CanTakeActivation(*it, leaving)) return *it;
  std::vector<HWND> windows = AllWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (CanTakeActivation(*it, leaving)) return *it;
  return nullptr;
}

void NoteActivated(HWND window) {
  std::erase(history, window);
  history.push_back(window);
}

WPARAM ActivateParameter(WORD state, HWND window) {
  const Window* record = WindowOf(window);
  bool minimized = record && (record->style & WS_MINIMIZE);
  return WPARAM{state} | (minimized ? WPARAM{1} << 16 : 0);
}

// Tells the listeners when the foreground window is not the one they last heard of, or always
// (a host focus change is news even when no window of ours was in the foreground).
void UpdateForeground(bool always) {
  HWND old = foreground;
  foreground = CurrentForeground();
  if (always || foreground != old) NotifyFocusListeners(foreground, old);
}

// The focus a newly active window starts with: where it already is when that is inside the
// window (a procedure placed it there), else the window itself.
void FocusInto(HWND window) {
  if (!window || !IsSelfOrDescendant(window, focus)) ChangeFocus(window);
}

// Moves the activation while the program has the focus: the old window hears it is inactive,
// then the listeners run, then the new window hears it is active, then the focus follows.
void Switch(HWND next) {
  HWND previous = active;
  active = next;
  if (next) NoteActivated(next);
  if (previous && previous != next && WindowOf(previous))
    SendMessageA(previous, WM_ACTIVATE, ActivateParameter(WA_INACTIVE, previous), reinterpret_cast<LPARAM>(next));
  UpdateForeground(false);
  // A procedure may have moved the activation elsewhere meanwhile; then that move wins.
  if (next && next != previous && active == next && WindowOf(next))
    SendMessageA(next, WM_ACTIVATE, ActivateParameter(WA_ACTIVE, next), reinterpret_cast<LPARAM>(previous));
  if (active == next) FocusInto(next);
}

void SendFocusMessage(HWND window, UINT message, HWND other) {
  if (window && WindowOf(window)) SendMessageA(window, message, reinterpret_cast<WPARAM>(other), 0);
}

}  // namespace

void ActivateWindow(HWND window) {
  const Window* record = WindowOf(window);
  if (!record || !IsTopLevel(*record) || record->destroying) return;
  if (!hasFocus) {
    active = window;
    NoteActivated(window);
    FocusInto(window);
    return;
  }
  if (window == active) {
    UpdateForeground(false);  // shown again after a hide that left it active
    return;
  }
  Switch(window);
}

void PassActivationFrom(HWND window) {
  if (!window || window != active) return;
  HWND next = Successor(window);
  if (!hasFocus) {
    active = next;
    FocusInto(next);
    return;
  }
  Switch(next);
}

void ChangeFocus(HWND window) {
  HWND previous = focus;
  if (window == previous) return;
  focus = window;
  if (!hasFocus) return;
  SendFocusMessage(previous, WM_KILLFOCUS, window);
  // The old window's procedure may have moved the focus again; then that move wins.
  if (focus == window) SendFocusMessage(window, WM_SETFOCUS, previous);
}

void FocusLeaves(HWND window, HWND to) {
  if (focus && IsSelfOrDescendant(window, focus)) ChangeFocus(to);
}

void ForgetActivationOf(HWND window) {
  std::erase(history, window);
  if (active == window) active = nullptr;
  if (focus == window) focus = nullptr;
  if (foreground == window) foreground = nullptr;
}

HWND RememberedActiveWindow() { return WindowOf(active) ? active : nullptr; }

void HostFocusLost() {
  if (!hasFocus) return;
  hasFocus = false;
  // The active window saves what it must while its surfaces still hold it; the listeners
  // (the display among them) act on the loss afterwards. The focus is kept for the return.
  if (WindowOf(active)) SendMessageA(active, WM_ACTIVATE, ActivateParameter(WA_INACTIVE, active), 0);
  SendFocusMessage(focus, WM_KILLFOCUS, nullptr);
  UpdateForeground(true);
}

void HostFocusGained() {
  if (hasFocus) return;
  hasFocus = true;
  const Window* remembered = WindowOf(active);
  HWND next = remembered && !remembered->destroying && (remembered->style & WS_VISIBLE) ? active : Successor(nullptr);
  active = next;
  if (next) NoteActivated(next);
  if (!next || !IsSelfOrDescendant(next, focus)) focus = next;
  // The listeners (the display restoring its mode) go before the window hears it is active.
  UpdateForeground(true);
  if (next && active == next && WindowOf(next))
    SendMessageA(next, WM_ACTIVATE, ActivateParameter(WA_ACTIVE, next), 0);
  if (active == next) SendFocusMessage(focus, WM_SETFOCUS, nullptr);
}

void ResetActivation() {
  active = focus = foreground = nullptr;
  hasFocus = true;
  history.clear();
}

}  // namespace platform::user

HWND GetForegroundWindow() { return platform::user::CurrentForeground(); }

HWND GetActiveWindow() {
  return platform::user::hasFocus ? platform::user::RememberedActiveWindow() : nullptr;
}

HWND GetFocus() {
  return platform::user::hasFocus && platform::user::WindowOf(platform::user::focus) ? platform::user::focus
                                                                                      : nullptr;
}
