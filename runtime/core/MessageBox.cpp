// The message box library: its start routine and ShowMessage, which makes the box modal for
// every window of the calling thread by disabling them while it is up.
#include "runtime/core/MessageBox.h"

#include "platform/user/CommonControls.h"
#include "platform/user/MessageBox.h"
#include "platform/user/ThreadIds.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTree.h"
#include "runtime/core/Chain.h"

namespace {

// A window ShowMessage disabled and must enable again, with the thread that disabled it, so
// that calls on several threads at once each enable only their own windows.
struct DisabledWindow {
  DWORD threadId;
  HWND window;  // pointer-wide: window handles are addresses here
};

// Empty outside ShowMessage.
ChainHead DisabledWindowList = nullptr;

// Disables a visible, enabled window of this thread other than the foreground one (the box's
// owner, which MessageBoxA disables itself). The node is made first: a window is disabled
// only when it is recorded to be enabled again. Always TRUE, so the walk sees every window.
BOOL DisableThreadWindow(HWND window, LPARAM) {
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId() || !IsWindowVisible(window) ||
      !IsWindowEnabled(window) || window == GetForegroundWindow())
    return TRUE;
  auto* node = static_cast<DisabledWindow*>(ChainAdd(DisabledWindowList, sizeof(DisabledWindow)));
  if (!node) return TRUE;
  node->threadId = GetCurrentThreadId();
  node->window = window;
  EnableWindow(window, FALSE);
  return TRUE;
}

// The foreground window when it belongs to this process, else none.
HWND ChooseOwner() {
  HWND foreground = GetForegroundWindow();
  if (!foreground) return nullptr;
  DWORD processId = 0;
  GetWindowThreadProcessId(foreground, &processId);
  return processId == GetCurrentProcessId() ? foreground : nullptr;
}

// Enables this thread's windows again, newest first; other threads' nodes stay.
void EnableThreadWindows() {
  const DWORD thread = GetCurrentThreadId();
  for (ChainNode* node = DisabledWindowList; node;) {
    ChainNode* next = node->next;  // read before the node is freed
    auto* disabled = static_cast<DisabledWindow*>(ChainDataOf(node));
    if (disabled->threadId == thread) {
      EnableWindow(disabled->window, TRUE);
      ChainRemove(DisabledWindowList, disabled);
    }
    node = next;
  }
}

}  // namespace

// Neither call has an effect the runtime relies on; they are made as the runtime always has.
void StartMessageBox() {
  InitCommonControls();
  CoInitialize(nullptr);
}

std::int32_t ShowMessage(const char* title, const char* text, std::uint32_t flags) {
  EnumWindows(DisableThreadWindow, 0);
  const int result = MessageBoxA(ChooseOwner(), text, title, flags);
  EnableThreadWindows();
  return result;
}
