// The cursor (position, confinement, display count), the screen mode and metrics, window device
// contexts, timer requests, and the stock icon and cursor.
#include "UserFixture.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/kernel/Module.h"
#include "platform/user/Cursor.h"
#include "platform/user/Metrics.h"
#include "platform/user/MultimediaTimer.h"
#include "platform/user/Paint.h"
#include "platform/user/Screen.h"

namespace {

using usertest::UserTest;

class CursorAndScreenTest : public UserTest {
 protected:
  // The point starts at (-1, -1), so a failed GetCursorPos shows up as an impossible position
  // rather than a stale one.
  static POINT Cursor() {
    POINT point{-1, -1};
    GetCursorPos(&point);
    return point;
  }
  // The motion is queued as if the host sent it, then pumped, so the cursor has moved before this
  // returns.
  static void HostPointerAt(int x, int y) {
    platform::HostEvent event{platform::HostEvent::Kind::MouseMotion};
    event.x = x;
    event.y = y;
    platform::headless::QueueEvent(event);
    platform::PumpHostEvents();
  }
};

TEST_F(CursorAndScreenTest, ShowCursorCountsFromZero) {
  // Each call changes the count by one and returns the new count. Hiding twice reaches -2, and
  // three shows reach 1.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(ShowCursor(TRUE), 1);
}

TEST_F(CursorAndScreenTest, ConfinementHoldsForProgramAndHostMoves) {
  // The right and bottom edges are excluded, so (300, 150) is pulled back to (299, 149).
  RECT area{100, 50, 300, 150};
  ASSERT_TRUE(ClipCursor(&area));
  EXPECT_EQ(Cursor().x, 100);  // moved inside at once
  EXPECT_EQ(Cursor().y, 50);
  struct Case {
    bool host;
    int x, y;
    int expectedX, expectedY;
  } cases[] = {
      {false, 200, 100, 200, 100}, {false, 0, 0, 100, 50},      {false, 300, 150, 299, 149},
      {true, 5000, -5000, 299, 50}, {true, 150, 120, 150, 120}, {false, INT32_MIN, INT32_MAX, 100, 149},
  };
  // Host moves are clamped like program moves: (5000, -5000) lands on (299, 50). The extreme int
  // pair lands on the left and bottom edges without overflowing.
  for (const Case& c : cases) {
    if (c.host)
      HostPointerAt(c.x, c.y);
    else
      ASSERT_TRUE(SetCursorPos(c.x, c.y));
    EXPECT_EQ(Cursor().x, c.expectedX) << c.x << "," << c.y;
    EXPECT_EQ(Cursor().y, c.expectedY) << c.x << "," << c.y;
  }
  RECT got{};
  ASSERT_TRUE(GetClipCursor(&got));
  EXPECT_EQ(got.left, 100);
  EXPECT_EQ(got.bottom, 150);

  // With the confinement lifted, the screen of 1024 × 768 becomes the limit and GetClipCursor
  // reports it.
  ASSERT_TRUE(ClipCursor(nullptr));
  SetCursorPos(900, 700);
  EXPECT_EQ(Cursor().x, 900);
  ASSERT_TRUE(GetClipCursor(&got));  // free: the screen
  EXPECT_EQ(got.right, 1024);
  EXPECT_EQ(got.bottom, 768);
  // The position is clamped to 0..1023 and 0..767.
  SetCursorPos(-10, 5000);  // always on the screen
  EXPECT_EQ(Cursor().x, 0);
  EXPECT_EQ(Cursor().y, 767);
  EXPECT_FALSE(GetCursorPos(nullptr));
  EXPECT_FALSE(GetClipCursor(nullptr));
}

TEST_F(CursorAndScreenTest, ConfinementIsCutToTheScreen) {
  // The requested area is intersected with the screen, so its right and bottom become 1024 and
  // 768.
  RECT beyond{900, 700, 5000, 5000};
  ClipCursor(&beyond);
  RECT got{};
  GetClipCursor(&got);
  EXPECT_EQ(got.right, 1024);
  EXPECT_EQ(got.bottom, 768);
  // The left is greater than the right, so the area is empty and the cursor is held at (400, 400).
  RECT inverted{400, 400, 100, 100};
  ClipCursor(&inverted);
  SetCursorPos(0, 0);
  EXPECT_EQ(Cursor().x, 400);  // an empty confinement pins the cursor at its corner
  RECT offScreen{2000, 2000, 3000, 3000};
  ClipCursor(&offScreen);
  EXPECT_LT(Cursor().x, 1024);  // and the cursor stays on the screen whatever it is given
  EXPECT_LT(Cursor().y, 768);
}

TEST_F(CursorAndScreenTest, ScreenModeDrivesMetricsAndWindowContexts) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(GetSystemMetrics(9999), 0);
  HWND window = Create();
  HDC desktopDc = GetDC(window);
  EXPECT_EQ(GetDeviceCaps(desktopDc, BITSPIXEL), 32);

