// The keyboard focus and the mouse capture: who hears WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE and
// WM_CAPTURECHANGED, and where focus and capture go when windows are disabled or destroyed.
#include <tuple>

#include "UserFixture.h"
#include "platform/user/Cursor.h"

namespace {

using usertest::Log;
using usertest::UserTest;

class FocusAndCaptureTest : public UserTest {
 protected:
  // Focus and capture messages as (window, message, the other window in wParam or lParam).
  static std::vector<std::tuple<HWND, UINT, HWND>> FocusTraffic() {
    std::vector<std::tuple<HWND, UINT, HWND>> result;
    for (const auto& entry : Log()) {
      if (entry.message == WM_SETFOCUS || entry.message == WM_KILLFOCUS)
        result.emplace_back(entry.window, entry.message, reinterpret_cast<HWND>(entry.wParam));
      if (entry.message == WM_CAPTURECHANGED)
        result.emplace_back(entry.window, entry.message, reinterpret_cast<HWND>(entry.lParam));
    }
    return result;
  }
  using Traffic = std::vector<std::tuple<HWND, UINT, HWND>>;
};

TEST_F(FocusAndCaptureTest, FocusMovesWithMessagesAndActivatesTheTopLevelWindow) {
  HWND first = Create(WS_POPUP | WS_VISIBLE);
  HWND second = Create(WS_POPUP | WS_VISIBLE);
  HWND child = Create(WS_CHILD | WS_VISIBLE, first);
  ASSERT_EQ(GetFocus(), second);
  Log().clear();

  EXPECT_EQ(SetFocus(child), second);
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), child);
  // Activating `first` gives it the focus first; then the focus moves on to the child.
  EXPECT_EQ(FocusTraffic(), (Traffic{{second, WM_KILLFOCUS, first},
                                     {first, WM_SETFOCUS, second},
                                     {first, WM_KILLFOCUS, child},
                                     {child, WM_SETFOCUS, first}}));

  Log().clear();
  EXPECT_EQ(SetFocus(nullptr), child);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(FocusTraffic(), (Traffic{{child, WM_KILLFOCUS, nullptr}}));
  EXPECT_EQ(GetActiveWindow(), first);  // losing the focus is not losing the activation

  HWND bad = reinterpret_cast<HWND>(0x2000ABCD);
  EXPECT_EQ(SetFocus(bad), nullptr);
  EXPECT_EQ(SetActiveWindow(child), nullptr);  // children are never active
  EXPECT_EQ(SetActiveWindow(bad), nullptr);
  EXPECT_EQ(SetActiveWindow(second), first);
  EXPECT_EQ(GetFocus(), second);
}

TEST_F(FocusAndCaptureTest, DisablingAndDestroyingMoveTheFocusOut) {
  HWND top = Create(WS_POPUP | WS_VISIBLE);
  HWND child = Create(WS_CHILD | WS_VISIBLE, top);
  HWND grandchild = Create(WS_CHILD | WS_VISIBLE, child);

  ASSERT_EQ(SetFocus(grandchild), top);
  Log().clear();
  EXPECT_FALSE(EnableWindow(child, FALSE));  // it was enabled
  EXPECT_EQ(GetFocus(), nullptr);            // the focus was below it
  EXPECT_EQ(Heard({WM_ENABLE}), (std::vector<std::pair<HWND, UINT>>{{child, WM_ENABLE}}));
  EXPECT_EQ(Log().back().wParam, WPARAM{FALSE});
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(IsWindowEnabled(grandchild));  // its own style is untouched
  EXPECT_EQ(SetFocus(child), nullptr);       // a disabled window takes no focus
  Log().clear();
  EXPECT_TRUE(EnableWindow(child, FALSE));  // no change: no message
  EXPECT_TRUE(Heard({WM_ENABLE}).empty());
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(Log().back().wParam, WPARAM{TRUE});

  SetFocus(grandchild);
  Log().clear();
  DestroyWindow(grandchild);
  EXPECT_EQ(GetFocus(), child);  // to the parent, before the window is gone
  EXPECT_EQ(FocusTraffic(), (Traffic{{grandchild, WM_KILLFOCUS, child}, {child, WM_SETFOCUS, grandchild}}));
  EXPECT_FALSE(EnableWindow(reinterpret_cast<HWND>(0x2000ABCD), FALSE));
  EXPECT_FALSE(IsWindowEnabled(grandchild));
}

TEST_F(FocusAndCaptureTest, AChildKeepsTheFocusAcrossAHostFocusLoss) {
  HWND top = Create(WS_POPUP | WS_VISIBLE);
  HWND child = Create(WS_CHILD | WS_VISIBLE, top);
  SetFocus(child);
  Log().clear();
  platform::headless::QueueFocus(false);
  platform::PumpHostEvents();
  EXPECT_EQ(GetFocus(), nullptr);
  platform::headless::QueueFocus(true);
  platform::PumpHostEvents();
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(FocusTraffic(), (Traffic{{child, WM_KILLFOCUS, nullptr}, {child, WM_SETFOCUS, nullptr}}));

  // Keys follow the focus.
  Log().clear();
  platform::headless::QueueKey(0x1E, true);
  Pump();
  EXPECT_EQ(Heard({WM_KEYDOWN}), (std::vector<std::pair<HWND, UINT>>{{child, WM_KEYDOWN}}));
}

TEST_F(FocusAndCaptureTest, CaptureChangesAreAnnouncedToTheLoser) {
  HWND first = Create(WS_POPUP | WS_VISIBLE);
  HWND second = Create(WS_POPUP | WS_VISIBLE);
  Log().clear();
  EXPECT_EQ(SetCapture(first), nullptr);
  EXPECT_EQ(SetCapture(first), first);  // again: no message
  EXPECT_EQ(SetCapture(second), first);
  EXPECT_EQ(GetCapture(), second);
  EXPECT_EQ(SetCapture(reinterpret_cast<HWND>(0x2000ABCD)), nullptr);
  EXPECT_EQ(GetCapture(), second);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_TRUE(ReleaseCapture());  // nothing held: nothing heard
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(FocusTraffic(), (Traffic{{first, WM_CAPTURECHANGED, second}, {second, WM_CAPTURECHANGED, nullptr}}));

  // A window that is disabled or goes away lets go of the capture, and hears it first.
  for (bool destroy : {false, true}) {
    Log().clear();
    SetCapture(first);
    if (destroy)
      DestroyWindow(first);
    else
      EnableWindow(first, FALSE);
    EXPECT_EQ(GetCapture(), nullptr) << destroy;
    EXPECT_EQ(Heard({WM_CAPTURECHANGED, WM_DESTROY}).front(), (std::pair<HWND, UINT>{first, WM_CAPTURECHANGED}));
  }
}

}  // namespace
