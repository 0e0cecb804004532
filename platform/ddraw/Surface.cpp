// Surfaces: references, lock and device context, loss and restore, description, colour key,
// the attached back buffer and the clipper.
#include "platform/ddraw/DDrawObjects.h"
#include "platform/gdi/PixelDc.h"
#include "platform/user/Screen.h"

using namespace platform::ddraw;

namespace {

// True only for a non-empty rect wholly inside the surface. On a 640x480 surface, {0,0,640,480}
// passes, while a right edge of 641 or left == right fails.
bool InsideSurface(const RECT& rect, const Surface& surface) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         rect.right <= surface.width && rect.bottom <= surface.height;
}

// What GetSurfaceDesc and Lock tell of a surface; Lock adds the pixel address.
void Describe(const Surface& surface, DDSURFACEDESC2& desc) {
  // Zeroing first makes every field not set below read as 0, and rewrites dwSize for the caller.
  desc = {};
  desc.dwSize = sizeof(DDSURFACEDESC2);
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  desc.dwWidth = static_cast<DWORD>(surface.width);
  desc.dwHeight = static_cast<DWORD>(surface.height);
  desc.lPitch = surface.pitch;
  desc.ddsCaps.dwCaps = surface.caps;
  platform::DescribeLayout(surface.layout, desc.ddpfPixelFormat);
  if (surface.backBuffer) {
    desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
  }
  if (surface.hasKey) {
    desc.dwFlags |= DDSD_CKSRCBLT;
    desc.ddckCKSrcBlt = surface.key;
  }
}

// Only size and depth are compared; other properties of the mode do not count.
bool SameScreenMode(const platform::ScreenMode& a, const platform::ScreenMode& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

}  // namespace

namespace platform::ddraw {

// Releases the DC only if it is a pixel DC, then the clipper reference. It clears the back
// buffer's frontBuffer before releasing it, so that the back buffer's own destruction does not
// write into this surface. It drops the surface from its owner and from the table before delete,
// so later calls through the pointer get DDERR_INVALIDOBJECT.
void DestroySurface(Surface* surface) {
  if (surface->dc && platform::IsPixelDc(surface->dc)) platform::DeletePixelDc(surface->dc);
  if (surface->clipper) surface->clipper->Release();
  if (Surface* back = surface->backBuffer) {
    back->frontBuffer = nullptr;
    surface->backBuffer = nullptr;
    back->Release();
  }
  // A back buffer released more often than it was handed out leaves its chain.
  if (surface->frontBuffer) surface->frontBuffer->backBuffer = nullptr;
  DisplayOwner& owner = *surface->owner;
  if (owner.primary == surface) owner.primary = nullptr;
  std::erase(owner.surfaces, surface);
  RemoveSurface(surface);
  delete surface;
}

}  // namespace platform::ddraw

// An unknown pointer returns 0 and touches no memory.
ULONG IDirectDrawSurface7::AddRef() {
  Surface* self = FindSurface(this);
  return self ? ++self->references : 0;
}

ULONG IDirectDrawSurface7::Release() {
  Surface* self = FindSurface(this);
  if (!self) return 0;
  // Returns the count still held; at zero the surface is destroyed and 0 is returned.
  if (--self->references > 0) return self->references;
  DestroySurface(self);
  return 0;
}

// Flags and the event handle are ignored; a busy surface fails at once instead of waiting.
// Describe reports the whole surface even when a rect is given; only lpSurface moves. For example,
// with top 2, left 3, pitch 1280 and 2 bytes per pixel, it moves 2*1280 + 3*2 = 2566 bytes in.
HRESULT IDirectDrawSurface7::Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD, HANDLE) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  if (self->lost) return DDERR_SURFACELOST;
  if (self->Busy()) return DDERR_SURFACEBUSY;
  RECT area{0, 0, self->width, self->height};
  if (rect) {
    if (!InsideSurface(*rect, *self)) return DDERR_INVALIDRECT;
    area = *rect;
  }
  Describe(*self, *desc);
  desc->dwFlags |= DDSD_LPSURFACE;
  desc->lpSurface = self->pixels.get() + static_cast<std::ptrdiff_t>(area.top) * self->pitch +
                    static_cast<std::ptrdiff_t>(area.left) * platform::LayoutInfo(self->layout).bytesPerPixel;
  self->locked = true;
  return DD_OK;
}

// Only one lock can be held, so the rect is ignored and the flag is simply cleared.
HRESULT IDirectDrawSurface7::Unlock(RECT*) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!self->locked) return DDERR_NOTLOCKED;
  self->locked = false;
  return DD_OK;
}

// *dc is nulled before the remaining checks, so every later failure leaves the caller holding
// null. Only one DC at a time is allowed, and none while the surface is locked. The DC is built
// over the surface's pixel pointer, size, pitch and channel masks.
HRESULT IDirectDrawSurface7::GetDC(HDC* dc) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!dc) return DDERR_INVALIDPARAMS;
  *dc = nullptr;
  if (self->lost) return DDERR_SURFACELOST;
  if (self->dc) return DDERR_DCALREADYCREATED;
  if (self->locked) return DDERR_SURFACEBUSY;
  const platform::PixelLayoutInfo& info = platform::LayoutInfo(self->layout);
  platform::PixelBuffer buffer{self->pixels.get(), self->width,  self->height,   self->pitch,
                               info.depth,         info.redMask, info.greenMask, info.blueMask};
  HDC made = platform::CreatePixelDc(buffer);
  if (!made) return DDERR_CANTCREATEDC;
  self->dc = made;
  *dc = made;
  return DD_OK;
}

