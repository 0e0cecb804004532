// Sprites made without a picture file: grabbed from the drawing target, or blank.
#include "runtime/display/DisplayState.h"
#include "runtime/display/SpriteInternal.h"

// Copies the rectangle at x, y of the drawing target into a new sprite; a rectangle outside the
// target, a missing target or any raw-memory bit gives the number back and returns 0.
std::intptr_t GrabDisplaySprite(ObjectNumber number, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, std::int32_t mode) {
  const ObjectAllocation allocation = AllocateObject(Display.spriteTable, number);
  auto* record = static_cast<Sprite*>(allocation.record);
  if (!record) return 0;
  // 64-bit sums: a rectangle near the ends of the 32-bit range must not wrap back inside.
  const bool inside = x >= 0 && y >= 0 && std::int64_t{x} + width <= Display.targetWidth &&
                      std::int64_t{y} + height <= Display.targetHeight;
  // A raw-memory block is no surface to blit into.
  IDirectDrawSurface7* target = Display.targetSurface;
  // Depth 0 skips the depth check in CreateSpriteSurface, so the grab always asks for a surface at
  // the display's format.
  void* surface =
      inside && target && !(mode & ModeRawMemory) ? CreateSpriteSurface(record, width, height, 0, mode) : nullptr;
  if (!surface) {
    AbandonSprite(allocation.number);
    return 0;
  }
  auto* grabbed = static_cast<IDirectDrawSurface7*>(surface);
  // RECT's right and bottom are exclusive: x = 10, width = 5 copies columns 10 to 14.
  RECT area{x, y, x + width, y + height};
  grabbed->BltFast(0, 0, target, &area, DDBLTFAST_WAIT);
  grabbed->SetColorKey(DDCKEY_SRCBLT, &Display.blackKey);
  return SpriteCreated(number, allocation.number, surface);
}

// Fills the new surface with colour 0, which is also the colour key, so a blank sprite draws as
// fully transparent until something is drawn into it.
std::intptr_t CreateBlankSprite(ObjectNumber number, std::int32_t width, std::int32_t height, std::int32_t mode) {
  const ObjectAllocation allocation = AllocateObject(Display.spriteTable, number);
  auto* record = static_cast<Sprite*>(allocation.record);
  if (!record) return 0;
  void* surface = CreateSpriteSurface(record, width, height, Display.displayDepth, mode);
  if (!surface) {
    AbandonSprite(allocation.number);
    return 0;
  }
  // A raw-memory block already comes zeroed from CreateSpriteSurface.
  if (!(mode & ModeRawMemory)) {
    auto* blank = static_cast<IDirectDrawSurface7*>(surface);
    DDBLTFX fill{};
    fill.dwSize = sizeof(DDBLTFX);
    fill.dwFillColor = 0;
    blank->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill);
    blank->SetColorKey(DDCKEY_SRCBLT, &Display.blackKey);
  }
  return SpriteCreated(number, allocation.number, surface);
}
