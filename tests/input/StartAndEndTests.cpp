// Starting and ending the input libraries: the shared DirectInput interface and its users, a
// missing DINPUT.DLL, queries before the first read, and reads after the end.
#include "platform/dinput/KeyCodes.h"
#include "runtime/input/KeyboardState.h"
#include "tests/input/InputFixture.h"

namespace input_test {
namespace {

using StartAndEnd = InputTest;

TEST_F(StartAndEnd, EveryQueryIsZeroBeforeTheFirstRead) {
  headless::QueueKey(DIK_A, true);
  headless::QueueKey(255, true);
  headless::QueueMouseMotion(40, 40);
  headless::QueueMouseButton(0, true);
  NextFrame();
  for (int key : {kAnyKey, int{DIK_A}, 255, 0}) {
    EXPECT_EQ(KeyDown(key), 0) << "key " << key;
    EXPECT_EQ(KeyReleased(key), 0) << "key " << key;
  }
  EXPECT_EQ(MousePosX(), 0);
  EXPECT_EQ(MousePosY(), 0);
  for (int n : {1, 2, 3}) EXPECT_EQ(MouseButtonDown(n), 0) << "button " << n;
}

TEST_F(StartAndEnd, WithoutDirectInputNeitherDeviceStarts) {
  struct Case {
    const char* name;
    void (*withdraw)();
  };
  const Case cases[] = {
      {"module", [] { platform::WithdrawModule("DINPUT.DLL"); }},
      {"entry point", [] { platform::WithdrawEntry("DINPUT.DLL", "DirectInputCreateEx"); }},
  };
  for (const Case& c : cases) {
    StopInput();
    c.withdraw();
    EXPECT_EQ(InitKeyboardInput(), 0) << c.name;
    EXPECT_EQ(InitMouseInput(), 0) << c.name;
    EXPECT_EQ(SharedDirectInput.directInput, nullptr) << c.name;
    EXPECT_EQ(platform::ModuleReferences("DINPUT.DLL"), 0) << c.name;
    EXPECT_EQ(ReadKeyboard(), 0) << c.name;
    EXPECT_EQ(ReadMouse(), 0) << c.name;

    // The next start tries again from the beginning.
    platform::RestoreModules();
    EXPECT_EQ(InitKeyboardInput(), 1) << c.name;
    EXPECT_EQ(InitMouseInput(), 1) << c.name;
    EXPECT_EQ(platform::ModuleReferences("DINPUT.DLL"), 1) << c.name;
    NextFrame();
    EXPECT_EQ(ReadKeyboard(), 1) << c.name;
    EXPECT_EQ(ReadMouse(), 1) << c.name;
  }
}

TEST_F(StartAndEnd, TheInterfaceLastsUntilItsLastUserClosesIt) {
  StopInput();
  // The game's sequence: the display's start and its own each start the keyboard.
  ASSERT_EQ(InitKeyboardInput(), 1);
  ASSERT_NE(InitKeyboardInput(), 0);
  ASSERT_EQ(InitMouseInput(), 1);
  EXPECT_EQ(SharedDirectInput.users, 3);
  EXPECT_EQ(platform::ModuleReferences("DINPUT.DLL"), 1);

  EndMouseInput();
  EndKeyboardInput();
  EndKeyboardInput();  // a second end does nothing
  EXPECT_EQ(SharedDirectInput.users, 1);
  EXPECT_NE(SharedDirectInput.directInput, nullptr);
  EXPECT_EQ(Keyboard.device, nullptr);

  // Nothing to read with, and nothing breaks.
  headless::QueueKey(DIK_A, true);
  NextFrame();
  EXPECT_EQ(ReadKeyboard(), 0);
  EXPECT_EQ(KeyDown(kAnyKey), 0);
  EXPECT_EQ(ReadMouse(), 0);

  CloseDirectInput();
  EXPECT_EQ(SharedDirectInput.directInput, nullptr);
  EXPECT_EQ(platform::ModuleReferences("DINPUT.DLL"), 0);
  CloseDirectInput();  // one close too many leaves the count at 0
  EXPECT_EQ(SharedDirectInput.users, 0);

  // A new start makes a new device that reads at once.
  EXPECT_EQ(InitKeyboardInput(), 1);
  EXPECT_EQ(SharedDirectInput.users, 1);
  NextFrame();
  EXPECT_EQ(ReadKeyboard(), 1);
  EXPECT_EQ(KeyDown(DIK_A), 128);
}

}  // namespace
}  // namespace input_test
