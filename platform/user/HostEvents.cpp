// The message pump's host side: focus changes, keys turned into key messages, mouse motion
// moving the cursor, mouse messages, and the host's request to close.
#include <array>

#include "platform/user/Keys.h"
#include "platform/user/Listeners.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

constexpr int kLeftAlt = 0x38, kRightAlt = 0xB8, kLeftControl = 0x1D, kRightControl = 0x9D;

std::array<bool, 256> hostDown{};  // keys the host reports held, by scan code
bool pumping = false;

bool Held(int scanCode) { return hostDown[static_cast<std::size_t>(scanCode)]; }

// The key message Win32 builds for a key: WM_SYSKEY* while Alt is held without Control (and for
// Alt itself, and F10), else WM_KEY*; lParam holds a repeat count of 1, the scan code (bits
// 16-23), the extended bit 24 for 0xE0-prefixed keys, Alt held (29, system keys only), the
// previous state (30) and the transition (31, key-ups).
void PostKeyMessage(int scanCode, bool down) {
  bool wasDown = Held(scanCode);
  bool isAlt = scanCode == kLeftAlt || scanCode == kRightAlt;
  bool altForThisKey = isAlt || Held(kLeftAlt) || Held(kRightAlt);
  hostDown[static_cast<std::size_t>(scanCode)] = down;
  BYTE key = VirtualKeyOfScanCode(scanCode);
  HWND target = GetFocus();
  if (!key || !target) return;
  bool control = Held(kLeftControl) || Held(kRightControl);
  bool system = (altForThisKey && !control) || key == VK_F10;
  DWORD bits = 1 | static_cast<DWORD>(scanCode & 0x7F) << 16;
  if (scanCode >= 0x80) bits |= 1u << 24;
  if (system && (Held(kLeftAlt) || Held(kRightAlt))) bits |= 1u << 29;
  if (wasDown || !down) bits |= 1u << 30;
  if (!down) bits |= 1u << 31;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  PostMessageA(target, message, key, static_cast<LPARAM>(bits));
}

void Handle(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::Kind::FocusLost:
      HostFocusLost();
      break;
    case HostEvent::Kind::FocusGained:
      HostFocusGained();
      // The host's focus went to one window in particular: that one is active now.
      if (HWND window = WindowOfHostId(event.window); window && window != RememberedActiveWindow())
        ActivateWindow(window);
      break;
    case HostEvent::Kind::KeyDown:
    case HostEvent::Kind::KeyUp:
      NotifyInputListeners(event);
      if (event.scanCode >= 0 && event.scanCode < static_cast<int>(hostDown.size()))
        PostKeyMessage(event.scanCode, event.kind == HostEvent::Kind::KeyDown);
      break;
    case HostEvent::Kind::MouseMotion: {
      NotifyInputListeners(event);
      POINT before = CursorPosition();
      MoveCursorFromHost(event.x, event.y);
      POINT after = CursorPosition();
      if (after.x != before.x || after.y != before.y) PostMouseMove();
      break;
    }
    case HostEvent::Kind::MouseButton:
      NotifyInputListeners(event);
      PostMouseButton(event.button, event.down);
      break;
    case HostEvent::Kind::MouseWheel:
      NotifyInputListeners(event);
      break;
    case HostEvent::Kind::Quit:
      if (HWND window = RememberedActiveWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
      break;
  }
}

}  // namespace

void ForgetHostKeys() { hostDown.fill(false); }

}  // namespace platform::user

namespace platform {

// A window procedure that peeks messages while the pump is running (during a WM_ACTIVATE, say)
// finds the pump busy: the events are taken one at a time, each handled completely, so a
// focus loss can never be overtaken by the gain that follows it.
void PumpHostEvents() {
  if (user::pumping) return;
  user::pumping = true;
  user::UpdateHostWindows();
  HostEvent event{};
  while (HostBackend().PollEvent(event)) user::Handle(event);
  user::pumping = false;
}

}  // namespace platform
