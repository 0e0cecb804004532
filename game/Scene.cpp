// One frame's picture: road, cars, player, panel, bar and trail as quads, then the texts.
#include "game/Scene.h"

#include "game/Catalogue.h"
#include "game/GameState.h"
#include "game/MotionTrail.h"
#include "game/Rounding.h"
#include "game/Traffic.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Display.h"
#include "runtime/display/Drawing.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"

namespace {

constexpr std::int32_t kOpaque = 255;
constexpr std::int32_t kRoadHeight = 768;
constexpr std::int32_t kPanelX = 824;
constexpr std::int32_t kBarX = 845;
constexpr std::int32_t kBarY = 70;
constexpr std::int32_t kBarHeight = 10;
constexpr std::int32_t kTextX = 845;
constexpr std::int32_t kScoreY = 160;
constexpr std::int32_t kSpeedY = 180;

void DrawPlayer() {
  float left = Game.shownX - static_cast<float>(Game.playerHalfWidth);
  float top = Game.shownY - static_cast<float>(Game.playerHalfHeight);
  DrawEntry(Game.playerPicture, RoundToInt(left), RoundToInt(top), kOpaque);
  if (Game.braking != 1) return;
  left = Game.shownX - static_cast<float>(Game.brakeHalfWidth);
  top = Game.shownY - static_cast<float>(Game.brakeHalfHeight);
  DrawEntry(Game.brakePicture, RoundToInt(left), RoundToInt(top), kOpaque);
}

// Copies the left barWidth pixels of the bar picture's top rows into the sprite under the bar's
// quad; the rest of that sprite is cleared, so the quad shows the bar at its width.
void RebuildBar() {
  const ObjectNumber barTarget = SpriteOfEntry(Game.barPicture);
  // Without the bar's sprite the drawing target would stay the back buffer, and clearing it
  // would wipe the scene drawn so far.
  if (barTarget == 0) return;
  DrawInto(barTarget);
  ClearDisplay(0);
  SetSpriteClip(Game.barSprite, 0, 0, Game.barWidth, kBarHeight);
  DrawSprite(Game.barSprite, 0, 0);
  DrawInto(-1);
}

// Draws a label followed by the decimal digits of a value at (x, y), built in TempString.
void DrawLabelledNumber(std::int32_t x, std::int32_t y, const char* label, std::int32_t value) {
  const std::int32_t start = TempPosition;
  TempAppend(label);
  // The label's terminator is not counted, so the digits overwrite it.
  StrFromInt(value, TempPosition);
  if (TempStringBase) DrawTextAt(x, y, TempStringBase + start);
  TempPosition = start;
}

}  // namespace

void DrawScene() {
  BeginQuads();
  // Two copies of the road, so that it fills the screen while it scrolls.
  DrawEntry(Game.roadPicture, 0, Game.roadOffset, kOpaque);
  DrawEntry(Game.roadPicture, 0, Game.roadOffset - kRoadHeight, kOpaque);
  DrawCars();
  DrawPlayer();
  DrawEntry(Game.panelPicture, kPanelX, 0, kOpaque);
  RebuildBar();
  DrawEntry(Game.barBackPicture, kBarX, kBarY, kOpaque);
  DrawEntry(Game.barPicture, kBarX, kBarY, kOpaque);
  DrawTrail();
  EndQuads();
  // Taken before the texts are drawn, so that the texts never streak.
  GrabTrail();
}

void DrawPanelTexts() {
  if (!BeginDrawing(DisplayDrawTarget())) return;
  SetDrawingMode(kDrawTransparent);
  DrawLabelledNumber(kTextX, kScoreY, "Score: ", FloatToInt(Game.score));
  DrawLabelledNumber(kTextX, kSpeedY, "Speed: ", FloatToInt(Game.speed));
  EndDrawing();
}
