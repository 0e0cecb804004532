// The game's display set-up: the full-screen display it uses, and the windowed variant with
// its refusal of a desktop below 32 bits per pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/Catalogue.h"
#include "game/Entry.h"
#include "game/GameDisplay.h"
#include "game/GameState.h"
#include "platform/backend/headless/Headless.h"
#include "runtime/core/Lifecycle.h"
#include "runtime/display/Display.h"
#include "runtime/input/Mouse.h"
#include "runtime/window/Windows.h"
#include "tests/game/GameHarness.h"

namespace {

using namespace game_test;
namespace headless = platform::headless;

// The start-up up to the display, as the entry runs it.
void StartUpToTheDisplay() {
  Game = {};
  ProgramInstance = GetModuleHandleA(nullptr);
  MainHeap = HeapCreate(0, 4096, 0);
  StartLibraries();
  StartSubsystems();
}

void ReportWindowAtExit() {
  std::fprintf(stderr, "windowed %d window %d boxes %zu\n", Game.windowedMode, Game.gameWindow != 0 ? 1 : 0,
               headless::ShownMessageBoxes().size());
  for (const headless::ShownMessageBox& box : headless::ShownMessageBoxes())
    std::fprintf(stderr, "box %s|%s flags %u\n", box.title.c_str(), box.text.c_str(), box.flags);
}

TEST(GameDisplayDeathTest, AWindowedDisplayRefusesADesktopBelowThirtyTwoBits) {
  EXPECT_EXIT(
      {
        headless::SetDesktopMode({1280, 1024, 16, 60});
        UseSteppedTime(1000);
        std::atexit(ReportWindowAtExit);
        StartUpToTheDisplay();
        SetUpDisplay("test", 50, 1);
        std::fprintf(stderr, "still running\n");
      },
      ::testing::ExitedWithCode(0),
      "^windowed 1 window 0 boxes 1\nbox \\|Качество цветопередачи должно быть не менее 32 бит\\. flags 16\n$");
}

TEST(GameDisplayTest, AWindowedDisplayFillsADesktopSizedWindow) {
  RunInChild([] {
    headless::SetDesktopMode({1280, 1024, 32, 60});
    UseSteppedTime(1000);
    StartUpToTheDisplay();
    SetUpDisplay("test", 50, 1);
    EXPECT_EQ(Game.windowedMode, 1);
    HWND window = WindowHandleOf(Game.gameWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Display.windowed, 1);
    EXPECT_EQ(Display.screenWindow, window);
    EXPECT_EQ(Display.displayWidth, 1024);
    EXPECT_EQ(Display.frameLimit, 50);
    EXPECT_EQ(MousePosX(), 512);
    EXPECT_EQ(MousePosY(), 384);

    // The host shows that one window over its whole screen, borderless and on top, with the
    // display's picture stretched over all of it.
    const auto shown = headless::ShownWindows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, reinterpret_cast<std::uintptr_t>(window));
    EXPECT_EQ(shown[0].title, "test");
    EXPECT_EQ(shown[0].x, 0);
    EXPECT_EQ(shown[0].y, 0);
    EXPECT_EQ(shown[0].width, 1280);
    EXPECT_EQ(shown[0].height, 1024);
    EXPECT_FALSE(shown[0].captioned);
    EXPECT_TRUE(shown[0].topmost);
    ClearDisplay(0x0000FF);  // red, in the runtime's order
    PresentFrame();
    const headless::Frame picture = headless::ShownWindowOf(shown[0].id)->picture;
    EXPECT_EQ(picture.At(0, 0), 0xFF0000u);
    EXPECT_EQ(picture.At(1279, 1023), 0xFF0000u);

    CloseGameDisplay();
    EXPECT_EQ(WindowHandleOf(Game.gameWindow), nullptr);
    EXPECT_EQ(Display.displayWidth, 0);
    EXPECT_TRUE(headless::ShownWindows().empty());
  });
}

TEST(GameDisplayTest, TheGameRunsOnAnExclusiveFullScreen) {
  RunInChild([] {
    UseSteppedTime(1000);
    StartUpToTheDisplay();
    SetUpDisplay("test", 50, 0);
    EXPECT_EQ(Game.windowedMode, 0);
    EXPECT_EQ(Game.gameWindow, 0);
    EXPECT_TRUE(headless::HasExclusiveScreen());
    EXPECT_TRUE(headless::ShownWindows().empty());  // the display's window is the full screen
    EXPECT_EQ(Display.displayWidth, 1024);
    EXPECT_EQ(Display.displayHeight, 768);
    EXPECT_EQ(Display.displayDepth, 32);
    EXPECT_EQ(Display.frameLimit, 50);
    CloseGameDisplay();
    EXPECT_FALSE(headless::HasExclusiveScreen());
  });
}

}  // namespace
