// The mouse on a full-screen display: the position moved and clamped, buttons decided by their
// last event, buffer overflow, and the freeze while the display is away.
#include <climits>
#include <vector>

#include "tests/input/InputFixture.h"

namespace input_test {
namespace {

// Host buttons: 0 left, 1 right, 2 middle, 3 fourth.
constexpr int kLeft = 0, kRight = 1, kMiddle = 2, kFourth = 3;

class MouseInput : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // The first read binds, buffers and acquires the device; motion before it is not kept.
    NextFrame();
    ASSERT_EQ(ReadMouse(), 1);
  }

  static void ReadFrame() {
    NextFrame();
    ASSERT_EQ(ReadMouse(), 1);
  }

  static void ExpectPosition(int x, int y) {
    EXPECT_EQ(MousePosX(), x);
    EXPECT_EQ(MousePosY(), y);
  }

  static void ExpectButtons(int left, int right, int middle) {
    EXPECT_EQ(MouseButtonDown(1), left);
    EXPECT_EQ(MouseButtonDown(2), right);
    EXPECT_EQ(MouseButtonDown(3), middle);
  }
};

TEST_F(MouseInput, MotionIsClampedToTheDisplay) {
  struct Case {
    int placeX, placeY;
    int dx, dy;
    int x, y;
  };
  // clang-format off
  const Case cases[] = {
      {512, 384, 0, 0, 512, 384},            // a read without motion keeps the place
      {100, 200, 5, -7, 105, 193},
      {10, 10, -20, -30, 0, 0},              // below 0
      {1000, 700, 24, 68, 1023, 767},        // exactly to the width and height
      {1000, 700, 500, 500, 1023, 767},      // past them
      {1023, 767, -1, -1, 1022, 766},
      {5000, -5000, 0, 0, 1023, 0},          // placed outside, clamped by the next read
      {INT_MAX, INT_MIN, 10, -10, 1023, 0},  // far outside: no wrap to the other edge
  };
  // clang-format on
  for (const Case& c : cases) {
    PlaceMouse(c.placeX, c.placeY);
    if (c.dx || c.dy) headless::QueueMouseMotion(c.dx, c.dy);
    ReadFrame();
    EXPECT_EQ(MousePosX(), c.x) << "placed at " << c.placeX << "," << c.placeY;
    EXPECT_EQ(MousePosY(), c.y) << "placed at " << c.placeX << "," << c.placeY;
  }
}

TEST_F(MouseInput, MotionWithinOneReadIsSummed) {
  PlaceMouse(300, 300);
  headless::QueueMouseMotion(10, 0);
  headless::QueueMouseMotion(-400, 5);  // below 0 on the way, but not at the end
  headless::QueueMouseMotion(200, 5);
  ReadFrame();
  ExpectPosition(110, 310);
}

TEST_F(MouseInput, APlaceOutsideTheDisplayIsKeptUntilTheNextRead) {
  PlaceMouse(-40, 9000);
  headless::QueueMouseMotion(3, 3);
  NextFrame();
  ExpectPosition(-40, 9000);
  ASSERT_EQ(ReadMouse(), 1);
  ExpectPosition(0, 767);
}

TEST_F(MouseInput, TheLastEventOfAButtonDecides) {
  struct Case {
    const char* name;
    std::vector<bool> presses;  // the left button's events within one read
    int down;
  };
  const Case cases[] = {
      {"press", {true}, 1},
      {"release", {false}, 0},
      {"press and release", {true, false}, 0},
      {"press, release, press", {true, false, true}, 1},
  };
  for (const Case& c : cases) {
    for (bool press : c.presses) headless::QueueMouseButton(kLeft, press);
    ReadFrame();
    EXPECT_EQ(MouseButtonDown(1), c.down) << c.name;
  }
}

TEST_F(MouseInput, ButtonsMapToTheirNumbersAndTheFourthIsIgnored) {
  struct Case {
    int hostButton;
    int left, right, middle;
  };
  const Case cases[] = {{kLeft, 1, 0, 0}, {kRight, 0, 1, 0}, {kMiddle, 0, 0, 1}, {kFourth, 0, 0, 0}};
  for (const Case& c : cases) {
    headless::QueueMouseButton(c.hostButton, true);
    ReadFrame();
    ExpectButtons(c.left, c.right, c.middle);
    headless::QueueMouseButton(c.hostButton, false);
    ReadFrame();
    ExpectButtons(0, 0, 0);
  }
  for (int n : {0, 4, -1, INT_MAX}) EXPECT_EQ(MouseButtonDown(n), 0) << "button " << n;
}

TEST_F(MouseInput, BufferOverflowReleasesLeftAndRightAndFreezesThePosition) {
  PlaceMouse(100, 100);
  headless::QueueMouseButton(kLeft, true);
  headless::QueueMouseButton(kRight, true);
  headless::QueueMouseButton(kMiddle, true);
  ReadFrame();
  ExpectButtons(1, 1, 1);

  // Thirteen motions on both axes: 26 events for a buffer of 24.
  for (int i = 0; i < 13; ++i) headless::QueueMouseMotion(1, 1);
  NextFrame();
  EXPECT_EQ(ReadMouse(), 0);
  ExpectPosition(100, 100);
  ExpectButtons(0, 0, 1);

  // Reading goes on as usual afterwards.
  headless::QueueMouseMotion(4, 2);
  ReadFrame();
  ExpectPosition(104, 102);
}

TEST_F(MouseInput, AnInactiveDisplayFreezesTheMouseAndTheSecondReadAfterItsReturnMovesIt) {
  PlaceMouse(200, 150);
  headless::QueueMouseButton(kLeft, true);
  ReadFrame();

  SwitchFocus(false);
  ASSERT_EQ(IsDisplayActive(), 0);
  headless::QueueMouseMotion(30, 30);
  NextFrame();
  EXPECT_EQ(ReadMouse(), 0);
  EXPECT_EQ(ReadMouse(), 0);
  ExpectPosition(200, 150);
  ExpectButtons(1, 0, 0);

  SwitchFocus(true);
  ASSERT_EQ(IsDisplayActive(), 1);
  headless::QueueMouseMotion(5, 5);
  NextFrame();
  EXPECT_EQ(ReadMouse(), 0);  // finds the device not acquired and acquires it
  ExpectPosition(200, 150);
  headless::QueueMouseMotion(7, -3);
  NextFrame();
  EXPECT_EQ(ReadMouse(), 1);
  ExpectPosition(207, 147);
}

}  // namespace
}  // namespace input_test
