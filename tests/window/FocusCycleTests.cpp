// Focus cycling among tab stops: the Tab accelerators' commands, forward and backward with
// wrap-around, what counts as a tab stop, and a message loop that translates the real keys.
#include "WindowFixture.h"
#include "platform/user/Accelerators.h"
#include "platform/user/Keys.h"

namespace {

using windowtest::WindowTest;

class FocusCycleTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    handle_ = OpenWindowObject(AnyNumber, 0, 0, 300, 200, "tabs", WS_POPUP);
    window_ = WindowHandleOf(handle_);
    constexpr DWORD kStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    first_ = Plain(kStop, window_);
    Plain(kStop | WS_DISABLED, window_);
    plain_ = Plain(WS_CHILD | WS_VISIBLE, window_);  // no tab stop
    Plain(WS_CHILD | WS_TABSTOP, window_);           // hidden
    second_ = Plain(kStop, window_);
    inner_ = Plain(kStop, second_);  // below a tab stop: after it
  }

  void Cycle(bool backward) const {
    SendMessageA(window_, WM_COMMAND, MAKEWPARAM(backward ? kPreviousTabStopCommand : kNextTabStopCommand, 1), 0);
  }

  std::intptr_t handle_ = 0;
  HWND window_ = nullptr, first_ = nullptr, plain_ = nullptr, second_ = nullptr, inner_ = nullptr;
};

TEST_F(FocusCycleTest, TabStopsTakeTheFocusInTurnBothWays) {
  ASSERT_EQ(GetFocus(), window_);
  struct Case {
    HWND from;  // null: the focus where the previous case left it
    bool backward;
    HWND expected;
  } cases[] = {
      {window_, false, first_},  // from no tab stop of the window: the first
      {nullptr, false, second_}, {nullptr, false, inner_}, {nullptr, false, first_},  // wraps round
      {nullptr, true, inner_},                                                        // before the first: the last
      {nullptr, true, second_},  {plain_, false, plain_},  // forward from a window that is no tab stop: stays
      {plain_, true, inner_},                              // backward from it: the last
      {window_, true, inner_},
  };
  for (const Case& c : cases) {
    if (c.from) SetFocus(c.from);
    HWND before = GetFocus();
    Cycle(c.backward);
    EXPECT_EQ(GetFocus(), c.expected) << before << (c.backward ? " backward" : " forward");
  }
}

TEST_F(FocusCycleTest, NothingMovesWithoutAnActiveWindowOrATabStop) {
  const std::intptr_t bare = OpenWindowObject(AnyNumber, 0, 0, 100, 100, "bare", WS_POPUP);
  SendMessageA(WindowHandleOf(bare), WM_COMMAND, MAKEWPARAM(kNextTabStopCommand, 1), 0);
  EXPECT_EQ(GetFocus(), WindowHandleOf(bare));

  SetFocus(first_);
  platform::headless::QueueFocus(false);  // the program loses the focus: nothing is active
  platform::PumpHostEvents();
  ASSERT_EQ(GetActiveWindow(), nullptr);
  Cycle(false);
  platform::headless::QueueFocus(true);
  platform::PumpHostEvents();
  EXPECT_EQ(GetFocus(), first_);
}

TEST_F(FocusCycleTest, ALoopThatTranslatesTheWindowsAcceleratorsCyclesWithTab) {
  const auto* record = LookupObjectAs<WindowRecord>(WindowTable, handle_);
  ASSERT_NE(record->acceleratorTable, nullptr);
  auto pump = [&] {
    MSG message;
    for (int taken = 0; taken < 100 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++taken) {
      if (TranslateAcceleratorA(window_, record->acceleratorTable, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  };
  constexpr int kTab = 0x0F, kShift = 0x2A;
  auto press = [&](int scanCode) {
    platform::headless::QueueKey(scanCode, true);
    platform::headless::QueueKey(scanCode, false);
    pump();
  };
  press(kTab);
  EXPECT_EQ(GetFocus(), first_);
  press(kTab);
  EXPECT_EQ(GetFocus(), second_);
  platform::headless::QueueKey(kShift, true);
  press(kTab);
  EXPECT_EQ(GetFocus(), first_);
  press(kTab);
  EXPECT_EQ(GetFocus(), inner_);
}

}  // namespace
