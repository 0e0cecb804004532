// Reading the mouse once per frame: capturing the pointer, binding and acquiring the device,
// and turning its buffered events into the library's position and buttons.
#include <algorithm>

#include "platform/user/Cursor.h"
#include "platform/user/WindowGeometry.h"
#include "runtime/display/Display.h"
#include "runtime/input/Mouse.h"
#include "runtime/input/MouseState.h"

namespace {

// In a window the mouse is shared with other programs; full screen it is the program's alone.
constexpr DWORD kWindowedCooperation = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
constexpr DWORD kFullScreenCooperation = DISCL_EXCLUSIVE | DISCL_FOREGROUND;

// The display area of a display in a window, in screen coordinates.
RECT DisplayAreaOnScreen() {
  RECT area{};
  GetWindowRect(Display.screenWindow, &area);
  OffsetRect(&area, Display.borderLeft, Display.borderTop);
  if (Display.stretch) {
    area.right -= Display.borderLeft + Display.borderRight;
    area.bottom -= Display.borderTop + Display.borderBottom;
  } else {
    area.right = area.left + Display.displayWidth;
    area.bottom = area.top + Display.displayHeight;
  }
  return area;
}

// Keeps the system cursor inside the display area and out of sight.
void CaptureCursor(const RECT& area) {
  ClipCursor(&area);
  if (Mouse.cursorShown) {
    ShowCursor(FALSE);
    Mouse.cursorShown = 0;
  }
}

// Binds the device to the display's window, gives it its event buffer and acquires it. Stops
// at the first step that fails, leaving the whole sequence to the next read.
void BindDevice(bool windowed) {
  IDirectInputDevice7A& device = *Mouse.device;
  DWORD cooperation = windowed ? kWindowedCooperation : kFullScreenCooperation;
  if (device.SetCooperativeLevel(Display.screenWindow, cooperation) < 0) return;
  DIPROPDWORD bufferSize{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, kMouseEventCount};
  if (device.SetProperty(DIPROP_BUFFERSIZE, &bufferSize.diph) < 0) return;
  if (device.Acquire() < 0) return;
  Mouse.readiness = kMouseBound;
  DIPROPDWORD granularity{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), DIMOFS_Z, DIPH_BYOFFSET}, 0};
  bool known = device.GetProperty(DIPROP_GRANULARITY, &granularity.diph) >= 0;
  Mouse.mouse.wheelStep = known ? static_cast<std::int32_t>(granularity.dwData) : 1;
}

// Adds motion with 32-bit wrap-around, as the device's own counters do.
void AddMotion(std::int32_t& sum, DWORD data) {
  sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) + data);
}

std::int32_t ButtonValue(DWORD data) { return (data & 0x80) ? 1 : 0; }

// Applies the events in the order delivered; for a button the last event decides.
void ApplyEvents(DWORD count) {
  MouseRecord& mouse = Mouse.mouse;
  for (DWORD i = 0; i < count; ++i) {
    const DIDEVICEOBJECTDATA& event = Mouse.events[i];
    switch (event.dwOfs) {
      case DIMOFS_X:
        AddMotion(mouse.dx, event.dwData);
        break;
      case DIMOFS_Y:
        AddMotion(mouse.dy, event.dwData);
        break;
      case DIMOFS_Z:
        AddMotion(mouse.dz, event.dwData);
        break;
      case DIMOFS_BUTTON0:
        mouse.button1 = ButtonValue(event.dwData);
        break;
      case DIMOFS_BUTTON1:
        mouse.button2 = ButtonValue(event.dwData);
        break;
      case DIMOFS_BUTTON2:
        mouse.button3 = ButtonValue(event.dwData);
        break;
      default:
        break;  // the fourth button and anything else
    }
  }
}

// position + motion, kept within 0 .. extent - 1. Summed in 64 bits so that a position placed
// far outside the display cannot wrap around to the opposite edge.
std::int32_t MoveWithin(std::int32_t position, std::int32_t motion, std::int32_t extent) {
  std::int64_t moved = std::int64_t{position} + motion;
  if (moved < 0) return 0;
  if (moved >= extent) return static_cast<std::int32_t>(std::int64_t{extent} - 1);
  return static_cast<std::int32_t>(moved);
}

}  // namespace

std::int32_t ReadMouse() {
  MouseRecord& mouse = Mouse.mouse;
  mouse.dx = mouse.dy = mouse.dz = 0;
  if (!IsDisplayActive()) {
    UncaptureMouse();
    return 0;
  }
  if (!Mouse.device) return 0;

  bool windowed = Display.windowed != 0;
  RECT area{};
  if (windowed) {
    area = DisplayAreaOnScreen();
    CaptureCursor(area);
  }
  if (Mouse.readiness == kMouseFormatted) BindDevice(windowed);

  DWORD count = kMouseEventCount;
  HRESULT result = Mouse.device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), Mouse.events, &count, 0);
  if (result == DI_OK) {
    ApplyEvents(std::min(count, kMouseEventCount));
    mouse.x = MoveWithin(mouse.x, mouse.dx, Display.displayWidth);
    mouse.y = MoveWithin(mouse.y, mouse.dy, Display.displayHeight);
    if (windowed)
      SetCursorPos(static_cast<int>(std::int64_t{area.left} + mouse.x),
                   static_cast<int>(std::int64_t{area.top} + mouse.y));
    return 1;
  }
  if (result == DI_BUFFEROVERFLOW) {
    // Some events are missing, so none are trusted; a button whose release may have been lost
    // is taken as up. The middle button is left as it was.
    mouse.button1 = 0;
    mouse.button2 = 0;
  } else if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) {
    if (IsDisplayActive()) Mouse.device->Acquire();
  }
  return 0;
}
