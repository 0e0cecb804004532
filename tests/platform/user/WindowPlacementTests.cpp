// Frames and placement: AdjustWindowRect against the frames windows really get, SetWindowPos,
// ScreenToClient, RedrawWindow, and the tracking sizes windows may be dragged to.
#include "UserFixture.h"
#include "platform/user/Metrics.h"
#include "platform/user/Paint.h"
#include "platform/user/WindowGeometry.h"

namespace {

using usertest::Log;
using usertest::UserTest;

// WindowRect ignores failure, so a window that cannot be found comes back as an all-zero
// rectangle.
class WindowPlacementTest : public UserTest {
 protected:
  static RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
  static bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

// Each frame is checked by creating a window at the adjusted rectangle. For WS_CAPTION, the
// rectangle (-3, -22, 103, 53) is 106 by 75, and the frame must leave exactly a 100 by 50 client
// area at screen (0, 0).
TEST_F(WindowPlacementTest, AdjustedRectanglesGiveTheRequestedClientArea) {
  struct Case {
    DWORD style;
    DWORD exStyle;
    RECT expected;  // for the client rectangle (0, 0, 100, 50)
  } cases[] = {
      {WS_POPUP, 0, {0, 0, 100, 50}},
      {WS_POPUP | WS_BORDER, 0, {-1, -1, 101, 51}},
      {WS_POPUP | WS_CAPTION, 0, {-3, -22, 103, 53}},
      {WS_OVERLAPPEDWINDOW, 0, {-4, -23, 104, 54}},
      {WS_POPUP, WS_EX_CLIENTEDGE, {-2, -2, 102, 52}},
  };
  for (const Case& c : cases) {
    RECT rect{0, 0, 100, 50};
    ASSERT_TRUE(AdjustWindowRectEx(&rect, c.style, FALSE, c.exStyle));
    EXPECT_TRUE(Same(rect, c.expected)) << std::hex << c.style;
    HWND window = CreateWindowExA(c.exStyle, "TestClass", "", c.style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 100) << std::hex << c.style;
    EXPECT_EQ(client.bottom, 50) << std::hex << c.style;
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    EXPECT_EQ(corner.x, 0) << std::hex << c.style;  // the frame lies outside (0, 0)
    EXPECT_EQ(corner.y, 0) << std::hex << c.style;
  }
  RECT rect{0, 0, 100, 50};
  // Asking for a menu gives the same result as not asking for one.
  EXPECT_TRUE(AdjustWindowRect(&rect, WS_POPUP | WS_BORDER, TRUE));  // no menu bars here
  EXPECT_TRUE(Same(rect, {-1, -1, 101, 51}));
  // A null rectangle is refused.
  EXPECT_FALSE(AdjustWindowRect(nullptr, WS_POPUP, FALSE));
}

// The parent's 1-pixel border puts its client origin at (101, 51), and the frameless child at (10,
// 20) starts at screen (111, 71). So screen (115, 75) becomes client (4, 4).
TEST_F(WindowPlacementTest, ScreenToClientUndoesClientToScreen) {
  HWND parent = Create(WS_POPUP | WS_BORDER, nullptr, {100, 50, 300, 250});
  HWND child = Create(WS_CHILD, parent, {10, 20, 60, 70});
  POINT point{115, 75};
  ASSERT_TRUE(ScreenToClient(child, &point));
  EXPECT_EQ(point.x, 4);
  EXPECT_EQ(point.y, 4);
  ClientToScreen(child, &point);
  EXPECT_EQ(point.x, 115);
  // Both an unknown window and a null point are refused.
  EXPECT_FALSE(ScreenToClient(reinterpret_cast<HWND>(0x2000ABCD), &point));
  EXPECT_FALSE(ScreenToClient(child, nullptr));
}

TEST_F(WindowPlacementTest, SetWindowPosMovesSizesMarksTopmostAndActivates) {
  HWND first = Create(WS_POPUP | WS_VISIBLE, nullptr, {10, 20, 110, 220});
  HWND second = Create(WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), second);

