// What the keyboard and mouse tests share: both libraries started afresh on an open full-screen
// display, a stepped clock, and frames whose present pumps the scripted host events.
#pragma once

#include <gtest/gtest.h>

#include "platform/backend/headless/Headless.h"
#include "platform/kernel/Module.h"
#include "platform/user/Listeners.h"
#include "runtime/display/Display.h"
#include "runtime/input/DirectInputShared.h"
#include "runtime/input/Keyboard.h"
#include "runtime/input/Mouse.h"

namespace input_test {

namespace headless = platform::headless;

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;

// Ends both libraries and lets go of every user of the shared interface still counted, so that
// the next start makes the interface and the devices anew.
inline void StopInput() {
  EndMouseInput();
  EndKeyboardInput();
  while (SharedDirectInput.users > 0) CloseDirectInput();
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::UseSteppedClock(0);
    headless::ClearEvents();
    StopInput();
    // A focus loss and gain let go of every key and button an earlier test left held.
    headless::QueueFocus(false);
    headless::QueueFocus(true);
    platform::PumpHostEvents();
    static const bool displayStarted = InitDisplay() != 0;
    ASSERT_TRUE(displayStarted);
    ASSERT_EQ(OpenFullDisplay(kWidth, kHeight, 32, "input"), 1);
    ASSERT_NE(InitKeyboardInput(), 0);
    ASSERT_EQ(InitMouseInput(), 1);
  }

  void TearDown() override {
    CloseDisplay();
    platform::RestoreModules();
    StopInput();
    headless::ClearEvents();
    headless::UseRealClock();
  }

  // One pass of the game's loop up to the reads: show the frame and pump the host's events.
  static void NextFrame() { PresentFrame(); }

  // Takes the display's focus away, or gives it back, and lets the display hear of it.
  static void SwitchFocus(bool gained) {
    headless::QueueFocus(gained);
    NextFrame();
  }
};

}  // namespace input_test
