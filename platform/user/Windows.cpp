// The window table, and windows coming and going: CreateWindowExA, DestroyWindow, IsWindow.
#include <algorithm>

#include "platform/gdi/HandleTable.h"
#include "platform/user/Screen.h"
#include "platform/user/ThreadIds.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

// Built on first use, so the table exists before any window call needs it.
HandleTable<Window>& Table() {
  static HandleTable<Window> table(kWindowHandleBase);
  return table;
}

// Creation counter; AllWindows sorts by it, so oldest-first order does not depend on handle
// values.
std::uint64_t nextOrder = 1;

std::uintptr_t ValueOf(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// Windows whose parent (or owner) is the given one, oldest first.
std::vector<HWND> WindowsUnder(HWND window, HWND Window::*link) {
  std::vector<HWND> found;
  for (HWND candidate : AllWindows())
    if (WindowOf(candidate)->*link == window) found.push_back(candidate);
  return found;
}

// Replaces CW_USEDEFAULT: the window sits an eighth of the screen in, three quarters wide.
void ApplyDefaults(int& x, int& y, int& width, int& height) {
  ScreenMode screen = CurrentScreenMode();
  if (x == CW_USEDEFAULT) {
    x = screen.width / 8;
    y = screen.height / 8;
  }
  if (width == CW_USEDEFAULT) {
    width = screen.width * 3 / 4;
    height = screen.height * 3 / 4;
  }
  width = std::max(width, 0);
  height = std::max(height, 0);
}

// The last stage of destruction: children go first, then the window's WM_NCDESTROY, and the
// record with everything that still names it.
void FinishDestroy(HWND window) {
  // Each child is marked, loses the capture and gets WM_DESTROY, then its own children are
  // finished before its WM_NCDESTROY, so the deepest windows receive WM_NCDESTROY first.
  for (HWND child : WindowsUnder(window, &Window::parent)) {
    Window* record = WindowOf(child);
    // Skips a child already on its way out through DestroyWindow.
    if (!record || record->destroying) continue;
    record->destroying = true;
    ReleaseCaptureOf(child);
    SendMessageA(child, WM_DESTROY, 0, 0);
    FinishDestroy(child);
  }
  // WM_NCDESTROY goes out while the record still exists; every reference to the window is then
  // dropped, and the record is removed last.
  SendMessageA(window, WM_NCDESTROY, 0, 0);
  DropMessagesFor(window);
  ForgetActivationOf(window);
  ForgetSessionWindow(window);
  ReleaseCaptureOf(window);
  RemoveWindow(window);
}

}  // namespace

Window* WindowOf(HWND window) { return Table().Find(ValueOf(window)); }

HWND EnterWindow(std::unique_ptr<Window> window) {
  window->order = nextOrder++;
  return reinterpret_cast<HWND>(Table().Add(std::move(window)));
}

void RemoveWindow(HWND window) { Table().Remove(ValueOf(window)); }

std::vector<HWND> AllWindows() {
  std::vector<HWND> windows;
  for (std::uintptr_t handle : Table().Handles()) windows.push_back(reinterpret_cast<HWND>(handle));
  std::sort(windows.begin(), windows.end(),
            [](HWND a, HWND b) { return WindowOf(a)->order < WindowOf(b)->order; });
  return windows;
}

bool IsTopLevel(const Window& window) { return !(window.style & WS_CHILD); }

// Climbs parent links to the last known window; an unknown handle comes back unchanged.
HWND TopLevelOf(HWND window) {
  for (const Window* record = WindowOf(window); record && record->parent; record = WindowOf(window))
    window = record->parent;
  return window;
}

// True for the window itself; the climb ends at the first unknown handle.
bool IsSelfOrDescendant(HWND ancestor, HWND window) {
  if (!ancestor) return false;
  for (const Window* record = WindowOf(window); record; record = WindowOf(window)) {
    if (window == ancestor) return true;
    window = record->parent;
  }
  return false;
}

// Visible only when the window and every ancestor carry WS_VISIBLE.
bool IsShowing(const Window& window) {
  for (const Window* link = &window; link; link = WindowOf(link->parent))
    if (!(link->style & WS_VISIBLE)) return false;
  return true;
}

void ForgetAllWindows() {
  for (std::uintptr_t handle : Table().Handles()) Table().Remove(handle);
}

}  // namespace platform::user

