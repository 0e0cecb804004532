// Window geometry: frames by style, client areas on the screen, moving, and the show states.
#include "UserFixture.h"
#include "platform/user/Metrics.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowGeometry.h"

namespace {

using usertest::Log;
using usertest::UserTest;

class GeometryTest : public UserTest {};

// Starts from a zeroed RECT, so a handle that GetWindowRect cannot fill compares as {0, 0, 0, 0}
// rather than as leftover stack values.
RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT ClientRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

// RECT has no equality of its own, so the tests compare rectangles with EXPECT_TRUE(a == b)
// through this field-by-field check.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(GeometryTest, TheFrameFollowsTheStyle) {
  struct Case {
    const char* name;
    DWORD style;
    DWORD exStyle;
    // Each inset is the distance from the window edge to the client edge on that side. The values
    // add up from the metrics checked below: PopupCaption's top is 3 (dialog frame) + 19 (caption)
    // = 22, and OverlappedWindow's top is 4 (sizing frame) + 19 = 23.
    int left, top, right, bottom;  // frame insets
  } cases[] = {
      {"Popup", WS_POPUP, 0, 0, 0, 0, 0},
      {"PopupBorder", WS_POPUP | WS_BORDER, 0, 1, 1, 1, 1},
      {"PopupDialogFrame", WS_POPUP | WS_DLGFRAME, 0, 3, 3, 3, 3},
      {"PopupCaption", WS_POPUP | WS_CAPTION, 0, 3, 22, 3, 3},
      {"Overlapped", WS_OVERLAPPED, 0, 3, 22, 3, 3},  // a caption is added
      {"OverlappedWindow", WS_OVERLAPPEDWINDOW, 0, 4, 23, 4, 4},
      {"PopupClientEdge", WS_POPUP, WS_EX_CLIENTEDGE, 2, 2, 2, 2},
  };
  for (const Case& c : cases) {
    // The window rectangle keeps the requested 300 × 200 at (100, 50), so the client area shrinks
    // by the insets. For OverlappedWindow that is 300 − 4 − 4 = 292 wide and 200 − 23 − 4 = 173
    // high.
    HWND window = CreateWindowExA(c.exStyle, "TestClass", "", c.style, 100, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_TRUE(WindowRect(window) == (RECT{100, 50, 400, 250})) << c.name;
    EXPECT_TRUE(ClientRect(window) == (RECT{0, 0, 300 - c.left - c.right, 200 - c.top - c.bottom})) << c.name;
    POINT corner{0, 0};
    ASSERT_TRUE(ClientToScreen(window, &corner));
    EXPECT_EQ(corner.x, 100 + c.left) << c.name;
    EXPECT_EQ(corner.y, 50 + c.top) << c.name;
  }
  // These metrics are the parts the inset table is built from.
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
  EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
}

TEST_F(GeometryTest, ChildWindowsSitInTheParentsClientArea) {
  HWND parent = CreateWindowExA(0, "TestClass", "", WS_POPUP | WS_CAPTION, 100, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
  // The child's rectangle is in the parent's client coordinates. The parent's client origin is
  // (100 + 3, 50 + 22) = (103, 72), which gives a window at (113, 92)–(163, 122). Its client point
  // (1, 2) lies past the child's 1-pixel border: 113 + 1 + 1 = 115 and 92 + 1 + 2 = 95.
  HWND child = Create(WS_CHILD | WS_BORDER, parent, {10, 20, 60, 50});
  EXPECT_TRUE(WindowRect(child) == (RECT{113, 92, 163, 122}));
  POINT point{1, 2};
  ClientToScreen(child, &point);
  EXPECT_EQ(point.x, 115);
  EXPECT_EQ(point.y, 95);
}

// The windowed display's border arithmetic: client corners on the screen against the window.
TEST_F(GeometryTest, BordersFromWindowAndClientRectangles) {
  // 648 × 507 with frame insets 4, 23, 4 and 4 leaves a 640 × 480 client area: 648 − 8 = 640 and
  // 507 − 27 = 480.
  HWND window = CreateWindowExA(0, "TestClass", "", WS_OVERLAPPEDWINDOW, 40, 30, 648, 507, nullptr, nullptr, nullptr, nullptr);
  RECT outer = WindowRect(window), client = ClientRect(window);
  POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
  ClientToScreen(window, &topLeft);
  ClientToScreen(window, &bottomRight);
  EXPECT_EQ(topLeft.x - outer.left, 4);
  EXPECT_EQ(topLeft.y - outer.top, 23);
  EXPECT_EQ(outer.right - bottomRight.x, 4);
  EXPECT_EQ(outer.bottom - bottomRight.y, 4);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
}

TEST_F(GeometryTest, MoveWindowReportsOnlyWhatChanged) {
  // WS_BORDER takes 1 pixel from each side of the client area. In the second case, a 200 × 150
  // window has a 198 × 148 client, and WM_SIZE packs that as (148 << 16) | 198, height in the high
  // word.
  HWND window = Create(WS_POPUP | WS_BORDER, nullptr, {0, 0, 100, 100});
  struct Case {
    RECT to;
    std::vector<UINT> messages;
    LPARAM sizeParam;
  } cases[] = {
      {{10, 10, 110, 110}, {WM_MOVE}, 0},
      {{10, 10, 210, 160}, {WM_SIZE}, (148 << 16) | 198},
      {{0, 0, 50, 50}, {WM_SIZE, WM_MOVE}, (48 << 16) | 48},
      {{0, 0, 50, 50}, {}, 0},
  };
  // A move that changes both size and position reports WM_SIZE before WM_MOVE. Repeating the same
  // rectangle reports nothing at all.
  for (const Case& c : cases) {
    Log().clear();
    ASSERT_TRUE(MoveWindow(window, c.to.left, c.to.top, c.to.right - c.to.left, c.to.bottom - c.to.top, FALSE));
    std::vector<UINT> heard;
    for (const auto& entry : Log()) {
      heard.push_back(entry.message);
      if (entry.message == WM_SIZE) {
        EXPECT_EQ(entry.lParam, c.sizeParam);
      }
    }
    EXPECT_EQ(heard, c.messages);
    EXPECT_TRUE(WindowRect(window) == c.to);
  }
  // Negative sizes give an empty client area rather than an inverted one.
  EXPECT_TRUE(MoveWindow(window, 5, 5, -20, -30, FALSE));  // negative sizes count as empty
  EXPECT_TRUE(ClientRect(window) == (RECT{0, 0, 0, 0}));
  // INT32_MAX − 1 + 1000 does not fit in 32 bits, and the right edge is expected to stop at
  // INT32_MAX.
  EXPECT_TRUE(MoveWindow(window, INT32_MAX - 1, INT32_MAX - 1, 1000, 1000, FALSE));
  EXPECT_EQ(WindowRect(window).right, INT32_MAX);
}

TEST_F(GeometryTest, MaximizedCoversTheCurrentScreenModeAndRestoreComesBack) {
  // The 640 × 480 set here, before any maximize, is the size SW_RESTORE is expected to bring back.
  HWND window = Create(WS_POPUP, nullptr, {0, 0, 1, 1});
  MoveWindow(window, 0, 0, 640, 480, TRUE);
  platform::SetCurrentScreenMode({800, 600, 16, 60});
  Log().clear();
  // ShowWindow returns the previous visibility. The window was created without WS_VISIBLE, so this
  // call gives FALSE, and the next maximize gives TRUE.
  EXPECT_FALSE(ShowWindow(window, SW_SHOWMAXIMIZED));
  EXPECT_TRUE(WindowRect(window) == (RECT{0, 0, 800, 600}));
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE);
  auto sizes = Heard({WM_SIZE});
  ASSERT_EQ(sizes.size(), 1u);

  // Maximizing again after a mode change follows the new mode.
  platform::SetCurrentScreenMode({1024, 768, 32, 60});
  // The second maximize takes the new 1024 × 768 mode, not the 800 × 600 rectangle it already has.
  EXPECT_TRUE(ShowWindow(window, SW_SHOWMAXIMIZED));
  EXPECT_TRUE(WindowRect(window) == (RECT{0, 0, 1024, 768}));

  Log().clear();
  // Restoring skips both maximized sizes and returns to 640 × 480.
  EXPECT_TRUE(ShowWindow(window, SW_RESTORE));
  EXPECT_TRUE(WindowRect(window) == (RECT{0, 0, 640, 480}));
  EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE);
  ASSERT_FALSE(Log().empty());
  for (const auto& entry : Log())
    if (entry.message == WM_SIZE) {
      EXPECT_EQ(entry.wParam, SIZE_RESTORED);
    }
}

