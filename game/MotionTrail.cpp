// The motion trail: grabbing the road area after each frame and drawing it back faintly.
#include "game/MotionTrail.h"

#include <algorithm>

#include "game/Catalogue.h"
#include "game/GameState.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"

void SetTrailRegion(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  Game.trailX = x;
  Game.trailY = y;
  Game.trailWidth = width;
  Game.trailHeight = height;
}

void SetTrailStrength(std::int32_t spread, std::int32_t alpha) {
  Game.trailSpread = std::clamp(spread, 0, 3);
  // No lower limit: the alpha only ever comes from the speed.
  Game.trailAlpha = std::min(alpha, 100);
}

void DrawTrail() {
  if (!IsQuad(Game.trailQuad)) return;
  SetQuadBlending(kBlendSourceAlpha, kBlendInvSourceAlpha);
  const std::int32_t spread = Game.trailSpread;
  if (spread > 0) {
    DrawQuad(Game.trailQuad, Game.trailX + spread, Game.trailY, Game.trailAlpha);
    DrawQuad(Game.trailQuad, Game.trailX - spread, Game.trailY, Game.trailAlpha);
    DrawQuad(Game.trailQuad, Game.trailX, Game.trailY - spread, Game.trailAlpha);
    DrawQuad(Game.trailQuad, Game.trailX, Game.trailY + spread, Game.trailAlpha);
  } else {
    DrawQuad(Game.trailQuad, Game.trailX, Game.trailY, Game.trailAlpha);
  }
}

void GrabTrail() {
  if (IsSpriteObject(Game.trailSprite)) FreeSpriteObject(Game.trailSprite);
  if (IsQuad(Game.trailQuad)) FreeQuad(Game.trailQuad);
  Game.trailSprite = static_cast<ObjectNumber>(
      GrabDisplaySprite(AnyNumber, Game.trailX, Game.trailY, Game.trailWidth, Game.trailHeight, ModeTexture));
  // A failed grab leaves both at 0, and the next frame draws no trail.
  Game.trailQuad = Game.trailSprite ? static_cast<ObjectNumber>(CreateQuad(AnyNumber, Game.trailSprite)) : 0;
}
