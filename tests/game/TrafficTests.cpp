// The traffic's rules on the list alone: spawning from given draws, moving towards the goal,
// hits against the player's shown position and the bar, removal below the screen.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/GameState.h"
#include "game/Traffic.h"
#include "runtime/core/Lifecycle.h"

namespace {

std::deque<std::int32_t> draws;
std::vector<std::int32_t> maxima;

// Hands out the scripted draws in order and remembers the maximum each was asked for.
std::int32_t ScriptedDraw(std::int32_t maximum) {
  maxima.push_back(maximum);
  if (draws.empty()) return 0;
  const std::int32_t value = draws.front();
  draws.pop_front();
  return value;
}

class TrafficTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game = {};
    MainHeap = HeapCreate(0, 4096, 0);
    ListInit(&Game.traffic, sizeof(TrafficCar), nullptr, 7);
    // The player's car 60 × 100 at its start, the other car 50 × 90.
    Game.playerHalfWidth = 30;
    Game.playerHalfHeight = 50;
    Game.carHalfWidth = 25;
    Game.carHalfHeight = 45;
    Game.shownX = 300.0f;
    Game.shownY = 640.0f;
    Game.speed = 5.005f;
    Game.barWidth = 160;
    draws.clear();
    maxima.clear();
  }
  void TearDown() override {
    HeapDestroy(MainHeap);
    MainHeap = nullptr;
    Game = {};
  }

  // Adds a car with the four draws start x, goal x, goal y, steps.
  static TrafficCar& Spawn(std::int32_t x, std::int32_t goalX, std::int32_t goalY, std::int32_t steps) {
    draws = {x, goalX, goalY, steps};
    SpawnCarWith(ScriptedDraw);
    return *ListCurrentAs<TrafficCar>(&Game.traffic);
  }
  // A car standing still (goal on itself) with its centre at x, y.
  static TrafficCar& Place(float x, float y) {
    TrafficCar& car = Spawn(0, 400, 400, 0);
    car.x = car.goalX = x;
    car.y = car.goalY = y;
    return car;
  }
  static std::vector<TrafficCar> Cars() {
    std::vector<TrafficCar> cars;
    ListRewind(&Game.traffic);
    while (ListNext(&Game.traffic)) cars.push_back(*ListCurrentAs<TrafficCar>(&Game.traffic));
    return cars;
  }
};

TEST_F(TrafficTest, SpawnDrawsStartGoalAndStepsInThatOrder) {
  const TrafficCar car = Spawn(100, 500, 300, 70);
  EXPECT_EQ(maxima, (std::vector<std::int32_t>{824, 800, 800, 270}));
  EXPECT_EQ(car.x, 100.0f);
  EXPECT_EQ(car.y, 0.0f);
  EXPECT_EQ(car.goalX, 200.0f);
  EXPECT_EQ(car.goalY, -100.0f);
  EXPECT_EQ(car.steps, 100);
  EXPECT_EQ(car.hit, 0);
  EXPECT_EQ(car.gone, 0);

  UpdateTraffic();
  const TrafficCar moved = Cars().at(0);
  // 5.005 down with the road, then 1/100 of the way to the goal: 1 right and 1 up.
  EXPECT_EQ(moved.x, 101.0f);
  EXPECT_EQ(moved.goalY, -94.995f);
  EXPECT_EQ(moved.y, 4.005f);
}

TEST_F(TrafficTest, DrawsAtTheEndsOfTheirRanges) {
  // Start at the road's right edge, goal 400 either side, the fewest and the most steps.
  const TrafficCar right = Spawn(824, 800, 800, 270);
  EXPECT_EQ(right.goalX, 1224.0f);
  EXPECT_EQ(right.goalY, 400.0f);
  EXPECT_EQ(right.steps, 300);
  const TrafficCar left = Spawn(0, 0, 0, 0);
  EXPECT_EQ(left.goalX, -400.0f);
  EXPECT_EQ(left.goalY, -400.0f);
  EXPECT_EQ(left.steps, 30);
}

TEST_F(TrafficTest, NewCarsGoLastInSpawnOrder) {
  Spawn(1, 400, 400, 0);
  UpdateTraffic();  // a walk leaves the cursor on the last car
  Spawn(2, 400, 400, 0);
  Spawn(3, 400, 400, 0);
  const std::vector<TrafficCar> cars = Cars();
  ASSERT_EQ(cars.size(), 3u);
  EXPECT_GT(cars[0].y, 0.0f);
  EXPECT_EQ(cars[1].x, 2.0f);
  EXPECT_EQ(cars[2].x, 3.0f);
}

