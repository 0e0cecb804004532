// The driving model through whole passes of the frame loop on the headless backend: the start
// values, speed and score, steering, braking, the target's limits, the road's scroll and the
// spawn countdown.
#include <gtest/gtest.h>

#include "game/Driving.h"
#include "game/GameState.h"
#include "game/MotionTrail.h"
#include "tests/game/GameHarness.h"

namespace {

using namespace game_test;

TEST(DrivingTest, TheFirstPassStartsFromTheStartValues) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    EXPECT_EQ(Game.speed, 5.0f);
    EXPECT_EQ(Game.barWidth, 160);
    EXPECT_EQ(Game.trailAlpha, 20);
    EXPECT_EQ(Game.trailWidth, 824);
    EXPECT_EQ(Game.trailHeight, 768);
    EXPECT_EQ(Game.spawnCountdown, 0);
    ASSERT_GT(Game.playerWidth, 0);
    EXPECT_EQ(Game.playerHalfWidth, Game.playerWidth / 2);
    EXPECT_EQ(Game.playerHalfHeight, Game.playerHeight / 2);
    EXPECT_EQ(Game.brakeHalfWidth, Game.brakeWidth / 2);
    EXPECT_GT(Game.carHalfWidth, 0);

    Pass();
    EXPECT_EQ(Game.score, 0.01f);
    EXPECT_EQ(Game.speed, 5.005f);
    EXPECT_EQ(Game.brakeStep, 4);
    EXPECT_EQ(Game.roadOffset, 5);
    EXPECT_EQ(Game.trailAlpha, 8);
    EXPECT_EQ(Game.traffic.list->count, 1);
    EXPECT_EQ(Game.spawnCountdown, 12);
    EXPECT_EQ(Game.shownX, 300.0f);
    EXPECT_EQ(Game.shownY, 640.0f);
    EXPECT_EQ(Game.braking, 0);
    EXPECT_EQ(Game.quitRequested, 0);
  });
}

TEST(DrivingTest, SpeedGrowsToTwentyAndStaysThere) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    int frames = 0;
    while (Game.speed < 20.0f && frames < 4000) {
      Pass();
      ++frames;
      if (frames == 1) continue;
      // The rest of the climb needs no pictures: the model alone, without drawing.
      while (Game.speed < 19.9f) {
        AdvanceDrivingModel();
        ++frames;
      }
    }
    EXPECT_NEAR(frames, 3000, 10);
    EXPECT_EQ(Game.speed, 20.0f);
    for (int frame = 0; frame < 5; ++frame) Pass();
    EXPECT_EQ(Game.speed, 20.0f);
    EXPECT_EQ(Game.brakeStep, 8);
    EXPECT_EQ(Game.trailAlpha, 30);
  });
}

TEST(DrivingTest, ScoreGrowsByTheHundredthAndStandsStillWhileBraking) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    for (int frame = 0; frame < 100; ++frame) AdvanceDrivingModel();
    EXPECT_NEAR(Game.score, 1.0f, 1e-4f);

    PressKey(kKeyS);
    Pass();
    const float braked = Game.score;
    for (int frame = 0; frame < 5; ++frame) Pass();
    EXPECT_NEAR(Game.score, braked, 1e-5f);
    EXPECT_EQ(Game.braking, 1);
  });
}

TEST(DrivingTest, UpAndDownTogetherMoveByTheBrakeStepLessFive) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    PressKey(kKeyUp);
    PressKey(kKeyDown);
    for (int frame = 1; frame <= 4; ++frame) {
      Pass();
      EXPECT_EQ(Game.brakeStep, 4);
      EXPECT_EQ(Game.targetY, 640.0f - static_cast<float>(frame));
      EXPECT_NEAR(Game.score, 0.02f * static_cast<float>(frame), 1e-5f);
      EXPECT_EQ(Game.braking, 1);
    }
    // The shown position closes a tenth of the distance per frame.
    EXPECT_NEAR(Game.shownY, 640.0f - 0.1f - 0.19f - 0.271f - 0.3439f, 1e-3f);
  });
}

