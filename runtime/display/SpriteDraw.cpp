// Drawing sprites 1:1 into the drawing target, clipped to it, and choosing the part drawn.
#include "runtime/display/DisplayState.h"
#include "runtime/display/SpriteInternal.h"

void DrawSprite(ObjectNumber number, std::int32_t x, std::int32_t y) {
  const Sprite* sprite = SpriteRecordOf(number);
  if (!sprite || !Display.active || IsRawMemorySprite(*sprite) || !Display.targetSurface) return;
  // 64-bit throughout: positions come from the caller and may lie anywhere in 32 bits.
  std::int64_t left = x;
  std::int64_t top = y;
  std::int64_t w = sprite->width;
  std::int64_t h = sprite->height;
  const std::int64_t targetWidth = Display.targetWidth;
  const std::int64_t targetHeight = Display.targetHeight;
  if (left >= targetWidth || top >= targetHeight || left <= -w || top <= -h) return;
  if (left + w > targetWidth) w = targetWidth - left;
  if (top + h > targetHeight) h = targetHeight - top;
  std::int64_t skipX = 0;
  std::int64_t skipY = 0;
  if (left < 0) {
    skipX = -left;
    left = 0;
  }
  if (top < 0) {
    skipY = -top;
    top = 0;
  }
  // What is left lies within 16-bit sizes of the clip rectangle, so the fields cannot wrap.
  RECT area{static_cast<LONG>(sprite->clipX + skipX), static_cast<LONG>(sprite->clipY + skipY),
            static_cast<LONG>(sprite->clipX + w), static_cast<LONG>(sprite->clipY + h)};
  // An opaque copy: the black key only counts where quads draw the sprite. A clip that
  // reaches outside the surface is refused by BltFast, and nothing is drawn.
  Display.targetSurface->BltFast(static_cast<DWORD>(left), static_cast<DWORD>(top),
                                 static_cast<IDirectDrawSurface7*>(sprite->surface), &area, DDBLTFAST_WAIT);
}

void SetSpriteClip(ObjectNumber number, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  Sprite* sprite = SpriteRecordOf(number);
  if (!sprite) return;
  if (x == -1 && y == -1 && width == -1 && height == -1) {
    sprite->width = sprite->fullWidth;
    sprite->height = sprite->fullHeight;
    sprite->clipX = sprite->clipY = 0;
    return;
  }
  std::int64_t w = width;
  std::int64_t h = height;
  if (std::int64_t{x} + w > sprite->fullWidth) w = sprite->fullWidth - std::int64_t{x};
  if (std::int64_t{y} + h > sprite->fullHeight) h = sprite->fullHeight - std::int64_t{y};
  // Stored as given, in the record's 16-bit fields; a rectangle outside the surface only
  // means that DrawSprite draws nothing.
  sprite->clipX = static_cast<std::int16_t>(x);
  sprite->clipY = static_cast<std::int16_t>(y);
  sprite->width = static_cast<std::int16_t>(w);
  sprite->height = static_cast<std::int16_t>(h);
}
