// Setting up and ending the mouse device, handing the pointer back, and the position and button
// queries.
#include "runtime/input/Mouse.h"

#include "platform/user/Cursor.h"
#include "runtime/display/DisplayState.h"
#include "runtime/input/DirectInputShared.h"
#include "runtime/input/MouseState.h"

MouseState Mouse{};

namespace {

void ReleaseDevice() {
  Mouse.device->Release();
  Mouse.device = nullptr;
}

}  // namespace

std::int32_t InitMouseInput() {
  IDirectInput7A* input = OpenDirectInput();
  Mouse.started = 1;
  if (!input) return 0;
  // A repeated start replaces the device instead of losing track of the old one.
  if (Mouse.device) {
    ReleaseDevice();
    Mouse.readiness = kMouseAbsent;
  }
  void* made = nullptr;
  if (input->CreateDeviceEx(GUID_SysMouse, IID_IDirectInputDevice7A, &made, nullptr) < 0 || !made) return 0;
  Mouse.device = static_cast<IDirectInputDevice7A*>(made);
  if (Mouse.device->SetDataFormat(&c_dfDIMouse) < 0) {
    ReleaseDevice();
    return 0;
  }
  Mouse.cursorShown = 1;
  Mouse.readiness = kMouseFormatted;
  return 1;
}

void UncaptureMouse() {
  if (Display.windowed) {
    ClipCursor(nullptr);
    if (!Mouse.cursorShown) {
      ShowCursor(TRUE);
      Mouse.cursorShown = 1;
    }
  }
  UnacquireMouseDevice();
}

void UnacquireMouseDevice() {
  if (Mouse.device) Mouse.device->Unacquire();
}

void PlaceMouse(std::int32_t x, std::int32_t y) {
  Mouse.mouse.x = x;
  Mouse.mouse.y = y;
}

std::int32_t MousePosX() { return Mouse.mouse.x; }

std::int32_t MousePosY() { return Mouse.mouse.y; }

std::int32_t MouseButtonDown(std::int32_t n) {
  switch (n) {
    case 1:
      return Mouse.mouse.button1;
    case 2:
      return Mouse.mouse.button2;
    case 3:
      return Mouse.mouse.button3;
    default:
      return 0;
  }
}

void EndMouseInput() {
  if (!Mouse.started) return;
  ClipCursor(nullptr);
  // The device goes without Unacquire: releasing it ends its acquisition as well.
  if (Mouse.device) ReleaseDevice();
  // Back to the state of a library never started, so that a second end does nothing and a
  // later start begins afresh.
  Mouse = MouseState{};
  CloseDirectInput();
}