TEST(DrivingTest, SteeringMovesTheTargetByTheSpeedAndBothKeysCancel) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    PressKey(kKeyA);
    Pass();
    EXPECT_EQ(Game.targetX, 300.0f - 5.005f);
    EXPECT_EQ(Game.shownX, 300.0f - 0.5005f);
    PressKey(kKeyD);
    Pass();
    // Left first, then right, each by this frame's speed.
    EXPECT_FLOAT_EQ(Game.targetX, 300.0f - 5.005f);
  });
}

// A target pushed past a limit by a key stops on the limit; the limits are the player's half
// size in from the road's sides, and 300 and 768 less its half height.
struct LimitCase {
  int key;
  float startX;
  float startY;
  bool vertical;
  int limit;  // which limit the target should end on: 0 left, 1 right, 2 top, 3 bottom
};

TEST(DrivingTest, TheTargetStaysOnTheRoad) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    const float halfWidth = static_cast<float>(Game.playerHalfWidth);
    const float halfHeight = static_cast<float>(Game.playerHalfHeight);
    const float limits[] = {halfWidth, 824.0f - halfWidth, 300.0f - halfHeight, 768.0f - halfHeight};
    const LimitCase cases[] = {
        {kKeyLeft, limits[0] + 2.0f, 500.0f, false, 0},
        {kKeyRight, limits[1] - 2.0f, 500.0f, false, 1},
        {kKeyW, 400.0f, limits[2] + 2.0f, true, 2},
        {kKeyDown, 400.0f, limits[3] - 2.0f, true, 3},
    };
    for (const LimitCase& test : cases) {
      PressKey(test.key);
      Game.targetX = test.startX;
      Game.targetY = test.startY;
      Pass();
      EXPECT_EQ(test.vertical ? Game.targetY : Game.targetX, limits[test.limit]) << "limit " << test.limit;
      // Held on: the target stays on the limit.
      Pass();
      EXPECT_EQ(test.vertical ? Game.targetY : Game.targetX, limits[test.limit]) << "limit " << test.limit;
      ReleaseKey(test.key);
      Pass();
    }
  });
}

TEST(DrivingTest, TheRoadScrollWrapsToZeroOnlyAboveSevenSixtyEight) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    Game.roadOffset = 763;
    Pass();  // 763 + 5.005 rounds to 768, which stays
    EXPECT_EQ(Game.roadOffset, 768);
    Pass();  // 773 is above: back to 0, not to 5
    EXPECT_EQ(Game.roadOffset, 0);
    // 4.495 + 0.005 is exactly 4.5: halves round to the even neighbour.
    Game.roadOffset = 2;
    Game.speed = 4.495f;
    Pass();
    EXPECT_EQ(Game.roadOffset, 6);
    Game.roadOffset = 3;
    Game.speed = 4.495f;
    Pass();
    EXPECT_EQ(Game.roadOffset, 8);
  });
}

TEST(DrivingTest, CarsFollowEveryTwelveFramesAtTheStartAndEveryFiveAtFullSpeed) {
  const auto& folder = PictureFolder();
  RunInChild([&] {
    StartGameIn(folder);
    // The spawn frames, counted from 1, at the start speed.
    std::vector<int> spawns;
    for (int frame = 1; frame <= 40; ++frame) {
      const int before = Game.traffic.list->count;
      AdvanceDrivingModel();
      if (Game.traffic.list->count > before) spawns.push_back(frame);
    }
    EXPECT_EQ(spawns, (std::vector<int>{1, 13, 25, 37}));

    Game.speed = 20.0f;
    Game.spawnCountdown = 1;
    spawns.clear();
    for (int frame = 1; frame <= 12; ++frame) {
      const int before = Game.traffic.list->count;
      AdvanceDrivingModel();
      if (Game.traffic.list->count > before) spawns.push_back(frame);
    }
    EXPECT_EQ(spawns, (std::vector<int>{1, 6, 11}));
  });
}

}  // namespace
