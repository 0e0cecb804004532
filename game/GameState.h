// The game's single process-wide record of plain variables, cleared to zero at entry.
#pragma once

#include <cstdint>

#include "runtime/core/Lists.h"
#include "runtime/core/ObjectNumber.h"

struct GameState {
  std::int32_t quitRequested;
  std::int32_t windowedMode;
  ObjectNumber gameWindow;
  ListVariable catalogue;
  ListVariable traffic;
};

extern GameState Game;
