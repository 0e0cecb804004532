// Mouse messages: which window the host's pointer and buttons (and the program's cursor moves)
// reach, the point and flags they carry, the capture, and the button state GetKeyState reports.
#include "UserFixture.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keys.h"
#include "platform/user/WindowGeometry.h"

namespace {

using usertest::UserTest;

class MouseMessageTest : public UserTest {
 protected:
  struct Taken {
    HWND window;
    UINT message;
    int x, y;
    WPARAM flags;
    bool operator==(const Taken&) const = default;
  };
  using TakenList = std::vector<Taken>;

  static void HostPointerAt(int x, int y) {
    platform::HostEvent event{platform::HostEvent::Kind::MouseMotion};
    event.x = x;
    event.y = y;
    platform::headless::QueueEvent(event);
  }

  // Takes every waiting mouse message, with its client point unpacked as signed 16-bit values.
  static TakenList TakeMouse() {
    TakenList taken;
    MSG message;
    while (taken.size() < 50 && PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
      taken.push_back({message.hwnd, message.message, static_cast<std::int16_t>(message.lParam & 0xFFFF),
                       static_cast<std::int16_t>((message.lParam >> 16) & 0xFFFF), message.wParam});
    return taken;
  }
};

TEST_F(MouseMessageTest, TheWindowUnderThePointerHearsItInClientCoordinates) {
  HWND lower = Create(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 300, 300});
  HWND upper = Create(WS_POPUP | WS_BORDER | WS_VISIBLE, nullptr, {200, 200, 400, 400});
  HWND child = Create(WS_CHILD | WS_VISIBLE, lower, {10, 10, 50, 50});
  Create(WS_POPUP | WS_VISIBLE | WS_DISABLED, nullptr, {500, 500, 600, 600});
  struct Case {
    POINT at;
    TakenList expected;
  } cases[] = {
      {{150, 150}, {{lower, WM_MOUSEMOVE, 50, 50, 0}}},
      {{250, 250}, {{upper, WM_MOUSEMOVE, 49, 49, 0}}},  // the newer window lies above, inside its border
      {{200, 250}, {}},                                  // on the newer window's border: no client area
      {{115, 115}, {{child, WM_MOUSEMOVE, 5, 5, 0}}},    // the deepest window
      {{50, 50}, {}},                                    // over no window
      {{550, 550}, {}},                                  // a disabled window hears nothing
  };
  for (const Case& c : cases) {
    HostPointerAt(c.at.x, c.at.y);
    EXPECT_EQ(TakeMouse(), c.expected) << c.at.x << "," << c.at.y;
  }

  // A topmost window lies above newer ones.
  SetWindowLongA(lower, GWL_EXSTYLE, WS_EX_TOPMOST);
  HostPointerAt(260, 260);
  EXPECT_EQ(TakeMouse(), (TakenList{{lower, WM_MOUSEMOVE, 160, 160, 0}}));
  HostPointerAt(260, 260);  // no motion, no message
  EXPECT_TRUE(TakeMouse().empty());
}

TEST_F(MouseMessageTest, ButtonsCarryTheirFlagsAndSetTheKeyStateWhenTaken) {
  HWND window = Create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 200});
  HostPointerAt(20, 30);
  platform::headless::QueueMouseButton(0, true);
  platform::headless::QueueMouseButton(1, true);
  platform::headless::QueueMouseButton(0, false);
  platform::headless::QueueMouseButton(1, false);
  platform::headless::QueueMouseButton(7, true);  // no such button: nothing
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);  // the events are in; the button messages not taken yet
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  EXPECT_EQ(TakeMouse(), (TakenList{{window, WM_RBUTTONDOWN, 20, 30, MK_LBUTTON | MK_RBUTTON},
                                    {window, WM_LBUTTONUP, 20, 30, MK_RBUTTON},
                                    {window, WM_RBUTTONUP, 20, 30, 0}}));
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 1);  // up, pressed once
  EXPECT_EQ(GetKeyState(VK_RBUTTON), 1);
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(256), 0);
}

TEST_F(MouseMessageTest, TheCaptureWindowHearsEverythingWherever) {
  HWND window = Create(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 200, 200});
  HWND other = Create(WS_POPUP | WS_VISIBLE, nullptr, {300, 300, 400, 400});
  SetCapture(window);
  HostPointerAt(350, 50);
  platform::headless::QueueMouseButton(0, true);
  EXPECT_EQ(TakeMouse(),
            (TakenList{{window, WM_MOUSEMOVE, 250, -50, 0}, {window, WM_LBUTTONDOWN, 250, -50, MK_LBUTTON}}));
  ReleaseCapture();
  HostPointerAt(350, 350);
  EXPECT_EQ(TakeMouse(), (TakenList{{other, WM_MOUSEMOVE, 50, 50, MK_LBUTTON}}));
}

TEST_F(MouseMessageTest, MovesMergeAndTheirPointIsWorkedOutWhenTaken) {
  HWND window = Create(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 300, 300});
  HostPointerAt(150, 150);
  HostPointerAt(160, 170);
  platform::PumpHostEvents();
  MoveWindow(window, 120, 100, 200, 200, FALSE);  // moved while the message waits
  EXPECT_EQ(TakeMouse(), (TakenList{{window, WM_MOUSEMOVE, 40, 70, 0}}));

  // The program's own cursor moves are heard as well, once per real move.
  ASSERT_TRUE(SetCursorPos(130, 110));
  ASSERT_TRUE(SetCursorPos(130, 110));
  EXPECT_EQ(TakeMouse(), (TakenList{{window, WM_MOUSEMOVE, 10, 10, 0}}));
  // A message the program posts itself keeps its own point.
  PostMessageA(window, WM_MOUSEMOVE, 0, 0x00050004);
  EXPECT_EQ(TakeMouse(), (TakenList{{window, WM_MOUSEMOVE, 4, 5, 0}}));
}

}  // namespace