  // Metrics and every device context obtained afterwards, for a window or for the whole screen,
  // report the new size and depth.
  platform::SetCurrentScreenMode({640, 480, 16, 0});  // a display set its mode
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  HDC dc = GetDC(window);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 16);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
  HDC screenDc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screenDc, VERTRES), 480);

  // Given back with the desktop's mode, the screen follows the desktop again.
  platform::SetCurrentScreenMode(platform::HostBackend().DesktopMode());
  // Only because the current mode was last set to the desktop's does this desktop change move the
  // current mode as well.
  platform::headless::SetDesktopMode({1280, 1024, 24, 75});
  EXPECT_EQ(platform::CurrentScreenMode().width, 1280);
  EXPECT_EQ(platform::CurrentScreenMode().bitsPerPixel, 24);

  // Each context is given back once with 1. A second release of the same context returns 0, and so
  // does a null one.
  for (HDC each : {desktopDc, dc, screenDc}) EXPECT_EQ(ReleaseDC(window, each), 1);
  EXPECT_EQ(ReleaseDC(window, dc), 0);
  EXPECT_EQ(ReleaseDC(window, nullptr), 0);
}

TEST_F(CursorAndScreenTest, TimerRequestsAreCountedPerPeriod) {
  // Requests are counted per period and the finest one still held is reported. Begin 1 and begin 5
  // leave 1; ending 1 leaves 5; a second end of 1 fails; ending 5 leaves 0. Periods 0 and 1001 are
  // refused and change nothing.
  EXPECT_EQ(platform::RequestedTimerPeriod(), 0u);
  struct Step {
    bool begin;
    UINT period;
    UINT result;
    UINT requested;  // the finest period still asked for afterwards
  } steps[] = {
      {true, 1, TIMERR_NOERROR, 1},     {true, 5, TIMERR_NOERROR, 1},     {true, 0, TIMERR_NOCANDO, 1},
      {true, 1001, TIMERR_NOCANDO, 1},  {false, 1, TIMERR_NOERROR, 5},    {false, 1, TIMERR_NOCANDO, 5},
      {false, 5, TIMERR_NOERROR, 0},    {false, 7, TIMERR_NOCANDO, 0},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(step.begin ? timeBeginPeriod(step.period) : timeEndPeriod(step.period), step.result) << step.period;
    EXPECT_EQ(platform::RequestedTimerPeriod(), step.requested) << step.period;
  }
}

TEST_F(CursorAndScreenTest, StockIconsAndCursor) {
  HINSTANCE program = GetModuleHandleA(nullptr);
  HICON application = LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_APPLICATION));
  HICON programIcon = LoadIconA(program, MAKEINTRESOURCEA(1));
  EXPECT_NE(application, nullptr);
  EXPECT_NE(programIcon, nullptr);
  EXPECT_NE(application, programIcon);
  // Loading the same icon again returns the very same handle.
  EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(1)), programIcon);
  EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(2)), nullptr);
  // The program's icon 1 is found only through the program's own instance, and it has no icon
  // under a string name or under id 2.
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
  EXPECT_EQ(LoadIconA(program, "APPICON"), nullptr);
  EXPECT_NE(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)), nullptr);
  // Only the arrow is stocked: another id without an instance, or the arrow asked of the program,
  // gives null.
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32513)), nullptr);
  EXPECT_EQ(LoadCursorA(program, MAKEINTRESOURCEA(IDC_ARROW)), nullptr);
}

}  // namespace
