// Sprite records: making a sprite's surface, looking sprites up, and freeing them.
#include "runtime/core/Heaps.h"
#include "runtime/display/Display.h"
#include "runtime/display/DisplayState.h"
#include "runtime/display/SpriteInternal.h"

namespace {

// The explicit 32-bit format with alpha that ModeAlpha asks for.
DDPIXELFORMAT AlphaPixelFormat() {
  DDPIXELFORMAT format{};
  format.dwSize = sizeof(DDPIXELFORMAT);
  format.dwFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
  format.dwRGBBitCount = 32;
  format.dwRBitMask = 0x00FF0000;
  format.dwGBitMask = 0x0000FF00;
  format.dwBBitMask = 0x000000FF;
  format.dwRGBAlphaBitMask = 0xFF000000;
  return format;
}

DWORD CapsForMode(std::int32_t mode) {
  if (mode == ModeSystemMemory) return DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  if (mode & ModeTexture) return DDSCAPS_TEXTURE;
  return DDSCAPS_OFFSCREENPLAIN;
}

}  // namespace

bool IsSpriteSize(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSpriteSide && height <= kMaxSpriteSide &&
         width * height <= kMaxSpritePixels;
}

void* CreateSpriteSurface(Sprite* record, std::int32_t width, std::int32_t height, std::int32_t depth,
                          std::int32_t mode) {
  record->surface = nullptr;
  // Beyond 32 bits no pixel exists, and a depth that wrapped in the 16-bit field could pass
  // for the raw-memory mark.
  if (!IsSpriteSize(width, height) || depth < 0 || depth > 32) return nullptr;
  record->width = record->fullWidth = static_cast<std::int16_t>(width);
  record->height = record->fullHeight = static_cast<std::int16_t>(height);
  record->depth = static_cast<std::int16_t>(depth);
  record->mode = static_cast<std::int16_t>(mode);
  record->savedPixels = nullptr;
  record->clipX = record->clipY = 0;

  if (mode & ModeRawMemory) {
    record->depth = kRawMemoryDepth;
    // Zeroed, so that a blank raw sprite is black like every other blank sprite.
    record->surface = HeapAlloc(MainHeap, HEAP_ZERO_MEMORY, static_cast<SIZE_T>(width) * static_cast<SIZE_T>(height));
    return record->surface;
  }

  // A picture of fewer than 16 bits needs a display of its own depth, and a display of fewer
  // than 16 bits takes only pictures of its depth: nothing converts between palettes.
  // A 15-bit display stores 16 bits per pixel and converts from any RGB picture like one.
  const std::int32_t displayDepth = Display.displayDepth == 15 ? 16 : Display.displayDepth;
  if (depth != 0 && depth != displayDepth && (depth < 16 || displayDepth < 16)) return nullptr;
  if (!Display.directDraw) return nullptr;

  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(DDSURFACEDESC2);
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.dwWidth = static_cast<DWORD>(width);
  desc.dwHeight = static_cast<DWORD>(height);
  desc.ddsCaps.dwCaps = CapsForMode(mode);
  if (mode & ModeAlpha) {
    desc.dwFlags |= DDSD_PIXELFORMAT;
    desc.ddpfPixelFormat = AlphaPixelFormat();
  }
  IDirectDrawSurface7* surface = nullptr;
  if (Display.directDraw->CreateSurface(&desc, &surface, nullptr) != DD_OK) surface = nullptr;
  record->surface = surface;
  return surface;
}

std::intptr_t SpriteCreated(ObjectNumber requested, ObjectNumber allocated, const void* surface) {
  return requested == AnyNumber ? allocated : reinterpret_cast<std::intptr_t>(surface);
}

void AbandonSprite(ObjectNumber allocated) {
  FreeSpriteObject(allocated);
  // A record that never got its surface is not live, so FreeSpriteObject passes it by; its
  // handle (or slot) still has to go back.
  ReleaseObject(Display.spriteTable, allocated);
}

Sprite* SpriteRecordOf(ObjectNumber number) { return LookupObjectAs<Sprite>(Display.spriteTable, number); }

std::int32_t SpriteWidthOf(ObjectNumber number) {
  const Sprite* sprite = SpriteRecordOf(number);
  return sprite ? sprite->width : 0;
}

std::int32_t SpriteHeightOf(ObjectNumber number) {
  const Sprite* sprite = SpriteRecordOf(number);
  return sprite ? sprite->height : 0;
}

std::int32_t IsSpriteObject(ObjectNumber number) { return FindObject(Display.spriteTable, number) ? 1 : 0; }

void FreeSpriteObject(ObjectNumber number) {
  Sprite* sprite = SpriteRecordOf(number);
  if (!sprite) return;
  if (IsRawMemorySprite(*sprite)) {
    HeapFree(MainHeap, 0, sprite->surface);
  } else {
    // A freed sprite must not stay the drawing target: its surface's address could be reused.
    if (Display.targetSurface == sprite->surface) DrawInto(-1);
    static_cast<IDirectDrawSurface7*>(sprite->surface)->Release();
  }
  if (sprite->savedPixels) HeapFree(MainHeap, 0, sprite->savedPixels);
  ReleaseObject(Display.spriteTable, number);
}
