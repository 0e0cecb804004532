// Time: the 10 MHz performance counter and the tick count over the backend's clock, stepped
// by the test or real.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/backend/headless/Headless.h"
#include "platform/kernel/Time.h"

namespace {

constexpr std::int64_t kMillisecond = 1'000'000;
constexpr std::int64_t kSecond = 1'000 * kMillisecond;

LONGLONG Counter() {
  LARGE_INTEGER count{};
  EXPECT_EQ(QueryPerformanceCounter(&count), TRUE);
  return count.QuadPart;
}

TEST(TimeTest, TheCounterRunsAtTenMegahertz) {
  LARGE_INTEGER frequency{};
  EXPECT_EQ(QueryPerformanceFrequency(&frequency), TRUE);
  EXPECT_EQ(frequency.QuadPart, 10'000'000);
  EXPECT_EQ(frequency.u.LowPart, 10'000'000u);
  EXPECT_EQ(frequency.u.HighPart, 0);
}

TEST(TimeTest, NullResultsAreRefused) {
  EXPECT_EQ(QueryPerformanceFrequency(nullptr), FALSE);
  EXPECT_EQ(QueryPerformanceCounter(nullptr), FALSE);
}

struct ClockCase {
  std::int64_t nanoseconds;  // the stepped clock's reading
  LONGLONG counter;
  DWORD tickCount;
};

class SteppedClockTest : public ::testing::TestWithParam<ClockCase> {
 protected:
  void TearDown() override { platform::headless::UseRealClock(); }
};

TEST_P(SteppedClockTest, CounterAndTickCountFollowTheClockExactly) {
  const ClockCase& c = GetParam();
  platform::headless::UseSteppedClock(c.nanoseconds);
  EXPECT_EQ(Counter(), c.counter);
  EXPECT_EQ(GetTickCount(), c.tickCount);
}

INSTANTIATE_TEST_SUITE_P(Readings, SteppedClockTest, ::testing::Values(
    ClockCase{0, 0, 0},
    ClockCase{99, 0, 0},                       // less than one count
    ClockCase{100, 1, 0},                      // one count is 100 ns
    ClockCase{999'999, 9'999, 0},              // a tick is a whole millisecond
    ClockCase{kMillisecond, 10'000, 1},
    ClockCase{kSecond + 250 * kMillisecond + 77, 12'500'000, 1'250},
    ClockCase{3'600 * kSecond, 36'000'000'000, 3'600'000},
    // The tick count wraps at 2^32 milliseconds (49.7 days); the counter does not.
    ClockCase{(std::int64_t{1} << 32) * kMillisecond, 42'949'672'960'000, 0},
    ClockCase{((std::int64_t{1} << 32) + 5) * kMillisecond + 1, 42'949'673'010'000, 5},
    ClockCase{((std::int64_t{1} << 32) - 1) * kMillisecond, 42'949'672'950'000, 0xFFFFFFFFu}));

TEST_F(SteppedClockTest, AdvancingTheClockMovesBothByTheStep) {
  platform::headless::UseSteppedClock(5 * kSecond);
  const LONGLONG startCounter = Counter();
  const DWORD startTicks = GetTickCount();
  ASSERT_EQ(startCounter, 50'000'000);
  ASSERT_EQ(startTicks, 5'000u);
  struct {
    std::int64_t elapsed;  // since the start, in nanoseconds
    LONGLONG counts;
    DWORD ticks;
  } const readings[] = {{0, 0, 0},
                        {100, 1, 0},
                        {16'666'667, 166'666, 16},  // one frame at 60 Hz
                        {kSecond + 16'666'667, 10'166'666, 1'016}};
  std::int64_t elapsed = 0;
  for (const auto& r : readings) {
    platform::headless::AdvanceClock(r.elapsed - elapsed);
    elapsed = r.elapsed;
    EXPECT_EQ(Counter() - startCounter, r.counts) << r.elapsed;
    EXPECT_EQ(GetTickCount() - startTicks, r.ticks) << r.elapsed;
  }
  // Nothing moves while the test does not step the clock.
  LONGLONG counter = Counter();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Counter(), counter);
}

TEST(RealClockTest, TheCounterIsMonotonicAndAdvances) {
  platform::headless::UseRealClock();
  LONGLONG previous = Counter();
  for (int i = 0; i < 10'000; ++i) {
    LONGLONG now = Counter();
    ASSERT_GE(now, previous);
    previous = now;
  }
  DWORD ticks = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(Counter() - previous, 200'000);  // at least 20 ms of counts
  EXPECT_GE(GetTickCount() - ticks, 19u);
}

}  // namespace
