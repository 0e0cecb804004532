// Live sizing: started by SC_SIZE when windows are dragged whole, driven by the arrow keys or
// the mouse within the window's tracking limits, ended by Return, Escape, the button's release
// or the loss of the capture.
#include <algorithm>

#include "WindowFixture.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keys.h"

namespace {

using windowtest::SameRect;
using windowtest::WindowTest;

constexpr int kLeft = 0xCB, kRight = 0xCD, kUp = 0xC8, kDown = 0xD0, kReturn = 0x1C, kEscape = 0x01;

class SizingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    handle_ = OpenWindowObject(AnyNumber, 200, 150, 400, 300, "sizing", WS_POPUP);
    window_ = WindowHandleOf(handle_);
    ASSERT_NE(window_, nullptr);
    Pump();
  }

  // Puts the window and the cursor back where every case starts, and starts sizing.
  LRESULT Start(WPARAM edge, POINT cursor = {300, 300}) {
    MoveWindow(window_, 200, 150, 400, 300, TRUE);
    SetCursorPos(cursor.x, cursor.y);
    Pump();
    return SendMessageA(window_, WM_SYSCOMMAND, SC_SIZE | edge, 0);
  }

  // A key pressed and released on the host, and everything it brings taken and dispatched.
  static void Key(int scanCode) {
    platform::headless::QueueKey(scanCode, true);
    platform::headless::QueueKey(scanCode, false);
    Pump();
  }

  static POINT Cursor() {
    POINT point{};
    GetCursorPos(&point);
    return point;
  }

  static HCURSOR Shape(WORD id) { return LoadCursorA(nullptr, MAKEINTRESOURCEA(id)); }

  std::intptr_t handle_ = 0;
  HWND window_ = nullptr;
};

TEST_F(SizingTest, KeyboardSizingChoosesTheLeftEdgeThenWidensUpToTheMaximum) {
  MoveWindow(window_, 100, 100, 1000, 200, TRUE);
  SetCursorPos(500, 200);
  Pump();
  TakeEvents();
  ASSERT_EQ(SendMessageA(window_, WM_SYSCOMMAND, SC_SIZE, 0), 0);
  EXPECT_EQ(GetCapture(), window_);
  EXPECT_EQ(GetCursor(), Shape(IDC_SIZEALL));

  Key(kLeft);
  EXPECT_EQ(Sizing->edge, static_cast<std::int32_t>(WMSZ_LEFT));
  EXPECT_EQ(Cursor().x, 100);  // on the left edge
  EXPECT_EQ(Cursor().y, 200);
  EXPECT_EQ(GetCursor(), Shape(IDC_SIZEWE));
  EXPECT_TRUE(SameRect(WindowRect(window_), {100, 100, 1100, 300}));
  // Steps of 10 to the left, until the window is as wide as it may be dragged (1024 + 8).
  for (LONG left : {90, 80, 70, 1100 - 1032}) {
    Key(kLeft);
    EXPECT_TRUE(SameRect(WindowRect(window_), {left, 100, 1100, 300})) << left;
  }
  Key(kReturn);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Sizing->active, 0);
  EXPECT_TRUE(SameRect(WindowRect(window_), {68, 100, 1100, 300}));  // the size reached stays
  EXPECT_TRUE(SameRect(ClientRect(window_), {0, 0, 1032, 200}));
  const auto events = TakeEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), std::pair{std::int32_t{WM_SIZE}, handle_}), events.end());
}

TEST_F(SizingTest, ArrowKeysChooseEdgesAndCornersWithTheCursorOnThem) {
  struct Case {
    std::vector<int> keys;
    WPARAM edge;
    POINT cursor;
    WORD shape;
  } cases[] = {
      {{kLeft}, WMSZ_LEFT, {200, 300}, IDC_SIZEWE},
      {{kRight}, WMSZ_RIGHT, {598, 300}, IDC_SIZEWE},
      {{kUp}, WMSZ_TOP, {300, 150}, IDC_SIZENS},
      {{kDown}, WMSZ_BOTTOM, {300, 448}, IDC_SIZENS},
      {{kUp, kLeft}, WMSZ_TOPLEFT, {202, 152}, IDC_SIZENWSE},
      {{kUp, kRight}, WMSZ_TOPRIGHT, {598, 150}, IDC_SIZENESW},
      {{kDown, kLeft}, WMSZ_BOTTOMLEFT, {200, 448}, IDC_SIZENESW},
      {{kDown, kRight}, WMSZ_BOTTOMRIGHT, {598, 448}, IDC_SIZENWSE},
      {{kLeft, kUp}, WMSZ_TOPLEFT, {202, 152}, IDC_SIZENWSE},
      {{kLeft, kDown}, WMSZ_BOTTOMLEFT, {200, 448}, IDC_SIZENESW},
      {{kRight, kUp}, WMSZ_TOPRIGHT, {598, 150}, IDC_SIZENESW},
      {{kRight, kDown}, WMSZ_BOTTOMRIGHT, {598, 448}, IDC_SIZENWSE},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Start(0), 0);
    for (int key : c.keys) Key(key);
    EXPECT_EQ(Sizing->edge, static_cast<std::int32_t>(c.edge)) << c.edge;
    EXPECT_EQ(Cursor().x, c.cursor.x) << c.edge;
    EXPECT_EQ(Cursor().y, c.cursor.y) << c.edge;
    EXPECT_EQ(GetCursor(), Shape(c.shape)) << c.edge;
    // Choosing moves nothing, even after the cursor's own move arrived.
    EXPECT_TRUE(SameRect(WindowRect(window_), {200, 150, 600, 450})) << c.edge;
    Key(kEscape);
    EXPECT_EQ(Sizing->active, 0) << c.edge;
  }
}

