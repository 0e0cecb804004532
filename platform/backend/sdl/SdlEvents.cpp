// SDL events translated into host events: focus, keys by position, mouse motion, wheel and
// buttons, and the request to quit.
#include "platform/backend/sdl/SdlEvents.h"

#include <algorithm>
#include <climits>

#include "platform/backend/sdl/SdlKeys.h"

namespace platform::sdl {
namespace {

constexpr int kWheelNotch = 120;

bool TranslateWindowEvent(const SDL_WindowEvent& in, HostEvent& out) {
  switch (in.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out = HostEvent{HostEvent::Kind::FocusGained};
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out = HostEvent{HostEvent::Kind::FocusLost};
      return true;
    default:
      return false;
  }
}

// Auto-repeat is left out: the keyboard device reports a key's changes, not the typematic
// stream, and the key messages the platform builds carry their own previous-state bit.
bool TranslateKey(const SDL_KeyboardEvent& in, HostEvent& out) {
  if (in.repeat) return false;
  const int scanCode = ScanCodeOfKey(in.keysym.scancode);
  if (scanCode == 0) return false;
  out = HostEvent{in.type == SDL_KEYDOWN ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp};
  out.scanCode = scanCode;
  return true;
}

// The renderer draws at the display mode's size, and SDL reports the pointer in those logical
// pixels: positions and motion are in the program's screen pixels, as on a real full screen.
bool TranslateMotion(const SDL_MouseMotionEvent& in, HostEvent& out) {
  out = HostEvent{HostEvent::Kind::MouseMotion};
  out.dx = in.xrel;
  out.dy = in.yrel;
  out.x = in.x;
  out.y = in.y;
  return true;
}

bool TranslateWheel(const SDL_MouseWheelEvent& in, HostEvent& out) {
  if (in.y == 0) return false;  // sideways only: the mouse device has no such axis
  out = HostEvent{HostEvent::Kind::MouseWheel};
  out.dz = std::clamp(in.y, INT_MIN / kWheelNotch, INT_MAX / kWheelNotch) * kWheelNotch;
  return true;
}

bool TranslateButton(const SDL_MouseButtonEvent& in, HostEvent& out) {
  int button = 0;
  switch (in.button) {
    case SDL_BUTTON_LEFT:
      button = 0;
      break;
    case SDL_BUTTON_RIGHT:
      button = 1;
      break;
    case SDL_BUTTON_MIDDLE:
      button = 2;
      break;
    case SDL_BUTTON_X1:
      button = 3;
      break;
    default:
      return false;  // the mouse device has four buttons
  }
  out = HostEvent{HostEvent::Kind::MouseButton};
  out.button = button;
  out.down = in.type == SDL_MOUSEBUTTONDOWN;
  return true;
}

}  // namespace

bool TranslateEvent(const SDL_Event& in, HostEvent& out) {
  switch (in.type) {
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(in.window, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return TranslateKey(in.key, out);
    case SDL_MOUSEMOTION:
      return TranslateMotion(in.motion, out);
    case SDL_MOUSEWHEEL:
      return TranslateWheel(in.wheel, out);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return TranslateButton(in.button, out);
    case SDL_QUIT:
      out = HostEvent{HostEvent::Kind::Quit};
      return true;
    default:
      return false;
  }
}

}  // namespace platform::sdl
