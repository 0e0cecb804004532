// The game's single process-wide record of plain variables, cleared to zero at entry.
// Floats are single precision: every rule of the game is computed in float and stored here.
#pragma once

#include <cstdint>

#include "runtime/core/Lists.h"
#include "runtime/core/ObjectNumber.h"

// Every variable of the game; zero until the start-up sets it.
struct GameState {
  // The run of the program.
  std::int32_t quitRequested;  // 1 ends the frame loop
  std::int32_t windowedMode;   // 1 when the display was opened inside gameWindow
  ObjectNumber gameWindow;     // the window of the windowed display mode

  // The two lists: the picture catalogue (CatalogueEntry) and the other cars (TrafficCar).
  ListVariable catalogue;
  ListVariable traffic;

  // Catalogue keys of the eight pictures; 0 for a picture that did not load.
  ObjectNumber playerPicture;
  ObjectNumber brakePicture;
  ObjectNumber roadPicture;
  ObjectNumber panelPicture;
  ObjectNumber carPicture;
  ObjectNumber wreckPicture;
  ObjectNumber barPicture;
  ObjectNumber barBackPicture;
  // A plain sprite of the bar picture, copied into the bar's quad at the bar's width.
  ObjectNumber barSprite;

  // Picture sizes; a half is the full size divided by 2, truncated.
  std::int32_t playerWidth;
  std::int32_t playerHeight;
  std::int32_t playerHalfWidth;
  std::int32_t playerHalfHeight;
  std::int32_t brakeWidth;
  std::int32_t brakeHeight;
  std::int32_t brakeHalfWidth;
  std::int32_t brakeHalfHeight;
  std::int32_t carHalfWidth;
  std::int32_t carHalfHeight;

  // The driving model.
  float speed;  // road speed in pixels per frame, 5 up to 20
  float score;
  std::int32_t barWidth;  // visible pixels of the bar; the game ends at 0 or below
  float shownX;           // where the player's car is drawn (its centre)
  float shownY;
  float targetX;  // where the keys steer the car's centre
  float targetY;
  std::int32_t braking;         // 1 in a frame in which the brake key is held
  std::int32_t brakeStep;       // pixels the brake pulls the target back this frame
  std::int32_t roadOffset;      // vertical scroll of the road, 0 to 768
  std::int32_t spawnCountdown;  // frames until the next car

  // The motion trail: the grabbed rectangle, how the grab is laid back, the last grab.
  std::int32_t trailX;
  std::int32_t trailY;
  std::int32_t trailWidth;
  std::int32_t trailHeight;
  std::int32_t trailSpread;  // 0 to 3
  std::int32_t trailAlpha;   // at most 100
  ObjectNumber trailSprite;
  ObjectNumber trailQuad;
};

// The game's state, from entry to exit.
extern GameState Game;
