// The traffic: spawning, moving, colliding, removing and drawing the other cars.
#include "game/Traffic.h"

#include <cmath>

#include "game/Catalogue.h"
#include "game/GameState.h"
#include "game/Rounding.h"
#include "runtime/core/Random.h"

namespace {

// Cars whose centre passes this line have left the screen.
constexpr float kGoneLine = 800.0f;
// The pictures may overlap by this much along each axis without a hit.
constexpr std::int32_t kOverlapMargin = 40;
// A hit knocks the car this far sideways (to the left).
constexpr float kKnock = -28.0f;
// Bar pixels a hit costs.
constexpr std::int32_t kHitCost = 16;

TrafficCar* CurrentCar() { return ListCurrentAs<TrafficCar>(&Game.traffic); }

void MoveCars() {
  const float speed = Game.speed;
  ListRewind(&Game.traffic);
  while (ListNext(&Game.traffic)) {
    TrafficCar* car = CurrentCar();
    car->y = car->y + speed;
    car->goalY = car->goalY + speed;
    // A hit car no longer steers; it only slides down with the road.
    if (car->hit == 0) {
      const float steps = static_cast<float>(car->steps);
      float dx = car->goalX - car->x;
      dx = dx / steps;
      car->x = car->x + dx;
      float dy = car->goalY - car->y;
      dy = dy / steps;
      car->y = car->y + dy;
    }
    if (car->y > kGoneLine) car->gone = 1;
  }
}

void CollideCars() {
  const float reachX = static_cast<float>(Game.playerHalfWidth + Game.carHalfWidth - kOverlapMargin);
  const float reachY = static_cast<float>(Game.playerHalfHeight + Game.carHalfHeight - kOverlapMargin);
  ListRewind(&Game.traffic);
  while (ListNext(&Game.traffic)) {
    TrafficCar* car = CurrentCar();
    float distanceX = car->x - Game.shownX;
    distanceX = std::fabs(distanceX);
    float distanceY = car->y - Game.shownY;
    distanceY = std::fabs(distanceY);
    if (distanceX < reachX && distanceY < reachY && car->hit == 0) {
      car->hit = 1;
      car->x = car->x + kKnock;
      Game.barWidth -= kHitCost;
    }
  }
}

void RemoveCars() {
  ListRewind(&Game.traffic);
  while (ListNext(&Game.traffic)) {
    if (CurrentCar()->gone == 1) ListDeleteCurrent(&Game.traffic);
  }
}

}  // namespace

void SpawnCar() { SpawnCarWith(RandomUpTo); }

void SpawnCarWith(RandomDraw draw) {
  // Every walk runs to the end, so the cursor stands on the last car: the new one goes last.
  if (!ListAdd(&Game.traffic)) return;
  TrafficCar* car = CurrentCar();
  car->x = static_cast<float>(draw(824));
  car->y = 0.0f;
  float goalX = car->x + static_cast<float>(draw(800));
  car->goalX = goalX - 400.0f;
  float goalY = car->y + static_cast<float>(draw(800));
  car->goalY = goalY - 400.0f;
  car->steps = draw(270) + 30;
  car->hit = 0;
  car->gone = 0;
}

void UpdateTraffic() {
  if (!Game.traffic.list || Game.traffic.list->count == 0) return;
  MoveCars();
  CollideCars();
  RemoveCars();
}

void DrawCars() {
  ListRewind(&Game.traffic);
  while (ListNext(&Game.traffic)) {
    const TrafficCar* car = CurrentCar();
    // Every car, wrecked or not, is placed by the sizes of the untouched car picture.
    const ObjectNumber picture = car->hit == 1 ? Game.wreckPicture : Game.carPicture;
    float left = car->x - static_cast<float>(Game.carHalfWidth);
    float top = car->y - static_cast<float>(Game.carHalfHeight);
    DrawEntry(picture, RoundToInt(left), RoundToInt(top), 255);
  }
}