HRESULT IDirectDrawSurface7::ReleaseDC(HDC dc) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!self->dc) return DDERR_NODC;
  // Only the DC this surface handed out can be returned.
  if (dc != self->dc) return DDERR_INVALIDPARAMS;
  if (platform::IsPixelDc(dc)) platform::DeletePixelDc(dc);
  self->dc = nullptr;
  return DD_OK;
}

HRESULT IDirectDrawSurface7::IsLost() {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  return self->lost ? DDERR_SURFACELOST : DD_OK;
}

// Returns DD_OK when neither this surface nor its back buffer is lost. Every check runs before
// anything changes, so a failure leaves both still lost. Restored memory is refilled with noise;
// old contents are not kept.
HRESULT IDirectDrawSurface7::Restore() {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  // A back buffer belongs to its chain, which comes back as a whole.
  if (self->kind == SurfaceKind::BackBuffer && self->frontBuffer) return self->frontBuffer->Restore();
  Surface* back = self->backBuffer;
  if (!self->lost && !(back && back->lost)) return DD_OK;
  // Surfaces created under exclusive mode come back only while that mode is still in force.
  if (self->madeExclusive && !self->owner->ExclusiveInForce()) return DDERR_NOEXCLUSIVEMODE;
  // Off-screen surfaces do not depend on the display, so only primary and back buffers must match
  // the mode they were made in.
  if (self->kind != SurfaceKind::OffScreen && !SameScreenMode(self->mode, platform::CurrentScreenMode()))
    return DDERR_WRONGMODE;
  if (self->Busy() || (back && back->Busy())) return DDERR_SURFACEBUSY;
  for (Surface* surface : {self, back}) {
    if (!surface || !surface->lost) continue;
    FillWithNoise(*surface);
    surface->lost = false;
  }
  return DD_OK;
}

HRESULT IDirectDrawSurface7::GetSurfaceDesc(DDSURFACEDESC2* desc) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  Describe(*self, *desc);
  return DD_OK;
}

HRESULT IDirectDrawSurface7::GetPixelFormat(DDPIXELFORMAT* format) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!format || format->dwSize != sizeof(DDPIXELFORMAT)) return DDERR_INVALIDPARAMS;
  platform::DescribeLayout(self->layout, *format);
  return DD_OK;
}

HRESULT IDirectDrawSurface7::SetColorKey(DWORD flags, DDCOLORKEY* key) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  // Without DDCKEY_SRCBLT, another key kind (any flag besides DDCKEY_COLORSPACE) gives
  // DDERR_UNSUPPORTED, and no kind at all gives DDERR_INVALIDPARAMS.
  if (!(flags & DDCKEY_SRCBLT)) return (flags & ~DDCKEY_COLORSPACE) ? DDERR_UNSUPPORTED : DDERR_INVALIDPARAMS;
  if (flags & ~(DDCKEY_SRCBLT | DDCKEY_COLORSPACE)) return DDERR_INVALIDPARAMS;
  // A null key removes the colour key.
  if (!key) {
    self->hasKey = false;
    return DD_OK;
  }
  // Without DDCKEY_COLORSPACE the key is the single value low.
  self->key = {key->dwColorSpaceLowValue,
               (flags & DDCKEY_COLORSPACE) ? key->dwColorSpaceHighValue : key->dwColorSpaceLowValue};
  self->hasKey = true;
  return DD_OK;
}

HRESULT IDirectDrawSurface7::GetColorKey(DWORD flags, DDCOLORKEY* key) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  // Only the source blit key is kept, so the flags must be exactly DDCKEY_SRCBLT.
  if (flags != DDCKEY_SRCBLT || !key) return DDERR_INVALIDPARAMS;
  if (!self->hasKey) return DDERR_NOCOLORKEY;
  *key = self->key;
  return DD_OK;
}

HRESULT IDirectDrawSurface7::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** surface) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!caps || !surface) return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  Surface* back = self->backBuffer;
  // Every requested cap bit must be among the back buffer's caps; zero caps match any back buffer.
  if (!back || (back->caps & caps->dwCaps) != caps->dwCaps) return DDERR_NOTFOUND;
  // The caller receives a counted reference and must Release it.
  ++back->references;
  *surface = back;
  return DD_OK;
}

HRESULT IDirectDrawSurface7::SetClipper(IDirectDrawClipper* clipper) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  Clipper* attached = nullptr;
  if (clipper) {
    attached = FindClipper(clipper);
    if (!attached) return DDERR_INVALIDOBJECT;
    // The new clipper is referenced before the old one is released, so setting the same clipper
    // again cannot drop it to zero. A null clipper just detaches.
    attached->AddRef();
  }
  if (self->clipper) self->clipper->Release();
  self->clipper = attached;
  return DD_OK;
}

HRESULT IDirectDrawSurface7::GetClipper(IDirectDrawClipper** clipper) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!clipper) return DDERR_INVALIDPARAMS;
  *clipper = nullptr;
  // The clipper must still be in the live table before it is handed out.
  if (!self->clipper || !FindClipper(self->clipper)) return DDERR_NOCLIPPERATTACHED;
  self->clipper->AddRef();
  *clipper = self->clipper;
  return DD_OK;
}
