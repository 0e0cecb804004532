// The driving model, one frame at a time, in single precision: each step is its own statement
// and is stored back into its 32-bit field before the next one reads it.
#include "game/Driving.h"

#include "game/GameState.h"
#include "game/MotionTrail.h"
#include "game/Rounding.h"
#include "game/Traffic.h"
#include "runtime/input/Keyboard.h"

namespace {

constexpr float kScorePerFrame = 0.01f;
constexpr float kSpeedGain = 0.005f;
constexpr float kTopSpeed = 20.0f;
constexpr float kTrailAlphaPerSpeed = 1.5f;
constexpr float kSteerDivisor = 1.0f;
constexpr float kAccelerateStep = -5.0f;
constexpr float kAccelerateScore = 0.02f;
constexpr float kBrakeLoss = -1.0f;
constexpr std::int32_t kMaxBrakeStep = 8;
constexpr float kBrakeScore = -0.01f;
constexpr std::int32_t kRoadRight = 824;
constexpr std::int32_t kHighestTarget = 300;
constexpr std::int32_t kLowestTarget = 768;
constexpr float kFollowDivisor = 10.0f;
constexpr std::int32_t kRoadHeight = 768;
constexpr float kSpawnBase = 15.0f;
constexpr float kSpawnSpeedDivisor = 2.0f;

bool EitherKeyDown(int first, int second) { return KeyDown(first) != 0 || KeyDown(second) != 0; }

void Steer() {
  if (EitherKeyDown(kKeyLeft, kKeyA)) {
    float step = Game.speed / kSteerDivisor;
    Game.targetX = Game.targetX - step;
  }
  // Both steering keys together apply both, left first.
  if (EitherKeyDown(kKeyRight, kKeyD)) {
    float step = Game.speed / kSteerDivisor;
    Game.targetX = Game.targetX + step;
  }
  if (EitherKeyDown(kKeyUp, kKeyW)) {
    Game.targetY = Game.targetY + kAccelerateStep;
    Game.score = Game.score + kAccelerateScore;
  }
  // Computed every frame, braking or not.
  float brake = Game.speed + kBrakeLoss;
  Game.brakeStep = RoundToInt(brake);
  if (Game.brakeStep > kMaxBrakeStep) Game.brakeStep = kMaxBrakeStep;
  if (EitherKeyDown(kKeyDown, kKeyS)) {
    Game.targetY = Game.targetY + static_cast<float>(Game.brakeStep);
    Game.score = Game.score + kBrakeScore;
    Game.braking = 1;
  }
}

// Keeps the car's centre at least half a car from the road's sides, and its top and bottom
// within the lower part of the screen. The comparisons are strict: a limit value stays.
void KeepTargetOnRoad() {
  const float left = static_cast<float>(Game.playerHalfWidth);
  const float right = static_cast<float>(kRoadRight - Game.playerHalfWidth);
  const float top = static_cast<float>(kHighestTarget - Game.playerHalfHeight);
  const float bottom = static_cast<float>(kLowestTarget - Game.playerHalfHeight);
  if (Game.targetX < left) Game.targetX = left;
  if (Game.targetX > right) Game.targetX = right;
  if (Game.targetY < top) Game.targetY = top;
  if (Game.targetY > bottom) Game.targetY = bottom;
}

void FollowTarget() {
  float dx = Game.targetX - Game.shownX;
  dx = dx / kFollowDivisor;
  Game.shownX = Game.shownX + dx;
  float dy = Game.targetY - Game.shownY;
  dy = dy / kFollowDivisor;
  Game.shownY = Game.shownY + dy;
}

void ScrollRoad() {
  float offset = static_cast<float>(Game.roadOffset) + Game.speed;
  Game.roadOffset = RoundToInt(offset);
  // Set back to 0, not reduced by the road's height.
  if (Game.roadOffset > kRoadHeight) Game.roadOffset = 0;
}

void CountDownToSpawn() {
  Game.spawnCountdown -= 1;
  if (Game.spawnCountdown > 0) return;
  SpawnCar();
  float interval = Game.speed / kSpawnSpeedDivisor;
  interval = kSpawnBase - interval;
  Game.spawnCountdown = RoundToInt(interval);
}

}  // namespace

void AdvanceDrivingModel() {
  Game.score = Game.score + kScorePerFrame;
  Game.speed = Game.speed + kSpeedGain;
  if (Game.speed > kTopSpeed) Game.speed = kTopSpeed;
  Game.braking = 0;
  float trailAlpha = Game.speed * kTrailAlphaPerSpeed;
  SetTrailStrength(0, RoundToInt(trailAlpha));
  Steer();
  KeepTargetOnRoad();
  FollowTarget();
  ScrollRoad();
  CountDownToSpawn();
}
