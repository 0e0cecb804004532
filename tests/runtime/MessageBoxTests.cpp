// The message box library: which windows of the program are disabled while the box is up, which
// window owns it, that each is enabled again afterwards, and what the box says and returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/UserTesting.h"
#include "platform/user/Window.h"
#include "runtime/core/Heaps.h"
#include "runtime/core/MessageBox.h"

namespace {

namespace headless = platform::headless;

// Window procedure for the test class: every message goes to the default handling, so the windows
// have no behaviour of their own.
LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Each test starts with a reset window system, no recorded boxes and the class registered anew.
// SetUp notes how many ChainHeap blocks are live, so that TearDown can check that ShowMessage
// freed every node it made.
class ShowMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    headless::ClearMessageBoxes();
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "BoxTestClass";
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    chainBlocks_ = platform::HeapCountsOf(ChainHeap).liveBlocks;
  }

  void TearDown() override {
    // The cap is lifted before the count is checked, so a test that capped ChainHeap leaves no cap
    // behind for the next test.
    platform::SetHeapLimit(ChainHeap, 0);
    // Every node ShowMessage made is gone again.
    EXPECT_EQ(platform::HeapCountsOf(ChainHeap).liveBlocks, chainBlocks_);
    headless::ClearMessageBoxes();
    platform::ResetWindowSystem();
  }

  // Creates a 100 by 100 window of the test class on the calling thread. The style decides whether
  // it starts visible or disabled, and that is what the tests vary.
  static HWND Create(DWORD style) {
    return CreateWindowExA(0, "BoxTestClass", "window", style, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }

  // Which of `windows` are enabled while the box is up, one list per box.
  std::vector<std::vector<BOOL>>& WatchWhileShown(std::vector<HWND> windows) {
    // The hook runs once for each box while it is up, and each call appends one snapshot. The
    // window list is captured by value because the caller's vector is a temporary.
    headless::SetMessageBoxHook([this, windows](const headless::ShownMessageBox&) {
      std::vector<BOOL> enabled;
      for (HWND window : windows) enabled.push_back(IsWindowEnabled(window));
      during_.push_back(enabled);
    });
    // A reference to the member, so the caller sees the snapshots that ShowMessage adds later.
    return during_;
  }

  // Live ChainHeap blocks before the test: the baseline that TearDown compares against.
  std::int64_t chainBlocks_ = 0;
  std::vector<std::vector<BOOL>> during_;
};

// With only a hidden window and no foreground window, ShowMessage disables nothing. The box gets
// an OK button, no icon and flags of zero.
TEST_F(ShowMessageTest, WithNoWindowShownNothingIsDisabled) {
  HWND hidden = Create(WS_POPUP);
  auto& during = WatchWhileShown({hidden});
  ASSERT_EQ(GetForegroundWindow(), nullptr);
  // The title is given as escaped bytes. The assertion on the recorded title below gives the text
  // the box is expected to show for them.
  EXPECT_EQ(ShowMessage("\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2", "12"), IDOK);
  EXPECT_EQ(during, (std::vector<std::vector<BOOL>>{{TRUE}}));
  const std::vector<headless::ShownMessageBox> boxes = headless::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Результат");
  EXPECT_EQ(boxes[0].text, "12");
  EXPECT_EQ(boxes[0].flags, 0u);
  EXPECT_EQ(boxes[0].buttons, std::vector<platform::MessageButton>{platform::MessageButton::Ok});
  EXPECT_EQ(boxes[0].icon, platform::MessageIcon::None);
}

TEST_F(ShowMessageTest, TheThreadsOtherWindowsAreDisabledWhileTheBoxIsUp) {
  HWND disabled = Create(WS_POPUP | WS_VISIBLE | WS_DISABLED);
  HWND hidden = Create(WS_POPUP);
  HWND back = Create(WS_POPUP | WS_VISIBLE);
  HWND front = Create(WS_POPUP | WS_VISIBLE);  // shown last: the foreground window, the owner
  ASSERT_EQ(GetForegroundWindow(), front);
  auto& during = WatchWhileShown({back, front, disabled, hidden});

  // Snapshot order follows the list passed to WatchWhileShown: back, front, disabled, hidden. Only
  // the hidden window stays enabled while the box is up.
  EXPECT_EQ(ShowMessage("title", "text"), IDOK);
  // The foreground window is disabled too, as the box's owner.
  EXPECT_EQ(during, (std::vector<std::vector<BOOL>>{{FALSE, FALSE, FALSE, TRUE}}));
  // Afterwards the visible windows are enabled again, but the one created disabled stays disabled.
  // So only windows that ShowMessage itself disabled are restored.
  EXPECT_TRUE(IsWindowEnabled(back));
  EXPECT_TRUE(IsWindowEnabled(front));
  EXPECT_FALSE(IsWindowEnabled(disabled));
  EXPECT_TRUE(IsWindowEnabled(hidden));
}

