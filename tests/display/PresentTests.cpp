// Presenting a full-screen frame (message pump and flip), the frame limit, and the pacing
// wait with its signed 32-bit counter arithmetic, run on the stepped clock.
#include <climits>
#include <vector>

#include "platform/user/Keys.h"
#include "runtime/display/Sprites.h"
#include "tests/display/DisplayFixture.h"

namespace {

using namespace display_test;

constexpr std::int64_t kNanosecondsPerTick = 100;  // the counter runs at 10 MHz
// One interval more than the 50 asked: 10 000 000 / 51 = 196 078 ticks between frames.
constexpr std::int32_t kTicksAt50 = 10'000'000 / 51;

TEST_F(DisplayTest, PresentPumpsTheMessagesAndFlipsTheFrame) {
  ASSERT_EQ(OpenFullDisplay(320, 240, 32, "present"), 1);
  // It is static so the captureless lambda can reach it, and it is reset because a static keeps
  // its count from any earlier run.
  static int saves = 0;
  saves = 0;
  Display.saveSprites = [] { ++saves; };
  // A Tab key-up for the base window and a windowless message. After the present, the hook has run
  // once and the queue is empty.
  PostMessageA(Display.baseWindow, WM_KEYUP, VK_TAB, 0);
  PostMessageA(nullptr, WM_USER, 0, 0);
  // Red sits in the low byte here, so the presented frame reads 0x00FF0000.
  ClearDisplay(0x0000FF);
  // Drawing is turned to a sprite so that the check after the present shows it back on the back
  // buffer.
  DrawInto(CreateBlankSprite(AnyNumber, 8, 8, 0));

  PresentFrame();
  EXPECT_EQ(saves, 1);  // the key message reached the base window
  MSG left{};
  EXPECT_FALSE(PeekMessageA(&left, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_EQ(platform::headless::PresentedFrameCount(), 1);
  const platform::headless::Frame& frame = platform::headless::LastFrame();
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.height, 240);
  EXPECT_EQ(frame.At(0, 0), 0x00FF0000u);
  EXPECT_EQ(frame.At(319, 239), 0x00FF0000u);
  // The next frame is drawn into the back buffer again.
  EXPECT_EQ(Display.targetSurface, Display.backBuffer);
  EXPECT_EQ(Display.targetWidth, 320);
}

TEST_F(DisplayTest, FrameLimitGivesOneIntervalMoreThanAsked) {
  struct Case {
    std::int32_t fps;
    std::int32_t ticks;
  };
  // The ticks are 10 000 000 / (fps + 1): 60 gives 163 934, 1 gives 5 000 000, 0 gives the whole
  // second and -2 gives -10 000 000.
  const Case cases[] = {{50, kTicksAt50}, {60, 163'934},     {0, 10'000'000},
                        {1, 5'000'000},   {-2, -10'000'000}, {INT32_MAX, 0}};
  for (const Case& c : cases) {
    // Both are set to non-zero so that each case shows SetFrameLimit clearing them.
    Display.lastTick = 123;
    Display.frameLimitDefaulted = 1;
    ASSERT_EQ(SetFrameLimit(c.fps), 1) << c.fps;
    EXPECT_EQ(Display.frameLimit, c.fps);
    EXPECT_EQ(Display.ticksPerFrame, c.ticks) << c.fps;
    EXPECT_EQ(Display.lastTick, 0);
    EXPECT_EQ(Display.frameLimitDefaulted, 0);
  }
  // -1 would divide by zero: refused like a missing counter, nothing changes.
  EXPECT_EQ(SetFrameLimit(-1), 0);
  // Still the limit of the last case.
  EXPECT_EQ(Display.frameLimit, INT32_MAX);
}

TEST_F(DisplayTest, FullScreenPresentsArePacedToTheLimit) {
  constexpr std::int64_t kStepTicks = 100;
  // The counter starts at 10 000 000 ticks, and each turn of a wait moves it 100 ticks.
  StepClockInWaits(1'000'000'000, kStepTicks * kNanosecondsPerTick);
  ASSERT_EQ(OpenFullDisplay(320, 240, 32, "paced"), 1);
  ASSERT_EQ(SetFrameLimit(50), 1);
  std::vector<std::int32_t> ends;
  for (int i = 0; i < 4; ++i) {
    PresentFrame();
    ends.push_back(Display.lastTick);
    // Each present leaves lastTick at the counter's low 32 bits, read as a signed number.
    EXPECT_EQ(Display.lastTick, static_cast<std::int32_t>(static_cast<std::uint32_t>(Counter())));
  }
  for (std::size_t i = 1; i < ends.size(); ++i) {
    const std::int32_t interval = WrapSub(ends[i], ends[i - 1]);
    // The wait ends at the first 100-tick step past the interval, so each gap lies in (196 078,
    // 196 178].
    EXPECT_GT(interval, kTicksAt50);
    EXPECT_LE(interval, kTicksAt50 + kStepTicks);
  }
  EXPECT_EQ(platform::headless::PresentedFrameCount(), 4);
}

TEST_F(DisplayTest, WithoutAKnownRefreshRateTheFlipAlonePaces) {
  // A desktop mode with no refresh rate, so the display reports frequency 0.
  platform::headless::SetDesktopMode({1024, 768, 32, 0});
  static int turns = 0;
  turns = 0;
  platform::headless::UseSteppedClock(1'000'000'000);
  // Each turn of a busy wait is counted and moves the clock 10 000 ns, so zero turns means no
  // pacing wait ran.
  busyWaitTurn = [] {
    ++turns;
    platform::headless::AdvanceClock(10'000);
  };
  ASSERT_EQ(OpenFullDisplay(320, 240, 32, "unpaced"), 1);
  EXPECT_EQ(Display.monitorFrequency, 0u);
  ASSERT_EQ(SetFrameLimit(50), 1);
  PresentFrame();
  PresentFrame();
  EXPECT_EQ(turns, 0);
  EXPECT_EQ(platform::headless::PresentedFrameCount(), 2);
}

// Each case starts the wait at `counter` with the last pacing point at `lastTick`; the clock
// moves 100 ticks per turn of the wait.
TEST_F(DisplayTest, PacingCountsFromTheLastPointAndRestartsWhereTheLowBitsChangeSign) {
  ASSERT_EQ(SetFrameLimit(50), 1);
  constexpr std::int64_t kTwo31 = std::int64_t{1} << 31, kTwo32 = std::int64_t{1} << 32;
  // 196 100 is the first multiple of the 100-tick step above 196 078.
  constexpr std::int64_t kFullWait = 196'100;  // the first reading beyond 196 078
  struct Case {
    const char* name;
    std::int64_t counter;
    std::int32_t lastTick;
    std::int64_t elapsed;
  };
  // A lastTick of 0 still times a full interval from the start. Across 2^31 the count restarts at
  // the sign change: 1000 ticks to reach it, then a full interval.
  const Case cases[] = {
      {"a full interval", 5'000'000, 5'000'000, kFullWait},
      {"the first wait after setting the limit", 5'000'000, 0, kFullWait},
      {"an interval already over", 5'000'000, 5'000'000 - 300'000, 0},
      {"low bits negative throughout", kTwo32 - 5'000'000, -5'000'000, kFullWait},
      {"crossing 2^31", kTwo31 - 1000, INT32_MAX - 999, 1000 + kFullWait},
      {"crossing 2^32 through 0", kTwo32 - 1000, -1000, 1100 + kFullWait},
      {"a point far behind, read at 0", kTwo32, INT32_MIN, 100 + kFullWait},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepClockInWaits(c.counter * kNanosecondsPerTick, 100 * kNanosecondsPerTick);
    Display.lastTick = c.lastTick;
    PaceFrame();
    // The ticks the wait took, counted from where the case put the clock.
    EXPECT_EQ(Counter() - c.counter, c.elapsed);
    // As after a present, the pacing point moves to the reading that ended the wait.
    EXPECT_EQ(Display.lastTick, static_cast<std::int32_t>(static_cast<std::uint32_t>(Counter())));
  }
}

}  // namespace
