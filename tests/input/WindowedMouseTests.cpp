// The mouse on a display inside a window: the system cursor confined to the display area,
// hidden and kept at the library's position while active, and handed back while inactive.
#include "platform/user/Cursor.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowGeometry.h"
#include "runtime/core/Heaps.h"
#include "tests/input/InputFixture.h"

namespace input_test {
namespace {

constexpr char kClassName[] = "InputTestFrame";
constexpr int kOffsetLeft = 10, kOffsetTop = 20, kAreaWidth = 320, kAreaHeight = 200;

LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// The cursor's display count, left as it was.
int CursorCount() {
  ShowCursor(TRUE);
  return ShowCursor(FALSE);
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class WindowedMouse : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    static const bool registered = [] {
      WNDCLASSEXA windowClass{};
      windowClass.cbSize = sizeof windowClass;
      windowClass.lpfnWndProc = FrameProc;
      windowClass.hInstance = ProgramInstance;
      windowClass.lpszClassName = kClassName;
      return RegisterClassExA(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    window_ = CreateWindowExA(0, kClassName, "frame", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr, nullptr,
                              ProgramInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOW);
    ASSERT_EQ(OpenDisplayInWindow(window_, kOffsetLeft, kOffsetTop, kAreaWidth, kAreaHeight, 0, 0, 0), 1);
    Pump();
    ASSERT_EQ(IsDisplayActive(), 1);
  }

  void TearDown() override {
    CloseDisplay();
    DestroyWindow(window_);
    InputTest::TearDown();
  }

  // The caller's message loop of a windowed display.
  static void Pump() {
    MSG message{};
    for (int taken = 0; taken < 100 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++taken)
      DispatchMessageA(&message);
  }

  static void SwitchWindowFocus(bool gained) {
    headless::QueueFocus(gained);
    Pump();
  }

  // Where the display area is on the screen, worked out from the window's client area.
  RECT DisplayArea() const {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    int left = origin.x + kOffsetLeft, top = origin.y + kOffsetTop;
    return RECT{left, top, left + kAreaWidth, top + kAreaHeight};
  }

  HWND window_ = nullptr;
};

TEST_F(WindowedMouse, TheCursorIsCapturedWhileActiveAndHandedBackWhileInactive) {
  const int shownCount = CursorCount();
  const RECT area = DisplayArea();
  RECT clip{};

  ASSERT_EQ(ReadMouse(), 1);
  ASSERT_TRUE(GetClipCursor(&clip));
  EXPECT_TRUE(SameRect(clip, area));
  EXPECT_EQ(CursorCount(), shownCount - 1);
  EXPECT_TRUE(headless::IsPointerHeld());  // the host hides its pointer and keeps it in the window

  PlaceMouse(50, 60);
  headless::QueueMouseMotion(5, 500);
  Pump();
  ASSERT_EQ(ReadMouse(), 1);
  EXPECT_EQ(MousePosX(), 55);
  EXPECT_EQ(MousePosY(), kAreaHeight - 1);
  POINT cursor{};
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(cursor.x, area.left + 55);
  EXPECT_EQ(cursor.y, area.top + kAreaHeight - 1);
  EXPECT_EQ(CursorCount(), shownCount - 1);  // hidden once, not once per read

  SwitchWindowFocus(false);
  ASSERT_EQ(IsDisplayActive(), 0);
  headless::QueueMouseMotion(-30, -30);
  Pump();
  EXPECT_EQ(ReadMouse(), 0);
  ASSERT_TRUE(GetClipCursor(&clip));
  EXPECT_TRUE(SameRect(clip, RECT{0, 0, kWidth, kHeight}));
  EXPECT_EQ(CursorCount(), shownCount);
  EXPECT_FALSE(headless::IsPointerHeld());
  EXPECT_EQ(MousePosX(), 55);
  EXPECT_EQ(MousePosY(), kAreaHeight - 1);

  SwitchWindowFocus(true);
  ASSERT_EQ(IsDisplayActive(), 1);
  EXPECT_EQ(ReadMouse(), 0);
  EXPECT_EQ(CursorCount(), shownCount - 1);
  EXPECT_TRUE(headless::IsPointerHeld());
  headless::QueueMouseMotion(-5, -9);
  Pump();
  EXPECT_EQ(ReadMouse(), 1);
  EXPECT_EQ(MousePosX(), 50);
  EXPECT_EQ(MousePosY(), kAreaHeight - 10);

  EndMouseInput();
  ASSERT_TRUE(GetClipCursor(&clip));
  EXPECT_TRUE(SameRect(clip, RECT{0, 0, kWidth, kHeight}));
  EXPECT_FALSE(headless::IsPointerHeld());
  ShowCursor(TRUE);  // the end routine leaves the cursor as the last read left it
}

}  // namespace
}  // namespace input_test
