// The message queue: posting, peeking with filters, WM_PAINT when nothing else waits, direct
// sends, dispatching, and the key state the program has taken from the queue.
#include <array>
#include <deque>

#include "platform/kernel/Time.h"
#include "platform/user/Listeners.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

// As many posted messages as a Win32 queue holds; beyond that a post fails instead of letting
// a runaway loop eat the memory.
constexpr std::size_t kMaxQueuedMessages = 10000;

std::deque<MSG>& Queue() {
  static std::deque<MSG> queue;
  return queue;
}

std::array<bool, 256> takenDown{};

bool Matches(const MSG& message, HWND filter, UINT first, UINT last) {
  if (filter == reinterpret_cast<HWND>(-1)) {
    if (message.hwnd) return false;
  } else if (filter && message.hwnd != filter) {
    return false;
  }
  return (first == 0 && last == 0) || (message.message >= first && message.message <= last);
}

MSG Stamped(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{window, message, wParam, lParam, GetTickCount(), CursorPosition()};
}

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

}  // namespace

void PostMessageFirst(const MSG& message) {
  if (Queue().size() < kMaxQueuedMessages) Queue().push_front(message);
}

void DropMessagesFor(HWND window) {
  std::erase_if(Queue(), [window](const MSG& message) { return message.hwnd == window; });
}

void ForgetAllMessages() { Queue().clear(); }

void NoteKeyMessageTaken(const MSG& message) {
  if (!IsKeyMessage(message.message)) return;
  auto bits = static_cast<DWORD>(message.lParam);
  int scanCode = static_cast<int>((bits >> 16) & 0x7F) | ((bits >> 24) & 1 ? 0x80 : 0);
  takenDown[static_cast<std::size_t>(scanCode)] = !(bits & 0x80000000u);
}

bool KeyTakenDown(int scanCode) {
  return scanCode >= 0 && scanCode < static_cast<int>(takenDown.size()) && takenDown[static_cast<std::size_t>(scanCode)];
}

void ForgetTakenKeys() { takenDown.fill(false); }

}  // namespace platform::user

using platform::user::WindowOf;

BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT options) {
  if (!message) return FALSE;
  if (window && window != reinterpret_cast<HWND>(-1) && !WindowOf(window)) return FALSE;
  platform::PumpHostEvents();
  auto& queue = platform::user::Queue();
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!platform::user::Matches(*it, window, first, last)) continue;
    *message = *it;
    if (options & PM_REMOVE) {
      queue.erase(it);
      platform::user::NoteKeyMessageTaken(*message);
    }
    return TRUE;
  }
  // WM_PAINT is made, not queued: it comes while a window has an update region and nothing
  // else that the filter lets through is waiting.
  bool paintInRange = (first == 0 && last == 0) || (WM_PAINT >= first && WM_PAINT <= last);
  if (HWND painted = paintInRange ? platform::user::WindowToPaint(window) : nullptr) {
    *message = platform::user::Stamped(painted, WM_PAINT, 0, 0);
    return TRUE;
  }
  return FALSE;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !WindowOf(window)) return FALSE;
  auto& queue = platform::user::Queue();
  if (queue.size() >= platform::user::kMaxQueuedMessages) return FALSE;
  queue.push_back(platform::user::Stamped(window, message, wParam, lParam));
  return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const platform::user::Window* record = WindowOf(window);
  if (!record) return 0;
  return record->procedure(window, message, wParam, lParam);
}

LRESULT DispatchMessageA(const MSG* message) {
  if (!message) return 0;
  return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}
