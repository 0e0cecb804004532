// The cursor: its position kept on the screen and inside its confinement, its display count and
// its shape, and the host's pointer held while the cursor is both hidden and confined.
#include "platform/user/Cursor.h"

#include <algorithm>

#include "platform/user/Screen.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

POINT position{0, 0};
bool confined = false;
RECT confinement{};
int displayCount = 0;
bool shapeChosen = false;  // the arrow until the program chooses a shape
HCURSOR shape = nullptr;
bool pointerHeld = false;  // as the host was last told

RECT ScreenRect() {
  ScreenMode screen = CurrentScreenMode();
  return {0, 0, screen.width, screen.height};
}

// Within [low, highExclusive); an empty range pins the value to its low end.
LONG ClampInto(LONG value, LONG low, LONG highExclusive) {
  if (highExclusive <= low) return low;
  return std::clamp(value, low, highExclusive - 1);
}

POINT Confined(POINT point) {
  RECT screen = ScreenRect();
  if (confined) {
    point.x = ClampInto(point.x, confinement.left, confinement.right);
    point.y = ClampInto(point.y, confinement.top, confinement.bottom);
  }
  return {ClampInto(point.x, screen.left, screen.right), ClampInto(point.y, screen.top, screen.bottom)};
}

// A hidden, confined cursor is a program steering the pointer itself: the host's pointer is
// held for it. Either alone (a full-screen display hides it, a dialog may confine it) is not.
void TellHostOfHold() {
  const bool held = confined && displayCount < 0;
  if (held == pointerHeld) return;
  pointerHeld = held;
  HostBackend().HoldPointer(held);
}

}  // namespace

void MoveCursorFromHost(int x, int y) { position = Confined({x, y}); }

POINT CursorPosition() { return Confined(position); }

void ResetCursor() {
  position = {0, 0};
  confined = false;
  confinement = {};
  displayCount = 0;
  shapeChosen = false;
  shape = nullptr;
  TellHostOfHold();
}

}  // namespace platform::user

int ShowCursor(BOOL show) {
  int& count = platform::user::displayCount;
  if (show)
    count = count < INT32_MAX ? count + 1 : count;
  else
    count = count > INT32_MIN ? count - 1 : count;
  platform::user::TellHostOfHold();
  return count;
}

BOOL ClipCursor(const RECT* rect) {
  using namespace platform::user;
  if (!rect) {
    confined = false;
    TellHostOfHold();
    return TRUE;
  }
  RECT screen = ScreenRect();
  confinement = {std::max(rect->left, screen.left), std::max(rect->top, screen.top),
                 std::min(rect->right, screen.right), std::min(rect->bottom, screen.bottom)};
  confinement.right = std::max(confinement.right, confinement.left);
  confinement.bottom = std::max(confinement.bottom, confinement.top);
  confined = true;
  position = Confined(position);
  TellHostOfHold();
  return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
  if (!rect) return FALSE;
  *rect = platform::user::confined ? platform::user::confinement : platform::user::ScreenRect();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  using namespace platform::user;
  POINT before = CursorPosition();
  position = Confined({x, y});
  if (position.x != before.x || position.y != before.y) PostMouseMove();
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  using namespace platform::user;
  if (cursor && !IsIconOrCursor(cursor)) return nullptr;
  HCURSOR previous = GetCursor();
  shape = cursor;
  shapeChosen = true;
  return previous;
}

HCURSOR GetCursor() {
  using namespace platform::user;
  if (!shapeChosen) return LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW));
  // A made cursor destroyed since it was set is no shape any more.
  return shape && IsIconOrCursor(shape) ? shape : nullptr;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = platform::user::CursorPosition();
  return TRUE;
}