TEST_F(TrafficTest, ACarClosesAThirtiethOfTheDistancePerFrameAndNeverArrives) {
  Game.speed = 0.0f;
  TrafficCar& car = Spawn(400, 700, 400, 0);  // goal 300 to the right, 30 steps
  car.goalY = car.y;
  float previous = car.x;
  for (int frame = 0; frame < 200; ++frame) {
    UpdateTraffic();
    const TrafficCar now = Cars().at(0);
    EXPECT_NEAR(now.x - previous, (700.0f - previous) / 30.0f, 1e-3f);
    EXPECT_LT(now.x, 700.0f);
    previous = now.x;
  }
}

// Overlaps are measured from the shown position, with a margin of 40 along each axis.
struct OverlapCase {
  float dx;
  float dy;
  bool hit;
};

TEST_F(TrafficTest, AHitNeedsMoreThanFortyPixelsOfOverlapAlongBothAxes) {
  // The reach is 30 + 25 - 40 = 15 across and 50 + 45 - 40 = 55 along; both tests are strict.
  const OverlapCase cases[] = {
      {0.0f, 0.0f, true},   {14.5f, 0.0f, true},   {15.0f, 0.0f, false},   {-15.0f, 0.0f, false}, {0.0f, 54.5f, true},
      {0.0f, 55.0f, false}, {0.0f, -55.0f, false}, {-14.0f, -54.0f, true}, {14.0f, 56.0f, false},
  };
  Game.speed = 0.0f;
  for (const OverlapCase& test : cases) {
    ListInit(&Game.traffic, sizeof(TrafficCar), nullptr, 7);
    Game.barWidth = 160;
    Place(300.0f + test.dx, 640.0f + test.dy);
    UpdateTraffic();
    const TrafficCar car = Cars().at(0);
    EXPECT_EQ(car.hit, test.hit ? 1 : 0) << test.dx << ", " << test.dy;
    EXPECT_EQ(Game.barWidth, test.hit ? 144 : 160) << test.dx << ", " << test.dy;
  }
}

TEST_F(TrafficTest, AHitKnocksTheCarLeftOnceAndItThenOnlySlidesWithTheRoad) {
  // Hit while heading up the screen: from then on it moves down by exactly the speed.
  TrafficCar& car = Place(300.0f, 640.0f);
  car.goalY = 100.0f;
  car.goalX = 600.0f;
  car.steps = 30;
  UpdateTraffic();
  TrafficCar hit = Cars().at(0);
  ASSERT_EQ(hit.hit, 1);
  const float hitX = hit.x;
  const float hitY = hit.y;
  EXPECT_EQ(Game.barWidth, 144);
  for (int frame = 1; frame <= 3; ++frame) {
    UpdateTraffic();
    const TrafficCar now = Cars().at(0);
    EXPECT_EQ(now.x, hitX);
    EXPECT_FLOAT_EQ(now.y, hitY + 5.005f * static_cast<float>(frame));
  }
  // Still over the player: counted once.
  EXPECT_EQ(Game.barWidth, 144);
  // The knock is 28 to the left of where the car stood after its move.
  TrafficCar& second = Place(310.0f, 640.0f);
  second.steps = 30;
  Game.speed = 0.0f;
  UpdateTraffic();
  EXPECT_EQ(Cars().at(1).x, 282.0f);
}

TEST_F(TrafficTest, TwoHitsInOneFrameTakeTheBarBelowZero) {
  Game.barWidth = 20;
  Place(300.0f, 640.0f);
  Place(305.0f, 630.0f);
  UpdateTraffic();
  EXPECT_EQ(Game.barWidth, -12);
}

TEST_F(TrafficTest, CarsBelowEightHundredAreRemovedAfterTheCollisionTest) {
  Game.speed = 5.0f;
  Place(100.0f, 795.0f);  // reaches exactly 800: stays
  Place(100.0f, 796.0f);  // passes 800: removed in this frame
  Place(100.0f, 10.0f);
  // Over the line and on the player at once: the hit still counts before the car goes.
  Game.shownY = 800.0f;
  Game.shownX = 500.0f;
  Place(500.0f, 797.0f);
  UpdateTraffic();
  const std::vector<TrafficCar> cars = Cars();
  ASSERT_EQ(cars.size(), 2u);
  EXPECT_EQ(cars[0].y, 800.0f);
  EXPECT_EQ(cars[0].gone, 0);
  EXPECT_EQ(cars[1].y, 15.0f);
  EXPECT_EQ(Game.barWidth, 144);
  EXPECT_EQ(Game.traffic.list->count, 2);
}

TEST_F(TrafficTest, AnEmptyListIsLeftAlone) {
  UpdateTraffic();
  DrawCars();
  EXPECT_EQ(Game.traffic.list->count, 0);
  EXPECT_EQ(Game.barWidth, 160);
}

}  // namespace