TEST_F(GeometryTest, StateChangesSendWmSizeEvenWithoutANewSize) {
  // The window is created at the size the maximize below is expected to keep. WM_SIZE must still
  // arrive, carrying the new state.
  HWND window = Create(WS_POPUP, nullptr, {0, 0, 1024, 768});
  ShowWindow(window, SW_SHOW);
  Log().clear();
  ShowWindow(window, SW_SHOWMAXIMIZED);  // already the screen's size
  ShowWindow(window, SW_MINIMIZE);
  std::vector<WPARAM> kinds;
  for (const auto& entry : Log())
    if (entry.message == WM_SIZE) kinds.push_back(entry.wParam);
  EXPECT_EQ(kinds, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED}));
  // A minimized window's client area is empty.
  EXPECT_TRUE(ClientRect(window) == (RECT{0, 0, 0, 0}));
  EXPECT_FALSE(ShowWindow(window, 12));
  EXPECT_FALSE(ShowWindow(window, -1));
}

TEST_F(GeometryTest, RectangleOperations) {
  RECT rect;
  EXPECT_TRUE(SetRect(&rect, 1, 2, 3, 4));
  EXPECT_TRUE(rect == (RECT{1, 2, 3, 4}));
  EXPECT_TRUE(OffsetRect(&rect, 10, -20));
  EXPECT_TRUE(rect == (RECT{11, -18, 13, -16}));
  // 11 + INT32_MAX wraps to a negative left edge. The call still succeeds.
  EXPECT_TRUE(OffsetRect(&rect, INT32_MAX, 0));  // wraps as 32-bit arithmetic does, no overflow trap
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 0, 0));
  EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}

TEST_F(GeometryTest, DefaultPositionAndSize) {
  HWND window = CreateWindowExA(0, "TestClass", "", WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
  // With CW_USEDEFAULT for x and width, the window gets (128, 96) and 768 × 576. The y and height
  // of 0 are ignored.
  EXPECT_TRUE(WindowRect(window) == (RECT{128, 96, 128 + 768, 96 + 576}));
}

}  // namespace
