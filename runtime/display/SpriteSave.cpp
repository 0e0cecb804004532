// Keeping sprite contents across the loss of the display's surfaces: copied into heap blocks
// before the loss, put back once the surfaces are restored.
#include <algorithm>
#include <cstring>

#include "runtime/core/Heaps.h"
#include "runtime/display/DisplayState.h"
#include "runtime/display/SpriteInternal.h"

namespace {

// A system-memory surface (never lost) in the sprite's own pixel format, so that an alpha
// sprite keeps its alpha bytes; null when it cannot be had.
IDirectDrawSurface7* MakeSaveSurface(IDirectDrawSurface7* sprite, const Sprite& record) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(DDSURFACEDESC2);
  desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
  if (sprite->GetPixelFormat(&desc.ddpfPixelFormat) != DD_OK) return nullptr;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
  desc.dwWidth = static_cast<DWORD>(record.fullWidth);
  desc.dwHeight = static_cast<DWORD>(record.fullHeight);
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  IDirectDrawSurface7* copy = nullptr;
  if (!Display.directDraw || Display.directDraw->CreateSurface(&desc, &copy, nullptr) != DD_OK) return nullptr;
  return copy;
}

// The block of a locked surface's pixels: its pitch, then its rows.
BYTE* CopyLockedPixels(const DDSURFACEDESC2& lock) {
  if (lock.lPitch <= 0 || !lock.lpSurface) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(lock.lPitch) * lock.dwHeight;
  auto* block = static_cast<BYTE*>(HeapAlloc(MainHeap, 0, bytes + 4));
  if (!block) return nullptr;
  const std::int32_t pitch = lock.lPitch;
  std::memcpy(block, &pitch, 4);
  std::memcpy(block + 4, lock.lpSurface, bytes);
  return block;
}

// A surface that still holds its pixels is copied afresh, replacing an older copy: a copy taken
// at the release of Tab or Alt may be frames old by the time the focus goes. A lost surface
// keeps the copy it has.
int SaveSpriteContents(ObjectNumber, void* data, void*) {
  auto& record = *static_cast<Sprite*>(data);
  if (IsRawMemorySprite(record)) return 1;
  auto* sprite = static_cast<IDirectDrawSurface7*>(record.surface);
  if (sprite->IsLost() == DDERR_SURFACELOST) return 1;
  IDirectDrawSurface7* copy = MakeSaveSurface(sprite, record);
  if (!copy) return 1;
  BYTE* block = nullptr;
  if (copy->Blt(nullptr, sprite, nullptr, DDBLT_WAIT, nullptr) == DD_OK) {
    DDSURFACEDESC2 lock{};
    lock.dwSize = sizeof(DDSURFACEDESC2);
    if (copy->Lock(nullptr, &lock, DDLOCK_WAIT, nullptr) == DD_OK) {
      block = CopyLockedPixels(lock);
      copy->Unlock(nullptr);
    }
  }
  copy->Release();
  if (block) {
    HeapFree(MainHeap, 0, record.savedPixels);
    record.savedPixels = block;
  }
  return 1;
}

int RestoreSpriteContents(ObjectNumber, void* data, void*) {
  auto& record = *static_cast<Sprite*>(data);
  if (IsRawMemorySprite(record)) return 1;
  auto* sprite = static_cast<IDirectDrawSurface7*>(record.surface);
  if (sprite->IsLost() == DDERR_SURFACELOST) sprite->Restore();
  if (!record.savedPixels) return 1;
  DDSURFACEDESC2 lock{};
  lock.dwSize = sizeof(DDSURFACEDESC2);
  // A surface that cannot be locked yet keeps its block for a later restore.
  if (sprite->Lock(nullptr, &lock, DDLOCK_WAIT, nullptr) != DD_OK) return 1;
  std::int32_t savedPitch = 0;
  std::memcpy(&savedPitch, record.savedPixels, 4);
  if (savedPitch > 0 && lock.lPitch > 0 && lock.lpSurface) {
    // The block holds fullHeight rows; the surface has as many, and its own pitch bounds
    // each row's copy.
    const auto rowBytes = static_cast<std::size_t>(std::min<std::int32_t>(savedPitch, lock.lPitch));
    const std::int32_t rows = std::min<std::int32_t>(record.fullHeight, static_cast<std::int32_t>(lock.dwHeight));
    const BYTE* from = record.savedPixels + 4;
    auto* to = static_cast<BYTE*>(lock.lpSurface);
    for (std::int32_t y = 0; y < rows; ++y)
      std::memcpy(to + static_cast<std::size_t>(lock.lPitch) * y, from + static_cast<std::size_t>(savedPitch) * y,
                  rowBytes);
  }
  sprite->Unlock(nullptr);
  HeapFree(MainHeap, 0, record.savedPixels);
  record.savedPixels = nullptr;
  return 1;
}

}  // namespace

void SaveAllSpriteContents() { ForEachObject(Display.spriteTable, SaveSpriteContents, nullptr); }

void RestoreAllSpriteContents() { ForEachObject(Display.spriteTable, RestoreSpriteContents, nullptr); }
