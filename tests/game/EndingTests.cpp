// How the whole program ends: Escape without a box, the score box when the bar ran out, a game
// without its data, and a failed start-up check; always with exit code 0 and the display given
// back. Each runs the real entry in a child process, which reports at its exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/Driving.h"
#include "game/Entry.h"
#include "game/FrameLoop.h"
#include "game/GameState.h"
#include "platform/backend/headless/Headless.h"
#include "platform/kernel/Module.h"
#include "tests/game/GameHarness.h"

namespace {

using namespace game_test;
namespace headless = platform::headless;

int passes = 0;

// What the program left behind, written to stderr for the death test to match.
void ReportAtExit() {
  std::fprintf(stderr, "passes %d screen %d boxes %zu\n", passes, headless::HasExclusiveScreen() ? 1 : 0,
               headless::ShownMessageBoxes().size());
  for (const headless::ShownMessageBox& box : headless::ShownMessageBoxes())
    std::fprintf(stderr, "box %s|%s flags %u buttons %zu\n", box.title.c_str(), box.text.c_str(), box.flags,
                 box.buttons.size());
}

// Escape pressed in pass 2 and let go in pass 4.
void EscapePass() {
  ++passes;
  if (passes == 2) PressKey(kKeyEscape);
  if (passes == 4) ReleaseKey(kKeyEscape);
  RunGamePass();
}

// The bar runs out in pass 3 with a score of 12.97 (12.98 after the pass).
void BarRunsOutPass() {
  ++passes;
  if (passes == 3) {
    Game.score = 12.97f;
    Game.barWidth = 0;
  }
  RunGamePass();
}

// Runs the whole program from `folder` with `runner` for the passes.
[[noreturn]] void RunProgram(const std::filesystem::path& folder, void (*runner)()) {
  std::filesystem::current_path(folder);
  UseSteppedTime(100000);
  gamePassRunner = runner;
  std::atexit(ReportAtExit);
  GameEntry();
}

TEST(EndingDeathTest, EscapeEndsTheGameWithoutABox) {
  const auto& folder = PictureFolder();
  EXPECT_EXIT(RunProgram(folder, EscapePass), ::testing::ExitedWithCode(0), "passes 4 screen 0 boxes 0\n");
}

TEST(EndingDeathTest, ARunOutBarShowsTheTruncatedScoreAlone) {
  const auto& folder = PictureFolder();
  EXPECT_EXIT(RunProgram(folder, BarRunsOutPass), ::testing::ExitedWithCode(0),
              "passes 3 screen 0 boxes 1\nbox Результат\\|12 flags 0 buttons 1\n");
}

TEST(EndingDeathTest, AGameWithoutItsDataRunsAndEndsAsUsual) {
  const std::filesystem::path empty = FreshFolder("no-data");
  EXPECT_EXIT(RunProgram(empty, EscapePass), ::testing::ExitedWithCode(0), "passes 4 screen 0 boxes 0\n");
}

TEST(EndingDeathTest, WithoutTheKeyboardTheProgramEndsSilently) {
  const auto& folder = PictureFolder();
  EXPECT_EXIT(
      {
        platform::WithdrawModule("DINPUT.DLL");
        RunProgram(folder, EscapePass);
      },
      ::testing::ExitedWithCode(0), "passes 0 screen 0 boxes 0\n");
}

}  // namespace
