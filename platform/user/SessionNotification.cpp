// The windows registered for session notifications, and the test's lock and unlock.
#include "platform/user/SessionNotification.h"

#include <algorithm>
#include <vector>

#include "platform/user/UserState.h"
#include "platform/user/UserTesting.h"

namespace platform::user {
namespace {

// The program runs in the one session the host has.
constexpr LPARAM kSessionNumber = 1;

std::vector<HWND>& Registered() {
  static std::vector<HWND> windows;
  return windows;
}

}  // namespace

void ForgetSessionWindow(HWND window) { std::erase(Registered(), window); }

void ForgetSessionWindows() { Registered().clear(); }

}  // namespace platform::user

namespace platform {

void PostSessionChange(WPARAM code) {
  for (HWND window : user::Registered()) PostMessageA(window, WM_WTSSESSION_CHANGE, code, user::kSessionNumber);
}

}  // namespace platform

BOOL WTSRegisterSessionNotification(HWND window, DWORD flags) {
  using namespace platform::user;
  if (!WindowOf(window) || (flags != NOTIFY_FOR_THIS_SESSION && flags != NOTIFY_FOR_ALL_SESSIONS)) return FALSE;
  if (std::find(Registered().begin(), Registered().end(), window) == Registered().end()) Registered().push_back(window);
  return TRUE;
}

BOOL WTSUnRegisterSessionNotification(HWND window) {
  if (!platform::user::WindowOf(window)) return FALSE;
  platform::user::ForgetSessionWindow(window);
  return TRUE;
}
