// Activation, focus and foreground: showing and hiding windows, and the order in which window
// procedures and focus listeners hear of the host's focus changes.
#include "UserFixture.h"

namespace {

using usertest::kFocusListener;
using usertest::Log;
using usertest::React;
using usertest::RecordFocus;
using usertest::UserTest;

class ActivationTest : public UserTest {
 protected:
  // WM_ACTIVATE and focus listener calls as (window, what): WA_* for WM_ACTIVATE, -1 for a
  // listener call (whose window is the new foreground).
  static std::vector<std::pair<HWND, int>> Activity() {
    std::vector<std::pair<HWND, int>> result;
    for (const auto& entry : Log()) {
      if (entry.message == WM_ACTIVATE) result.emplace_back(entry.window, static_cast<int>(entry.wParam & 0xFFFF));
      if (entry.message == kFocusListener) result.emplace_back(entry.window, -1);
    }
    return result;
  }
};

TEST_F(ActivationTest, ShowingActivatesAndHidingPassesTheActivationOn) {
  platform::AddFocusListener(RecordFocus);
  HWND first = Create();
  HWND second = Create();
  EXPECT_EQ(GetForegroundWindow(), nullptr);

  ShowWindow(first, SW_SHOWNORMAL);
  ShowWindow(second, SW_SHOW);
  EXPECT_EQ(Activity(), (std::vector<std::pair<HWND, int>>{
                            {first, -1}, {first, WA_ACTIVE},                             // first shown
                            {first, WA_INACTIVE}, {second, -1}, {second, WA_ACTIVE}}));  // second shown
  auto lastActivate = std::find_if(Log().rbegin(), Log().rend(), [](const auto& e) { return e.message == WM_ACTIVATE; });
  EXPECT_EQ(lastActivate->lParam, reinterpret_cast<LPARAM>(first));  // who lost the activation
  EXPECT_EQ(GetForegroundWindow(), second);
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetFocus(), second);

  Log().clear();
  ShowWindow(second, SW_HIDE);
  EXPECT_EQ(Activity(), (std::vector<std::pair<HWND, int>>{{second, WA_INACTIVE}, {first, -1}, {first, WA_ACTIVE}}));
  EXPECT_EQ(GetForegroundWindow(), first);

  Log().clear();
  DestroyWindow(first);
  EXPECT_EQ(Activity(), (std::vector<std::pair<HWND, int>>{{first, WA_INACTIVE}, {nullptr, -1}}));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(ActivationTest, CommandsThatDoNotActivate) {
  HWND active = Create(WS_POPUP | WS_VISIBLE);
  for (int command : {SW_SHOWNA, SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE}) {
    HWND other = Create();
    ShowWindow(other, command);
    EXPECT_TRUE(IsWindowVisible(other)) << command;
    EXPECT_EQ(GetForegroundWindow(), active) << command;
  }
  HWND parent = Create(WS_POPUP | WS_VISIBLE);
  HWND child = Create(WS_CHILD, parent);
  ShowWindow(child, SW_SHOW);  // children are never active
  EXPECT_EQ(GetForegroundWindow(), parent);
  ShowWindow(parent, SW_MINIMIZE);  // minimizing gives the activation away
  EXPECT_EQ(GetForegroundWindow(), active);
}

// The display saves its surfaces when its window hears WA_INACTIVE, and loses them in its
// focus listener: the window must hear first on a loss, the listener first on a gain.
TEST_F(ActivationTest, HostFocusLossAndGainKeepTheirOrder) {
  HWND window = Create(WS_POPUP | WS_VISIBLE);
  platform::AddFocusListener(RecordFocus);
  HWND seenInsideHandler = reinterpret_cast<HWND>(1);
  React() = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_ACTIVATE && (wParam & 0xFFFF) == WA_INACTIVE) seenInsideHandler = GetForegroundWindow();
    return std::nullopt;
  };
  Log().clear();

  platform::headless::QueueFocus(false);
  platform::PumpHostEvents();
  EXPECT_EQ(Activity(), (std::vector<std::pair<HWND, int>>{{window, WA_INACTIVE}, {nullptr, -1}}));
  EXPECT_EQ(Log().back().wParam, reinterpret_cast<WPARAM>(window));  // the old foreground
  EXPECT_EQ(seenInsideHandler, nullptr);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);

  Log().clear();
  platform::headless::QueueFocus(false);  // a second loss changes nothing
  platform::headless::QueueFocus(true);
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the pump runs inside PeekMessageA
  EXPECT_EQ(Activity(), (std::vector<std::pair<HWND, int>>{{window, -1}, {window, WA_ACTIVE}}));
  EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(ActivationTest, WindowsShownWithoutTheFocusWaitForIt) {
  platform::headless::QueueFocus(false);
  platform::PumpHostEvents();
  platform::AddFocusListener(RecordFocus);
  HWND window = Create(WS_POPUP | WS_VISIBLE);
  EXPECT_TRUE(Activity().empty());
  EXPECT_EQ(GetForegroundWindow(), nullptr);

  platform::headless::QueueFocus(true);
  platform::PumpHostEvents();
  EXPECT_EQ(Activity(), (std::vector<std::pair<HWND, int>>{{window, -1}, {window, WA_ACTIVE}}));
  EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(ActivationTest, GainWithNoWindowStillTellsTheListeners) {
  platform::AddFocusListener(RecordFocus);
  platform::headless::QueueFocus(false);
  platform::headless::QueueFocus(true);
  platform::PumpHostEvents();
  EXPECT_EQ(Activity(), (std::vector<std::pair<HWND, int>>{{nullptr, -1}, {nullptr, -1}}));
}

int listenerRuns = 0;
void CountingListener(HWND, HWND) { ++listenerRuns; }

TEST_F(ActivationTest, ListenersRegisterOnceAndCanBeRemoved) {
  listenerRuns = 0;
  platform::AddFocusListener(CountingListener);
  platform::AddFocusListener(CountingListener);
  platform::AddFocusListener(nullptr);
  platform::headless::QueueFocus(false);
  platform::PumpHostEvents();
  EXPECT_EQ(listenerRuns, 1);
  platform::RemoveFocusListener(CountingListener);
  platform::headless::QueueFocus(true);
  platform::PumpHostEvents();
  EXPECT_EQ(listenerRuns, 1);
}

}  // namespace