TEST_F(ShowMessageTest, WindowsOfOtherThreadsAreLeftAlone) {
  HWND foreign = nullptr;
  // The window is made on a thread that has already ended, so it belongs to a thread other than
  // the one calling ShowMessage.
  std::thread([&] { foreign = Create(WS_POPUP | WS_VISIBLE); }).join();
  HWND own = Create(WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(GetForegroundWindow(), own);
  auto& during = WatchWhileShown({foreign, own});
  EXPECT_EQ(ShowMessage("title", "text"), IDOK);
  // Snapshot order: the foreign window, then the own one.
  EXPECT_EQ(during, (std::vector<std::vector<BOOL>>{{TRUE, FALSE}}));
  EXPECT_TRUE(IsWindowEnabled(foreign));
  EXPECT_TRUE(IsWindowEnabled(own));
}

TEST_F(ShowMessageTest, ReturnsTheBoxResultAndEnablesTheWindowsEvenWhenNoBoxWasShown) {
  HWND back = Create(WS_POPUP | WS_VISIBLE);
  Create(WS_POPUP | WS_VISIBLE);
  headless::SetMessageBoxReply(1);
  EXPECT_EQ(ShowMessage("", "question", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  // With the reply set to -1, ShowMessage returns 0. back must still be enabled afterwards, so
  // restoring does not depend on the box's result.
  headless::SetMessageBoxReply(-1);
  EXPECT_EQ(ShowMessage("", "question", MB_YESNO), 0);
  EXPECT_TRUE(IsWindowEnabled(back));
  const std::vector<headless::ShownMessageBox> boxes = headless::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "");  // an empty title stays empty
  EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Question);
}

TEST_F(ShowMessageTest, TheColourDepthRefusal) {
  // The text is given as escaped bytes. The text the box is expected to show is written out in the
  // assertion below, with an error icon and an empty title.
  const char* text =
      "\xCA\xE0\xF7\xE5\xF1\xF2\xE2\xEE \xF6\xE2\xE5\xF2\xEE\xEF\xE5\xF0\xE5\xE4\xE0\xF7\xE8 \xE4\xEE\xEB\xE6\xED\xEE "
      "\xE1\xFB\xF2\xFC \xED\xE5 \xEC\xE5\xED\xE5\xE5 32 \xE1\xE8\xF2.";
  EXPECT_EQ(ShowMessage("", text, MB_ICONERROR), IDOK);
  const std::vector<headless::ShownMessageBox> boxes = headless::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "");
  EXPECT_EQ(boxes[0].text, "Качество цветопередачи должно быть не менее 32 бит.");
  EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Error);
}

// A window that could not be recorded would never be enabled again, so it is not disabled.
TEST_F(ShowMessageTest, AWindowItCannotRecordIsNotDisabled) {
  HWND back = Create(WS_POPUP | WS_VISIBLE);
  Create(WS_POPUP | WS_VISIBLE);
  // ChainHeap is capped at its live bytes, at least one byte. So the node ShowMessage would make
  // to record a window cannot be allocated.
  platform::SetHeapLimit(ChainHeap,
                         static_cast<SIZE_T>(std::max<std::int64_t>(platform::HeapCountsOf(ChainHeap).liveBytes, 1)));
  auto& during = WatchWhileShown({back});
  EXPECT_EQ(ShowMessage("title", "text"), IDOK);
  EXPECT_EQ(during, (std::vector<std::vector<BOOL>>{{TRUE}}));
  EXPECT_TRUE(IsWindowEnabled(back));
}

}  // namespace
