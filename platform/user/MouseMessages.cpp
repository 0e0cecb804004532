// Mouse messages: the host's pointer motion and buttons, and the program's own cursor moves,
// delivered to the capture window, else to the window under the cursor.
//
// Windows here keep no stacking order of their own (ours): topmost windows lie above the
// others, and a window made later lies above one made earlier, among top-level windows and
// among the children of one parent alike.
#include <array>
#include <vector>

#include "platform/kernel/Time.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keys.h"
#include "platform/user/UserState.h"
#include "platform/user/WindowGeometry.h"

namespace platform::user {
namespace {

std::array<bool, 3> hostButtons{};  // left, right, middle, as the host reports them

bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool WindowHolds(HWND window, POINT point) {
  RECT rect{};
  return GetWindowRect(window, &rect) && Contains(rect, point);
}

bool ClientHolds(const Window& window, POINT point) {
  POINT origin = ClientOriginOnScreen(window);
  RECT client = ClientArea(window);
  return Contains({origin.x, origin.y, Saturate(std::int64_t{origin.x} + client.right),
                   Saturate(std::int64_t{origin.y} + client.bottom)},
                  point);
}

// The uppermost showing top-level window that holds the point.
HWND TopLevelAt(const std::vector<HWND>& all, POINT point) {
  for (bool topmost : {true, false}) {
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      const Window* record = WindowOf(*it);
      if (!IsTopLevel(*record) || !(record->style & WS_VISIBLE) || (record->style & WS_MINIMIZE)) continue;
      if (((record->exStyle & WS_EX_TOPMOST) != 0) == topmost && WindowHolds(*it, point)) return *it;
    }
  }
  return nullptr;
}

// The uppermost showing child of the parent that holds the point; children show only inside
// their parent's client area.
HWND ChildAt(const std::vector<HWND>& all, HWND parent, POINT point) {
  if (!ClientHolds(*WindowOf(parent), point)) return nullptr;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const Window* record = WindowOf(*it);
    if (record->parent == parent && (record->style & WS_VISIBLE) && WindowHolds(*it, point)) return *it;
  }
  return nullptr;
}

bool EnabledWithParents(HWND window) {
  for (const Window* record = WindowOf(window); record; record = WindowOf(record->parent))
    if (record->style & WS_DISABLED) return false;
  return true;
}

// Where a mouse message at the point goes: the capture window, else the deepest window under
// the point when the point is in its client area (the frame has no messages here) and no
// window on the way is disabled; null for nowhere.
HWND MouseTarget(POINT point) {
  if (HWND capture = GetCapture()) return capture;
  std::vector<HWND> all = AllWindows();
  HWND window = TopLevelAt(all, point);
  while (window) {
    HWND child = ChildAt(all, window, point);
    if (!child) break;
    window = child;
  }
  if (!window || !ClientHolds(*WindowOf(window), point) || !EnabledWithParents(window)) return nullptr;
  return window;
}

// The buttons and modifier keys held, as mouse messages carry them in wParam.
WPARAM HeldFlags() {
  WPARAM flags = 0;
  if (hostButtons[0]) flags |= MK_LBUTTON;
  if (hostButtons[1]) flags |= MK_RBUTTON;
  if (hostButtons[2]) flags |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
  return flags;
}

void PostAtCursor(UINT message) {
  POINT point = CursorPosition();
  if (HWND target = MouseTarget(point)) PostInputMessage(MSG{target, message, HeldFlags(), 0, GetTickCount(), point});
}

}  // namespace

void PostMouseMove() { PostAtCursor(WM_MOUSEMOVE); }

void PostMouseButton(int button, bool down) {
  constexpr std::array<UINT, 3> kDown{WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  constexpr std::array<UINT, 3> kUp{WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  if (button < 0 || button >= static_cast<int>(hostButtons.size())) return;
  const auto index = static_cast<std::size_t>(button);
  hostButtons[index] = down;
  PostAtCursor(down ? kDown[index] : kUp[index]);
}

void ForgetHostButtons() { hostButtons.fill(false); }

}  // namespace platform::user
