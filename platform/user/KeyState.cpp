// The key state the program sees: which keys and mouse buttons its key and mouse messages,
// as it took them from the queue, left down, and which toggle keys they left switched on.
#include <array>
#include <utility>

#include "platform/user/Keys.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

std::array<bool, 256> takenDown{};  // by scan code, for TranslateMessage's Shift and Control

struct VirtualKeyState {
  bool down;
  bool toggled;
};
std::array<VirtualKeyState, 256> keys{};  // by virtual key

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// The button and its new state for a button message; VK 0 for any other message.
std::pair<BYTE, bool> ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return {VK_LBUTTON, true};
    case WM_LBUTTONUP:
      return {VK_LBUTTON, false};
    case WM_RBUTTONDOWN:
      return {VK_RBUTTON, true};
    case WM_RBUTTONUP:
      return {VK_RBUTTON, false};
    case WM_MBUTTONDOWN:
      return {VK_MBUTTON, true};
    case WM_MBUTTONUP:
      return {VK_MBUTTON, false};
    default:
      return {0, false};
  }
}

// A press (not a repeat) switches the key's toggle.
void Note(BYTE key, bool down) {
  VirtualKeyState& state = keys[key];
  if (down && !state.down) state.toggled = !state.toggled;
  state.down = down;
}

}  // namespace

void NoteKeyMessageTaken(const MSG& message) {
  if (auto [button, down] = ButtonOf(message.message); button) {
    Note(button, down);
    return;
  }
  if (!IsKeyMessage(message.message)) return;
  auto bits = static_cast<DWORD>(message.lParam);
  bool down = !(bits & 0x80000000u);
  int scanCode = static_cast<int>((bits >> 16) & 0x7F) | ((bits >> 24) & 1 ? 0x80 : 0);
  takenDown[static_cast<std::size_t>(scanCode)] = down;
  if (message.wParam <= 0xFF) Note(static_cast<BYTE>(message.wParam), down);
}

bool KeyTakenDown(int scanCode) {
  return scanCode >= 0 && scanCode < static_cast<int>(takenDown.size()) &&
         takenDown[static_cast<std::size_t>(scanCode)];
}

void ForgetTakenKeys() {
  takenDown.fill(false);
  keys.fill({});
}

}  // namespace platform::user

SHORT GetKeyState(int key) {
  if (key < 0 || key > 0xFF) return 0;
  const auto& state = platform::user::keys[static_cast<std::size_t>(key)];
  return static_cast<SHORT>((state.down ? 0x8000 : 0) | (state.toggled ? 1 : 0));
}
