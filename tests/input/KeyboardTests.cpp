// The keyboard: queries before the first read, the snapshot's answers, the release latches over
// frames, focus loss and recovery, and a repeated start.
#include <climits>
#include <vector>

#include "platform/dinput/KeyCodes.h"
#include "runtime/input/KeyboardState.h"
#include "tests/input/InputFixture.h"

namespace input_test {
namespace {

class KeyboardInput : public InputTest {
 protected:
  static void Hold(const std::vector<int>& keys, bool down = true) {
    for (int key : keys) headless::QueueKey(key, down);
  }
  static void LetGo(const std::vector<int>& keys) { Hold(keys, false); }
  // A frame with a successful read.
  static void ReadFrame() {
    NextFrame();
    ASSERT_EQ(ReadKeyboard(), 1);
  }
};

constexpr int kOutOfRange[] = {-2, 256, 1000, INT_MIN, INT_MAX};

TEST_F(KeyboardInput, KeyDownAnswersFromTheSnapshot) {
  struct Case {
    const char* name;
    std::vector<int> held;
    int key;
    int expected;
  };
  // clang-format off
  const Case cases[] = {
      {"a held key reads 128",           {DIK_A}, DIK_A,   128},
      {"any key reads 1",                {DIK_A}, kAnyKey, 1},
      {"another key reads 0",            {DIK_A}, DIK_S,   0},
      {"code 0 counts for any key",      {0},     kAnyKey, 1},
      {"code 254 counts for any key",    {254},   kAnyKey, 1},
      {"code 255 alone is not any key",  {255},   kAnyKey, 0},
      {"code 255 itself reads 128",      {255},   255,     128},
      {"nothing held",                   {},      kAnyKey, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    Hold(c.held);
    ReadFrame();
    EXPECT_EQ(KeyDown(c.key), c.expected) << c.name;
    LetGo(c.held);
    ReadFrame();
  }
}

TEST_F(KeyboardInput, CodesOutsideTheRangeAreRefused) {
  // Keys down and a release owed, so that a stray read of the snapshot or latches would show.
  Hold({0, DIK_A, 254, 255});
  ReadFrame();
  ASSERT_EQ(KeyReleased(kAnyKey), 0);
  ASSERT_EQ(KeyReleased(255), 0);
  LetGo({0, DIK_A, 254, 255});
  ReadFrame();
  for (int key : kOutOfRange) {
    EXPECT_EQ(KeyDown(key), 0) << "key " << key;
    EXPECT_EQ(KeyReleased(key), 0) << "key " << key;
  }
}

TEST_F(KeyboardInput, AReleaseIsReportedOnceInTheFrameAfterTheKeyGoesUp) {
  struct Frame {
    bool held;
    int released;
  };
  const Frame frames[] = {{true, 0}, {true, 0}, {true, 0}, {false, 1}, {false, 0}, {false, 0}};
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    Hold({DIK_ESCAPE}, frames[i].held);
    ReadFrame();
    EXPECT_EQ(KeyReleased(DIK_ESCAPE), frames[i].released) << "frame " << i;
  }
}

TEST_F(KeyboardInput, AReleaseUnseenByKeyReleasedIsNotReported) {
  // Down in one snapshot, but KeyReleased asked only once it was up again.
  Hold({DIK_W});
  ReadFrame();
  EXPECT_EQ(KeyDown(DIK_W), 128);
  LetGo({DIK_W});
  ReadFrame();
  EXPECT_EQ(KeyReleased(DIK_W), 0);

  // Down and up between two reads: never in a snapshot at all.
  Hold({DIK_S});
  LetGo({DIK_S});
  ReadFrame();
  EXPECT_EQ(KeyReleased(DIK_S), 0);
  EXPECT_EQ(KeyReleased(kAnyKey), 0);
}

TEST_F(KeyboardInput, AnyKeyConsumesEveryPendingRelease) {
  Hold({DIK_A, DIK_D});
  ReadFrame();
  EXPECT_EQ(KeyReleased(kAnyKey), 0);  // sees both keys down, not just the first
  LetGo({DIK_A, DIK_D});
  ReadFrame();
  EXPECT_EQ(KeyReleased(kAnyKey), 1);
  EXPECT_EQ(KeyReleased(DIK_A), 0);
  EXPECT_EQ(KeyReleased(DIK_D), 0);
  EXPECT_EQ(KeyReleased(kAnyKey), 0);
}

TEST_F(KeyboardInput, ASingleKeyReleaseIsNotReportedAgainByAnyKey) {
  Hold({DIK_LEFT});
  ReadFrame();
  EXPECT_EQ(KeyReleased(DIK_LEFT), 0);
  LetGo({DIK_LEFT});
  ReadFrame();
  EXPECT_EQ(KeyReleased(DIK_LEFT), 1);
  EXPECT_EQ(KeyReleased(kAnyKey), 0);
}

TEST_F(KeyboardInput, AReadFailsWhileTheFocusIsAwayAndRecoversAtTheNextRead) {
  Hold({DIK_UP});
  ReadFrame();
  ASSERT_EQ(KeyDown(DIK_UP), 128);
  ASSERT_EQ(KeyReleased(DIK_UP), 0);

  SwitchFocus(false);
  EXPECT_EQ(ReadKeyboard(), 0);
  EXPECT_EQ(KeyDown(DIK_UP), 0);
  EXPECT_EQ(KeyDown(kAnyKey), 0);
  EXPECT_EQ(KeyReleased(kAnyKey), 0);
  // Still away: binding and acquiring again does not succeed yet.
  NextFrame();
  EXPECT_EQ(ReadKeyboard(), 0);
  EXPECT_EQ(KeyDown(kAnyKey), 0);

  SwitchFocus(true);
  Hold({DIK_UP});
  NextFrame();
  EXPECT_EQ(ReadKeyboard(), 1);
  EXPECT_EQ(KeyDown(DIK_UP), 128);
  EXPECT_EQ(KeyDown(kAnyKey), 1);
}

TEST_F(KeyboardInput, ASecondStartMakesNoSecondDevice) {
  IDirectInputDevice7A* device = Keyboard.device;
  std::int32_t users = SharedDirectInput.users;
  EXPECT_EQ(InitKeyboardInput(), reinterpret_cast<std::intptr_t>(SharedDirectInput.directInput));
  EXPECT_EQ(Keyboard.device, device);
  EXPECT_EQ(SharedDirectInput.users, users + 1);

  Hold({DIK_RIGHT});
  ReadFrame();
  EXPECT_EQ(KeyDown(DIK_RIGHT), 128);
}

}  // namespace
}  // namespace input_test
