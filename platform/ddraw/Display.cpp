// The screen shared by every DirectDraw object: its mode, the exclusive owner, and the loss of
// video memory when the mode changes or the exclusive window leaves the foreground.
#include "platform/ddraw/DDrawObjects.h"
#include "platform/user/HostWindows.h"
#include "platform/user/Listeners.h"
#include "platform/user/Screen.h"

namespace platform::ddraw {
namespace {

DisplayOwner* exclusiveOwner = nullptr;

bool SameMode(const ScreenMode& a, const ScreenMode& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel && a.refreshHz == b.refreshHz;
}

// An exclusive program that leaves the foreground loses its video memory and the screen; when
// its window comes back, its mode is taken again (the surfaces stay lost until restored).
void OnForegroundChanged(HWND newForeground, HWND oldForeground) {
  DisplayOwner* owner = exclusiveOwner;
  if (!owner || !owner->window) return;
  if (!owner->suspended && oldForeground == owner->window && newForeground != owner->window) {
    owner->suspended = true;
    LoseVideoSurfaces();
    ReleaseScreen(*owner, true);
  } else if (owner->suspended && newForeground == owner->window) {
    owner->suspended = false;
    if (owner->modeSet && !TakeScreen(*owner, owner->mode)) owner->modeSet = false;
  }
}

}  // namespace

void ChangeScreenMode(const ScreenMode& mode) {
  if (!SameMode(mode, CurrentScreenMode())) LoseVideoSurfaces();
  SetCurrentScreenMode(mode);
}

void LoseVideoSurfaces() {
  for (Surface* surface : AllSurfaces())
    if (surface->videoMemory) surface->lost = true;
}

DisplayOwner* ExclusiveOwner() { return exclusiveOwner; }
void SetExclusiveOwner(DisplayOwner* owner) {
  exclusiveOwner = owner;
  SetExclusiveDisplayWindow(owner ? owner->window : nullptr);
}

bool TakeScreen(DisplayOwner& owner, const ScreenMode& mode) {
  if (!HostBackend().TakeExclusiveScreen(mode.width, mode.height)) return false;
  owner.screenTaken = true;
  owner.modeSet = true;
  owner.mode = mode;
  ChangeScreenMode(mode);
  return true;
}

void ReleaseScreen(DisplayOwner& owner, bool rememberMode) {
  if (!rememberMode) owner.modeSet = false;
  if (!owner.screenTaken) return;
  owner.screenTaken = false;
  HostBackend().ReleaseExclusiveScreen();
  ChangeScreenMode(HostBackend().DesktopMode());
}

void WatchFocus() { AddFocusListener(OnForegroundChanged); }
void StopWatchingFocus() { RemoveFocusListener(OnForegroundChanged); }

}  // namespace platform::ddraw
