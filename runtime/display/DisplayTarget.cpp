// The drawing target (the back buffer or a sprite) and the back buffer's device context lent
// to the drawing library, with its release, its lock for direct pixel access and its return.
#include "runtime/core/ObjectTable.h"
#include "runtime/display/DisplayInternals.h"
#include "runtime/display/Sprites.h"

IDirectDrawSurface7* DrawInto(ObjectNumber sprite) {
  if (sprite == kBackBufferTarget) {
    Display.targetSurface = Display.backBuffer;
    Display.targetWidth = Display.displayWidth;
    Display.targetHeight = Display.displayHeight;
    return Display.targetSurface;
  }
  const Sprite* record = Display.spriteTable ? LookupObjectAs<Sprite>(Display.spriteTable, sprite) : nullptr;
  // A raw-memory sprite has no surface to draw into; it leaves the target alone.
  if (record && record->depth != kRawMemoryDepth) {
    Display.targetSurface = static_cast<IDirectDrawSurface7*>(record->surface);
    Display.targetWidth = record->fullWidth;
    Display.targetHeight = record->fullHeight;
  }
  return Display.targetSurface;
}

DrawTarget* DisplayDrawTarget() {
  if (Display.targetDc || !Display.backBuffer) return nullptr;
  HDC dc = nullptr;
  if (Display.backBuffer->GetDC(&dc) != DD_OK || !dc) return nullptr;
  Display.targetDc = dc;
  // Always the back buffer's context, with the current target's size: the game asks after
  // DrawInto(-1), when the two agree.
  DrawTarget& target = Display.drawingTarget;
  target = {};
  target.kind = kDrawTargetDisplay;
  target.deviceContext = dc;
  target.finish = ReleaseTargetDc;
  target.width = Display.targetWidth;
  target.height = Display.targetHeight;
  target.depth = Display.displayDepth;
  target.pixelFormat = Display.pixelFormat;
  target.reacquire = ReacquireTargetDc;
  target.lockPixels = LockTargetPixels;
  return &target;
}

void ReleaseTargetDc() {
  if (!Display.targetDc) return;
  if (Display.backBuffer) {
    if (Display.targetDc == kTargetDcLocked)
      Display.backBuffer->Unlock(nullptr);
    else
      Display.backBuffer->ReleaseDC(Display.targetDc);
  }
  Display.targetDc = nullptr;
}

HDC ReacquireTargetDc() {
  if (Display.targetDc != kTargetDcLocked) return Display.targetDc;
  // Unlocked and without a context the back buffer is free again, whatever GetDC does.
  Display.targetDc = nullptr;
  if (!Display.backBuffer) return nullptr;
  Display.backBuffer->Unlock(nullptr);
  HDC dc = nullptr;
  if (Display.backBuffer->GetDC(&dc) != DD_OK || !dc) return nullptr;
  Display.targetDc = dc;
  Display.drawingTarget.deviceContext = dc;
  return dc;
}

void* LockTargetPixels(std::int32_t* pitch) {
  if (!Display.backBuffer) return nullptr;
  if (Display.targetDc && Display.targetDc != kTargetDcLocked) Display.backBuffer->ReleaseDC(Display.targetDc);
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  const bool locked = Display.backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) == DD_OK;
  // Marked locked even when the lock failed: the context is gone either way, and the release
  // that follows only unlocks.
  Display.targetDc = kTargetDcLocked;
  if (!locked) return nullptr;
  if (pitch) *pitch = desc.lPitch;
  return desc.lpSurface;
}
