// Tests of the random number generator: known sequences, the mapping to a range, and the
// automatic seed from the tick count.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/kernel/Time.h"
#include "runtime/core/Random.h"

namespace {

// Every test starts from the unseeded state of a new process.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { TheRandom = {}; }
  void TearDown() override { platform::headless::UseRealClock(); }

  static std::vector<std::int32_t> Draw(int n, std::int32_t maximum) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < n; ++i) values.push_back(RandomUpTo(maximum));
    return values;
  }
};

using Values = std::vector<std::int32_t>;
// Wide enough for the 96-bit products a draw is taken from.
__extension__ using Wide = unsigned __int128;

TEST_F(RandomTest, SeedsGiveTheirKnownSequences) {
  RandomSeed(0);
  EXPECT_EQ(TheRandom.p1, 3);
  EXPECT_EQ(TheRandom.p2, 13);
  EXPECT_EQ(Draw(8, 99), (Values{54, 78, 66, 37, 23, 62, 63, 42}));
  RandomSeed(1);
  EXPECT_EQ(Draw(8, 99), (Values{72, 18, 60, 91, 0, 12, 50, 29}));
}

TEST_F(RandomTest, DrawIsTheTopOfTheStepTimesTheRange) {
  // floor(v × range / 2^64) for one step v, at the ends of the possible ranges.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  RandomSeed(12345);
  for (std::int32_t maximum : {0, 1, 99, 65535, kMax - 1, kMax}) {
    for (int i = 0; i < 50; ++i) {
      const RandomState before = TheRandom;
      const Wide v = RandomStep();
      TheRandom = before;
      const auto expected = static_cast<std::int32_t>((v * (static_cast<Wide>(maximum) + 1)) >> 64);
      const std::int32_t value = RandomUpTo(maximum);
      EXPECT_EQ(value, expected) << "maximum " << maximum;
      EXPECT_GE(value, 0);
      EXPECT_LE(value, maximum);
    }
  }
}

TEST_F(RandomTest, ZeroAndNegativeMaximaStillTakeAStep) {
  RandomSeed(0);
  EXPECT_EQ(RandomUpTo(0), 0);
  EXPECT_EQ(RandomUpTo(-5), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(RandomUpTo(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::min());
  // Three steps taken: the fourth value of the seed-0 sequence comes next.
  EXPECT_EQ(RandomUpTo(99), 37);
}

TEST_F(RandomTest, FirstDrawSeedsFromTheTickCount) {
  platform::headless::UseSteppedClock(5'000'000'000);  // tick count 5000
  const Values first = Draw(8, 1000);
  EXPECT_TRUE(TheRandom.seeded);
  RandomSeed(5000);
  EXPECT_EQ(Draw(8, 1000), first);

  TheRandom = {};
  platform::headless::AdvanceClock(1'000'000);  // one tick later
  EXPECT_NE(Draw(8, 1000), first);
}

TEST_F(RandomTest, GivenSeedIsNotReplacedByTheAutomaticOne) {
  platform::headless::UseSteppedClock(7'000'000'000);
  RandomSeed(0);
  EXPECT_EQ(Draw(2, 99), (Values{54, 78}));
}

}  // namespace
