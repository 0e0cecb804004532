// A short focus storm: the game loses and regains the focus 30 times at random moments (with
// and without Alt-Tab let go a frame before) and shows exactly the frames and sprites of a run
// that kept the focus. focus-storm runs the same check with 10^4 losses.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/GameHarness.h"
#include "tools/soak/FocusStorm.h"

namespace {

TEST(FocusStormTest, ThirtyLossesChangeNoFrameAndNoSprite) {
  const auto& folder = game_test::PictureFolder();
  game_test::RunInChild([&] {
    std::filesystem::current_path(folder);
    const StormReport report = RunFocusStorm({30, 7});
    EXPECT_EQ(report.fault, "");
    EXPECT_EQ(report.losses, 30);
    EXPECT_EQ(report.spriteChecks, 30);
    EXPECT_EQ(report.framesCompared, report.activePasses - 30);
  });
}

}  // namespace
