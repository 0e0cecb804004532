// The message queue: posting, peeking with filters, WM_PAINT when nothing else waits, direct
// sends and dispatching.
#include <deque>

#include "platform/kernel/Time.h"
#include "platform/user/Listeners.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

// As many posted messages as a Win32 queue holds; beyond that a post fails instead of letting
// a runaway loop eat the memory.
constexpr std::size_t kMaxQueuedMessages = 10000;

// A queued message; mouse messages made from input get their client coordinates when taken.
struct Queued {
  MSG message;
  bool fromInput;
};

std::deque<Queued>& Queue() {
  static std::deque<Queued> queue;
  return queue;
}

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

// The message as the program sees it: an input mouse message's point in the window's client
// area as it is now.
MSG Delivered(const Queued& queued) {
  MSG message = queued.message;
  const Window* record = WindowOf(message.hwnd);
  if (queued.fromInput && record && message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) {
    POINT origin = ClientOriginOnScreen(*record);
    message.lParam =
        PackPoint(WrapAdd(message.pt.x, -std::int64_t{origin.x}), WrapAdd(message.pt.y, -std::int64_t{origin.y}));
  }
  return message;
}

}  // namespace

void PostMessageFirst(const MSG& message) {
  if (Queue().size() < kMaxQueuedMessages) Queue().push_front({message, false});
}

void PostInputMessage(const MSG& message) {
  auto& queue = Queue();
  if (message.message == WM_MOUSEMOVE && !queue.empty()) {
    Queued& last = queue.back();
    if (last.fromInput && last.message.message == WM_MOUSEMOVE && last.message.hwnd == message.hwnd) {
      last.message = message;
      return;
    }
  }
  if (queue.size() < kMaxQueuedMessages) queue.push_back({message, true});
}

void DropMessagesFor(HWND window) {
  std::erase_if(Queue(), [window](const Queued& queued) { return queued.message.hwnd == window; });
}

void ForgetAllMessages() { Queue().clear(); }

}  // namespace platform::user

using platform::user::WindowOf;

BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT options) {
  if (!message) return FALSE;
  if (window && window != reinterpret_cast<HWND>(-1) && !WindowOf(window)) return FALSE;
  platform::PumpHostEvents();
  auto& queue = platform::user::Queue();
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!platform::user::Matches(it->message, window, first, last)) continue;
    *message = platform::user::Delivered(*it);
    if (options & PM_REMOVE) {
      queue.erase(it);
      platform::user::NoteKeyMessageTaken(*message);
    }
    return TRUE;
  }
  // WM_PAINT is made, not queued: it comes while a window has an update region (or owes an
  // internal paint) and nothing else that the filter lets through is waiting.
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
  queue.push_back({platform::user::Stamped(window, message, wParam, lParam), false});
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