TEST_F(SizingTest, StepsMoveTheChosenEdgeEitherWayWithinTheLimits) {
  std::vector<int> shrinkToMinimum{kLeft};
  shrinkToMinimum.insert(shrinkToMinimum.end(), 35, kRight);
  struct Case {
    std::vector<int> keys;
    RECT expected;
  } cases[] = {
      {{kRight, kRight}, {200, 150, 610, 450}},
      {{kRight, kLeft}, {200, 150, 590, 450}},  // along the edge's own axis: back
      {{kDown, kDown, kDown}, {200, 150, 600, 470}},
      {{kDown, kRight, kRight}, {200, 150, 610, 450}},  // the corner moves with the cursor
      {{kUp, kLeft, kUp}, {200, 140, 600, 450}},
      {shrinkToMinimum, {600 - 112, 150, 600, 450}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Start(0), 0);
    for (int key : c.keys) Key(key);
    Key(kReturn);
    EXPECT_TRUE(SameRect(WindowRect(window_), c.expected)) << c.keys.size() << " keys, first " << c.keys[0];
  }
}

// Raises the window's minimum tracking size and notes the edges WM_SIZING reports.
WNDPROC libraryProc = nullptr;
std::vector<WPARAM> sizingEdges;
int buttonDowns = 0;
LRESULT LimitingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = CallWindowProcA(libraryProc, window, message, wParam, lParam);
  if (message == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {300, 200};
  if (message == WM_SIZING) sizingEdges.push_back(wParam);
  if (message == WM_LBUTTONDOWN && wParam == MK_LBUTTON) ++buttonDowns;
  return result;
}

TEST_F(SizingTest, TheMouseDragsTheEdgeWithinTheWindowsOwnLimits) {
  libraryProc =
      reinterpret_cast<WNDPROC>(SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&LimitingProc)));
  sizingEdges.clear();
  buttonDowns = 0;
  ASSERT_EQ(Start(WMSZ_BOTTOMRIGHT), 0);
  EXPECT_EQ(buttonDowns, 1);  // the button was up: the window hears it pressed
  EXPECT_EQ(Sizing->restoreCursor, 0);
  struct Case {
    POINT client;
    RECT expected;
  } cases[] = {
      {{500, 400}, {200, 150, 702, 552}}, {{-100, -100}, {200, 150, 500, 350}},  // no smaller than the window allows
  };
  for (const Case& c : cases) {
    SendMessageA(window_, WM_MOUSEMOVE, 0, MAKEWPARAM(static_cast<WORD>(c.client.x), static_cast<WORD>(c.client.y)));
    EXPECT_TRUE(SameRect(WindowRect(window_), c.expected)) << c.client.x;
  }
  EXPECT_EQ(sizingEdges, (std::vector<WPARAM>{WMSZ_BOTTOMRIGHT, WMSZ_BOTTOMRIGHT}));
  SendMessageA(window_, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(Sizing->active, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SizingTest, TheCursorGoesBackWhenKeyboardSizingEndsUntouched) {
  for (bool mouseMoved : {false, true}) {
    ASSERT_EQ(Start(0), 0);
    SetCursorPos(500, 400);  // its own move waits in the queue
    if (mouseMoved) SendMessageA(window_, WM_MOUSEMOVE, 0, 0);
    SendMessageA(window_, WM_KEYDOWN, VK_RETURN, 0);
    MSG exit;
    EXPECT_TRUE(PeekMessageA(&exit, window_, WM_EXITSIZEMOVE, WM_EXITSIZEMOVE, PM_NOREMOVE)) << mouseMoved;
    EXPECT_EQ(Cursor().x, mouseMoved ? 500 : 300) << mouseMoved;
    EXPECT_EQ(Cursor().y, mouseMoved ? 400 : 300) << mouseMoved;
    Pump();
  }
}

TEST_F(SizingTest, OtherWindowsPassByAndALostCaptureEndsTheSizing) {
  HWND other = WindowHandleOf(OpenWindowObject(AnyNumber, 0, 0, 50, 50, "other", WS_POPUP | kOpenHidden));
  ASSERT_EQ(Start(WMSZ_RIGHT), 0);
  SendMessageA(other, WM_CAPTURECHANGED, 0, 0);
  SendMessageA(other, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessageA(other, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(Sizing->active, 1);
  EXPECT_EQ(GetCapture(), window_);
  EXPECT_TRUE(SameRect(WindowRect(window_), {200, 150, 600, 450}));
  SetCapture(other);
  EXPECT_EQ(Sizing->active, 0);
}

TEST_F(SizingTest, WithoutWholeWindowDraggingTheLibraryLeavesSizingAlone) {
  platform::SetDragFullWindows(false);
  EXPECT_EQ(Start(0), 0);
  EXPECT_EQ(Sizing->active, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), Shape(IDC_ARROW));
}

}  // namespace
