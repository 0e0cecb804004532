// The game's pictures loaded as the runtime's sprites on a headless 1024 x 768 x 32 display,
// and their pixels read back for drawing them by other means.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/ObjectNumber.h"

namespace scene {

// The sprites the pictures are loaded into.
inline constexpr ObjectNumber kRoadSprite = 1;
inline constexpr ObjectNumber kTrafficSprite = 2;
inline constexpr ObjectNumber kPlayerSprite = 3;
inline constexpr ObjectNumber kGlowSprite = 4;
inline constexpr ObjectNumber kPanelSprite = 5;
inline constexpr ObjectNumber kBarSprite = 6;

// Starts the runtime as a program does, opens the display and the quads, and loads every
// picture; done once, later calls return at once. Aborts when any of it fails.
void OpenSceneDisplay();
// Loads every picture into its sprite on a display that is already open, with the quads and
// the PNG and JPEG decoders started (as the game leaves them). Aborts when one fails.
void LoadScenePictures();

// A sprite's pixels as premultiplied A8R8G8B8, rows packed: a keyed sprite's black becomes
// transparent and everything else opaque, so that blending over gives what keying gives.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};
Pixels ReadSpritePixels(ObjectNumber sprite);

}  // namespace scene
