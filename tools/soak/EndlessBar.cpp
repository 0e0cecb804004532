// The bar filled again when it runs out.
#include "tools/soak/EndlessBar.h"

#include <cstdint>

#include "game/GameState.h"

namespace {

// The bar's width at the start of a game.
constexpr std::int32_t kFullBar = 160;

}  // namespace

bool RefillEmptyBar() {
  if (Game.quitRequested != 1 || Game.barWidth > 0) return false;
  Game.barWidth = kFullBar;
  Game.quitRequested = 0;
  return true;
}