using platform::user::Saturate;
using platform::user::Window;
using platform::user::WindowOf;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  const platform::user::WindowClass* windowClass = platform::user::FindClass(className);
  if (!windowClass) return nullptr;
  if (parent && !WindowOf(parent)) return nullptr;
  if ((style & WS_CHILD) && !parent) return nullptr;
  // A window that is neither child nor popup is overlapped, and always gets a caption.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  platform::user::ApplyDefaults(x, y, width, height);

  auto record = std::make_unique<Window>();
  record->classAtom = windowClass->atom;
  record->procedure = windowClass->procedure;
  // The show state is reached through ShowWindow below, with its messages.
  record->style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  record->exStyle = exStyle;
  record->text = windowName ? windowName : "";
  // A child keeps the parent; any other window takes it as owner, raised to its top-level window,
  // so an owner given as child C of top-level T becomes T.
  if (style & WS_CHILD)
    record->parent = parent;
  else
    record->owner = platform::user::TopLevelOf(parent);
  record->instance = instance;
  record->threadId = GetCurrentThreadId();
  record->id = reinterpret_cast<LONG_PTR>(menu);
  record->rect = {x, y, Saturate(std::int64_t{x} + width), Saturate(std::int64_t{y} + height)};
  record->normalRect = record->rect;
  HWND window = platform::user::EnterWindow(std::move(record));
  if (!window) return nullptr;

  // The message sees the style as asked for, WS_VISIBLE and the state bits included, not the
  // stored one.
  CREATESTRUCTA create{param, instance, menu, parent, height, width, y, x,
                       static_cast<LONG>(style), windowName, className, exStyle};
  // A zero reply refuses creation: unless the handler already destroyed the window, it gets only
  // WM_NCDESTROY and is removed without WM_DESTROY.
  if (!SendMessageA(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    if (WindowOf(window)) {
      SendMessageA(window, WM_NCDESTROY, 0, 0);
      platform::user::RemoveWindow(window);
    }
    return nullptr;
  }
  // Every message may destroy the window, so it is looked up again after each.
  if (!WindowOf(window)) return nullptr;
  if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  if (!WindowOf(window)) return nullptr;
  RECT client = platform::user::ClientArea(*WindowOf(window));
  // The first WM_SIZE and WM_MOVE are sent whatever their values.
  SendMessageA(window, WM_SIZE, SIZE_RESTORED, platform::user::PackPoint(client.right, client.bottom));
  POINT origin = platform::user::MoveOrigin(*WindowOf(window));
  SendMessageA(window, WM_MOVE, 0, platform::user::PackPoint(origin.x, origin.y));
  if (!WindowOf(window)) return nullptr;
  // WS_MAXIMIZE is tested before WS_MINIMIZE, so with both set the window shows maximized.
  if (style & WS_VISIBLE)
    ShowWindow(window, style & WS_MAXIMIZE ? SW_SHOWMAXIMIZED : style & WS_MINIMIZE ? SW_SHOWMINIMIZED : SW_SHOW);
  return WindowOf(window) ? window : nullptr;
}

BOOL DestroyWindow(HWND window) {
  Window* record = WindowOf(window);
  // The flag makes a nested or repeated call during destruction return FALSE.
  if (!record || record->destroying) return FALSE;
  record->destroying = true;
  // Owned windows are destroyed first, each through this whole sequence.
  for (HWND owned : platform::user::WindowsUnder(window, &Window::owner)) DestroyWindow(owned);
  record = WindowOf(window);
  if (!record) return TRUE;
  // Hidden without WM_SHOWWINDOW, as a window on its way out is; the activation, the focus and
  // the capture move on while the window can still answer their messages.
  if (record->style & WS_VISIBLE) {
    record->style &= ~WS_VISIBLE;
    platform::user::Validate(*record);
  }
  platform::user::PassActivationFrom(window);
  record = WindowOf(window);
  if (!record) return TRUE;
  platform::user::FocusLeaves(window, record->parent);
  platform::user::ReleaseCaptureOf(window);
  if (!WindowOf(window)) return TRUE;
  SendMessageA(window, WM_DESTROY, 0, 0);
  // Skipped when the WM_DESTROY handler already destroyed the window.
  if (WindowOf(window)) platform::user::FinishDestroy(window);
  platform::user::UpdateHostWindows();
  return TRUE;
}

BOOL IsWindow(HWND window) { return WindowOf(window) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND window) {
  const Window* record = WindowOf(window);
  return record && platform::user::IsShowing(*record) ? TRUE : FALSE;
}
