// The DirectDraw object: creation, references, cooperative level, clippers and restoring
// every surface at once.
#include "platform/d3d/D3DTypes.h"
#include "platform/d3d/Direct3DFactory.h"
#include "platform/ddraw/DDrawObjects.h"
#include "platform/user/Window.h"

using namespace platform::ddraw;

namespace {

// Gives up exclusive mode: the desktop gets its mode back and video memory is lost, as the
// display is reset for the desktop.
void LeaveExclusiveMode(DisplayOwner& owner) {
  if (!owner.exclusive) return;
  ReleaseScreen(owner, false);
  LoseVideoSurfaces();
  if (ExclusiveOwner() == &owner) SetExclusiveOwner(nullptr);
  owner.exclusive = false;
  owner.suspended = false;
}

}  // namespace

HRESULT DirectDrawCreateEx(GUID* driver, void** object, REFIID iid, void* outer) {
  if (!object) return DDERR_INVALIDPARAMS;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  // Only the display itself is offered; a driver's GUID is refused without being read.
  if (driver) return DDERR_INVALIDDIRECTDRAWGUID;
  if (!(iid == IID_IDirectDraw7)) return DDERR_INVALIDPARAMS;
  auto* created = new DirectDraw;
  AddDirectDraw(created);
  WatchFocus();
  *object = static_cast<IDirectDraw7*>(created);
  return DD_OK;
}

HRESULT IDirectDraw7::QueryInterface(REFIID iid, void** object) {
  if (object) *object = nullptr;
  if (!FindDirectDraw(this)) return DDERR_INVALIDOBJECT;
  if (iid == IID_IDirect3D7) return platform::CreateDirect3D(object);
  return E_NOINTERFACE;
}

ULONG IDirectDraw7::AddRef() {
  DirectDraw* self = FindDirectDraw(this);
  return self ? ++self->references : 0;
}

ULONG IDirectDraw7::Release() {
  DirectDraw* self = FindDirectDraw(this);
  if (!self) return 0;
  if (--self->references > 0) return self->references;
  DisplayOwner& owner = *self->owner;
  LeaveExclusiveMode(owner);
  owner.alive = false;
  RemoveDirectDraw(self);
  delete self;
  if (!AnyDirectDraw()) StopWatchingFocus();
  return 0;
}

HRESULT IDirectDraw7::SetCooperativeLevel(HWND window, DWORD flags) {
  DirectDraw* self = FindDirectDraw(this);
  if (!self) return DDERR_INVALIDOBJECT;
  DisplayOwner& owner = *self->owner;
  const bool normal = flags & DDSCL_NORMAL;
  const bool exclusive = flags & DDSCL_EXCLUSIVE;
  if (normal == exclusive || exclusive != ((flags & DDSCL_FULLSCREEN) != 0)) return DDERR_INVALIDPARAMS;
  if (window && !IsWindow(window)) return DDERR_INVALIDPARAMS;

  if (normal) {
    LeaveExclusiveMode(owner);
  } else {
    if (!window) return DDERR_INVALIDPARAMS;
    DisplayOwner* holder = ExclusiveOwner();
    if (holder && holder != &owner) return DDERR_EXCLUSIVEMODEALREADYSET;
    // Calling again for the same window keeps a suspension: only the window's return to the
    // foreground ends it.
    if (owner.window != window) owner.suspended = false;
    owner.exclusive = true;
    owner.window = window;
    SetExclusiveOwner(&owner);
  }
  owner.window = window;
  owner.levelSet = true;
  return DD_OK;
}

HRESULT IDirectDraw7::CreateClipper(DWORD flags, IDirectDrawClipper** clipper, void* outer) {
  if (!FindDirectDraw(this)) return DDERR_INVALIDOBJECT;
  if (!clipper) return DDERR_INVALIDPARAMS;
  *clipper = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  if (flags != 0) return DDERR_INVALIDPARAMS;
  auto* created = new Clipper;
  AddClipper(created);
  *clipper = created;
  return DD_OK;
}

HRESULT IDirectDraw7::RestoreAllSurfaces() {
  DirectDraw* self = FindDirectDraw(this);
  if (!self) return DDERR_INVALIDOBJECT;
  HRESULT result = DD_OK;
  // A copy: restoring does not create or free surfaces, but the list is not ours to hold.
  std::vector<Surface*> surfaces = self->owner->surfaces;
  for (Surface* surface : surfaces) {
    // A back buffer comes back with its primary.
    if (!surface->lost || (surface->kind == SurfaceKind::BackBuffer && surface->frontBuffer)) continue;
    HRESULT restored = surface->Restore();
    if (restored != DD_OK && result == DD_OK) result = restored;
  }
  return result;
}