  // With SWP_NOMOVE | SWP_NOSIZE the zero position and size are ignored, so only the z-order and
  // activation change.
  ASSERT_TRUE(SetWindowPos(first, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_TRUE(GetWindowLongA(first, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(Same(WindowRect(first), {10, 20, 110, 220}));
  EXPECT_EQ(GetActiveWindow(), first);  // activated: no SWP_NOACTIVATE
  ASSERT_TRUE(SetWindowPos(first, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_FALSE(GetWindowLongA(first, GWL_EXSTYLE) & WS_EX_TOPMOST);

  // The cases run on the same window in order, each starting from the rectangle the one before it
  // left.
  struct Case {
    UINT flags;
    RECT expected;
  } cases[] = {
      {SWP_NOSIZE | SWP_NOZORDER, {5, 6, 105, 206}},
      {SWP_NOMOVE | SWP_NOZORDER, {5, 6, 55, 66}},
      {SWP_NOZORDER, {7, 8, 57, 68}},
  };
  for (const Case& c : cases) {
    // Cases that do not move the window pass (7, 8) anyway, to show that SWP_NOMOVE ignores those
    // coordinates. For example, the second case stays at (5, 6) and only becomes 50 by 60.
    int x = c.flags & SWP_NOSIZE ? 5 : 7, y = c.flags & SWP_NOSIZE ? 6 : 8;
    ASSERT_TRUE(SetWindowPos(first, nullptr, x, y, 50, 60, c.flags | SWP_NOACTIVATE));
    EXPECT_TRUE(Same(WindowRect(first), c.expected)) << c.flags;
  }
  // A child keeps its place in the parent's client coordinates.
  HWND child = Create(WS_CHILD, first, {3, 4, 13, 14});
  ASSERT_TRUE(SetWindowPos(child, nullptr, 0, 0, 20, 30, SWP_NOMOVE | SWP_NOZORDER));
  // The frameless parent's client origin is at (7, 8), so the child at (3, 4) lands at screen (10,
  // 12) and is resized to 20 by 30.
  EXPECT_TRUE(Same(WindowRect(child), {10, 12, 30, 42}));

  // SWP_HIDEWINDOW hides the window even with every other change turned off.
  ASSERT_TRUE(SetWindowPos(second, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW));
  EXPECT_FALSE(IsWindowVisible(second));
  HWND bad = reinterpret_cast<HWND>(0x2000ABCD);
  EXPECT_FALSE(SetWindowPos(bad, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_FALSE(SetWindowPos(first, bad, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));  // an unknown place
}

// Pumping and clearing first drains the paints left over from creation. RDW_INTERNALPAINT queues a
// WM_PAINT with nothing invalid, so no erase follows, and a hidden window owes no paint even when
// invalidated.
TEST_F(WindowPlacementTest, RedrawWindowOwesAPaintEvenWithNothingInvalid) {
  HWND window = Create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  HWND hidden = Create(WS_POPUP, nullptr, {0, 0, 100, 100});
  Pump();
  Log().clear();
  MSG message;
  ASSERT_TRUE(RedrawWindow(window, nullptr, nullptr, RDW_INTERNALPAINT));
  ASSERT_TRUE(RedrawWindow(hidden, nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT));
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
  EXPECT_EQ(message.hwnd, window);
  DispatchMessageA(&message);
  EXPECT_TRUE(Heard({WM_ERASEBKGND}).empty());                     // nothing was invalid
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));  // the hidden window owes nothing

  ASSERT_TRUE(RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_INTERNALPAINT));
  Pump();
  EXPECT_EQ(Heard({WM_PAINT, WM_ERASEBKGND}),
            (std::vector<std::pair<HWND, UINT>>{{window, WM_PAINT}, {window, WM_PAINT}, {window, WM_ERASEBKGND}}));
  EXPECT_FALSE(RedrawWindow(reinterpret_cast<HWND>(0x2000ABCD), nullptr, nullptr, RDW_INVALIDATE));
  // An update region handle that names nothing makes the call fail.
  EXPECT_FALSE(RedrawWindow(window, nullptr, reinterpret_cast<HRGN>(0x22001001), RDW_INVALIDATE));
}

TEST_F(WindowPlacementTest, TrackingSizesFollowTheScreen) {
  // The 800 by 600 mode is set first because the tracking sizes are derived from the screen.
  platform::headless::SetDesktopMode({800, 600, 32, 60});
  struct Case {
    int index;
    int value;
  } cases[] = {
      {SM_CXMINTRACK, 112}, {SM_CYMINTRACK, 27},   {SM_CXMAXTRACK, 808},
      {SM_CYMAXTRACK, 608}, {SM_CXMAXIMIZED, 808}, {SM_CYMAXIMIZED, 608},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

}  // namespace
