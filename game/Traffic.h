// The traffic: the other cars, born at the top of the road, drifting towards random goals
// while the road carries them down, knocked aside when they hit the player, and removed
// below the screen.
#pragma once

#include <cstdint>

// One element of the traffic list; 28 bytes, in this order.
struct TrafficCar {
  float x;  // centre, display pixels
  float y;
  float goalX;  // the point the car drifts towards; moves down with the road
  float goalY;
  std::int32_t steps;  // 30 to 300: the car closes 1/steps of its distance per frame
  std::int32_t hit;    // 1 once the car has touched the player's car
  std::int32_t gone;   // 1 once the centre has passed y 800
};
static_assert(sizeof(TrafficCar) == 28);

// A source of random integers from 0 to maximum inclusive (RandomUpTo in the game).
using RandomDraw = std::int32_t (*)(std::int32_t maximum);

// Adds one car at a random point of the road's top edge.
void SpawnCar();
// The same with the four draws (start x, goal x, goal y, steps, in this order) from `draw`.
void SpawnCarWith(RandomDraw draw);
// Moves every car, tests every car against the player's shown position, removes those gone.
void UpdateTraffic();
// Draws every car, the later over the earlier; inside the quad batch.
void DrawCars();
