// Parents, owners and children of windows, the walks over them, and class names.
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <cstring>

#include "platform/user/UserState.h"

namespace platform::user {
namespace {

// Every window below the parent, each child followed by the windows below it.
void CollectBelow(HWND parent, const std::vector<HWND>& all, std::vector<HWND>& found) {
  // A depth-first walk in the oldest-first order of `all`: with A holding B then C, and B holding
  // D, the windows found under A are B, D, C.
  for (HWND window : all) {
    if (WindowOf(window)->parent != parent) continue;
    found.push_back(window);
    CollectBelow(window, all, found);
  }
}

// Calls back for the windows that still exist; false when the callback stopped the walk.
bool Walk(const std::vector<HWND>& windows, WNDENUMPROC callback, LPARAM data) {
  // The list is taken before the walk, so a window destroyed by an earlier callback is skipped
  // rather than passed on.
  for (HWND window : windows)
    if (WindowOf(window) && !callback(window, data)) return false;
  return true;
}

}  // namespace
}  // namespace platform::user

using platform::user::Window;
using platform::user::WindowOf;

HWND GetParent(HWND window) {
  const Window* record = WindowOf(window);
  if (!record) return nullptr;
  if (record->style & WS_CHILD) return record->parent;
  return (record->style & WS_POPUP) ? record->owner : nullptr;
}

HWND GetWindow(HWND window, UINT relation) {
  const Window* record = WindowOf(window);
  if (!record || relation != GW_OWNER) return nullptr;
  return platform::user::IsTopLevel(*record) ? record->owner : nullptr;
}

BOOL IsChild(HWND parent, HWND window) {
  // IsSelfOrDescendant is true for the window itself, hence the separate test; a null parent gives
  // FALSE.
  return parent != window && platform::user::IsSelfOrDescendant(parent, window) ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM data) {
  if (!callback) return FALSE;
  std::vector<HWND> windows = platform::user::AllWindows();
  // Child windows are dropped; popups and overlapped windows stay, in creation order.
  std::erase_if(windows, [](HWND window) { return !platform::user::IsTopLevel(*WindowOf(window)); });
  return platform::user::Walk(windows, callback, data) ? TRUE : FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data) {
  if (!parent) return EnumWindows(callback, data);
  if (!callback || !WindowOf(parent)) return FALSE;
  std::vector<HWND> below;
  platform::user::CollectBelow(parent, platform::user::AllWindows(), below);
  return platform::user::Walk(below, callback, data) ? TRUE : FALSE;
}

int GetClassNameA(HWND window, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The buffer is emptied first, so an unknown window still leaves an empty string.
  buffer[0] = '\0';
  const Window* record = WindowOf(window);
  const platform::user::WindowClass* windowClass = record ? platform::user::ClassOfAtom(record->classAtom) : nullptr;
  if (!windowClass) return 0;
  // One byte is kept for the terminating zero: size 4 with the name "Button" copies "But" and
  // returns 3.
  std::size_t count = std::min(windowClass->name.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, windowClass->name.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}
