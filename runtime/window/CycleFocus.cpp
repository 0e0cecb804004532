// Focus cycling: Tab and Shift+Tab move the focus among the enabled, visible tab-stop windows
// below the active window (or below the MDI child that holds the focus).
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/user/Window.h"
#include "platform/user/WindowTree.h"
#include "runtime/window/WindowInternals.h"

namespace {

constexpr const char* kMdiChildClass = "MDI_ChildClass";
constexpr int kClassNameRoom = 50;

bool IsMdiChild(HWND window) {
  char name[kClassNameRoom] = {};
  GetClassNameA(window, name, kClassNameRoom);
  return std::strcmp(name, kMdiChildClass) == 0;
}

BOOL CollectTabStop(HWND window, LPARAM data) {
  if (IsWindowEnabled(window) && IsWindowVisible(window) && (GetWindowLongA(window, GWL_STYLE) & WS_TABSTOP))
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

}  // namespace

void CycleFocus(bool backward) {
  HWND scope = GetActiveWindow();
  HWND focus = GetFocus();
  HWND current = IsChild(scope, focus) ? focus : nullptr;
  // Inside an MDI child the cycle stays within it; the outermost one holding the focus wins.
  for (HWND link = focus; link; link = GetParent(link)) {
    if (!IsMdiChild(link)) continue;
    scope = link;
    if (link == focus) current = nullptr;
  }
  // Without an active window there is nothing to cycle within (a null scope would walk the
  // top-level windows instead).
  if (!scope) return;
  std::vector<HWND> candidates;
  EnumChildWindows(scope, CollectTabStop, reinterpret_cast<LPARAM>(&candidates));
  if (candidates.empty()) return;

  const auto at = std::find(candidates.begin(), candidates.end(), current);
  HWND next = nullptr;
  if (!backward) {
    if (!current)
      next = candidates.front();
    else if (at == candidates.end())
      return;  // the focus is on no tab stop: it stays
    else
      next = at + 1 == candidates.end() ? candidates.front() : *(at + 1);
  } else {
    next = current && at != candidates.end() && at != candidates.begin() ? *(at - 1) : candidates.back();
  }
  SetFocus(next);
}
