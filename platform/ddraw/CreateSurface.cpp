// Making surfaces: the primary (the desktop, or a flipping chain with one back buffer in
// exclusive mode) and off-screen surfaces in the display's or an explicit pixel format.
#include <algorithm>

#include "platform/ddraw/DDrawObjects.h"
#include "platform/user/Screen.h"

using namespace platform::ddraw;
using platform::PixelLayout;
using platform::ScreenMode;

namespace {

// Sides beyond any texture or screen, and a total far below what could exhaust memory: an
// absurd size is refused before anything is allocated.
constexpr DWORD kMaxSurfaceSide = 16384;
// 256 MiB, checked against pitch times height before any allocation.
constexpr std::size_t kMaxSurfaceBytes = std::size_t{256} << 20;

// Caps only a primary surface and its chain may carry.
constexpr DWORD kChainCaps =
    DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER;
// Kinds of surface the layer does not make.
constexpr DWORD kRefusedCaps = DDSCAPS_OVERLAY | DDSCAPS_ZBUFFER;

PixelLayout DisplayLayout(const ScreenMode& mode) {
  // A screen depth with no known layout falls back to Xrgb8888.
  return platform::LayoutForDepth(mode.bitsPerPixel).value_or(PixelLayout::Xrgb8888);
}

// A new surface with zeroed pixels, or null (and the reason) when it cannot be had.
Surface* NewSurface(DisplayOwner& owner, const std::shared_ptr<DisplayOwner>& shared, SurfaceKind kind, DWORD caps,
                    PixelLayout layout, DWORD width, DWORD height, HRESULT& error) {
  if (width == 0 || height == 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
    error = DDERR_INVALIDPARAMS;
    return nullptr;
  }
  const int pitch = PitchFor(static_cast<int>(width), layout);
  // Both sides passed the 16384 limit, yet 16384 by 16384 at four bytes a pixel is 1 GiB, refused
  // here as out of memory.
  if (static_cast<std::size_t>(pitch) * height > kMaxSurfaceBytes) {
    error = DDERR_OUTOFMEMORY;
    return nullptr;
  }
  auto pixels = AllocatePixels(pitch, static_cast<int>(height));
  if (!pixels) {
    error = DDERR_OUTOFMEMORY;
    return nullptr;
  }
  auto* surface = new Surface;
  surface->owner = shared;
  surface->kind = kind;
  // Video memory unless system memory was asked for; such a surface also reports VIDEOMEMORY and
  // LOCALVIDMEM.
  surface->videoMemory = !(caps & DDSCAPS_SYSTEMMEMORY);
  surface->caps = caps | (surface->videoMemory ? DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM : 0);
  // Recorded so that Restore can demand exclusive mode again for a surface made under it.
  surface->madeExclusive = owner.exclusive;
  surface->mode = platform::CurrentScreenMode();
  surface->layout = layout;
  surface->width = static_cast<int>(width);
  surface->height = static_cast<int>(height);
  surface->pitch = pitch;
  surface->pixels = std::move(pixels);
  AddSurface(surface);
  owner.surfaces.push_back(surface);
  return surface;
}

HRESULT CreatePrimary(DisplayOwner& owner, const std::shared_ptr<DisplayOwner>& shared, const DDSURFACEDESC2& desc,
                      Surface*& made) {
  const DWORD caps = desc.ddsCaps.dwCaps;
  // A primary is the screen: its size and format are the mode's.
  if (desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT)) return DDERR_INVALIDPARAMS;
  // A primary lives in video memory and takes its chain roles from this call, not from the caller.
  if (caps & (DDSCAPS_SYSTEMMEMORY | DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER | kRefusedCaps)) return DDERR_INVALIDCAPS;
  const bool flipping = caps & DDSCAPS_FLIP;
  const bool counted = desc.dwFlags & DDSD_BACKBUFFERCOUNT;
  // FLIP, COMPLEX and a back-buffer count must come together or not at all; FLIP without COMPLEX
  // gives DDERR_INVALIDCAPS.
  if (flipping != ((caps & DDSCAPS_COMPLEX) != 0) || flipping != counted) return DDERR_INVALIDCAPS;
  if (flipping && desc.dwBackBufferCount != 1)
    return desc.dwBackBufferCount == 0 ? DDERR_INVALIDPARAMS : DDERR_UNSUPPORTED;
  if (flipping && !owner.ExclusiveInForce()) return DDERR_NOEXCLUSIVEMODE;
  // Checked after the caps and exclusive mode, so an invalid request is answered as such even when
  // a primary exists.
  if (owner.primary) return DDERR_PRIMARYSURFACEALREADYEXISTS;

  const ScreenMode mode = platform::CurrentScreenMode();
  const PixelLayout layout = DisplayLayout(mode);
  // A negative mode size becomes 0, which NewSurface refuses as DDERR_INVALIDPARAMS.
  const DWORD width = static_cast<DWORD>(std::max(mode.width, 0));
  const DWORD height = static_cast<DWORD>(std::max(mode.height, 0));
  HRESULT error = DD_OK;
  const DWORD frontCaps = caps | DDSCAPS_VISIBLE | (flipping ? DDSCAPS_FRONTBUFFER : 0);
  Surface* front = NewSurface(owner, shared, SurfaceKind::Primary, frontCaps, layout, width, height, error);
  if (!front) return error;
  if (flipping) {
    // Of the requested caps, the back buffer takes only 3DDEVICE.
    const DWORD backCaps = DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX | (caps & DDSCAPS_3DDEVICE);
    Surface* back = NewSurface(owner, shared, SurfaceKind::BackBuffer, backCaps, layout, width, height, error);
    if (!back) {
      // The front already made is given up, and the back buffer's error is answered.
      front->Release();
      return error;
    }
    // The front's link counts the back buffer; the back's link to the front is not counted.
    front->backBuffer = back;
    back->frontBuffer = front;
  }
  // Set only once the whole chain exists, so a failed attempt leaves no primary and a later call
  // may try again.
  owner.primary = front;
  made = front;
  return DD_OK;
}

HRESULT CreateOffScreen(DisplayOwner& owner, const std::shared_ptr<DisplayOwner>& shared, const DDSURFACEDESC2& desc,
                        Surface*& made) {
  // Without DDSD_CAPS the surface is a plain off-screen one.
  const DWORD caps = (desc.dwFlags & DDSD_CAPS) ? desc.ddsCaps.dwCaps : DDSCAPS_OFFSCREENPLAIN;
  if (caps & (kChainCaps | kRefusedCaps)) return DDERR_INVALIDCAPS;
  if ((caps & DDSCAPS_SYSTEMMEMORY) && (caps & DDSCAPS_VIDEOMEMORY)) return DDERR_INVALIDCAPS;
  if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
  if (desc.dwFlags & DDSD_BACKBUFFERCOUNT) return DDERR_INVALIDPARAMS;
  // The display's layout unless an explicit pixel format names one this layer knows.
  PixelLayout layout = DisplayLayout(platform::CurrentScreenMode());
  if (desc.dwFlags & DDSD_PIXELFORMAT) {
    auto named = platform::LayoutFromFormat(desc.ddpfPixelFormat);
    if (!named) return DDERR_INVALIDPIXELFORMAT;
    layout = *named;
  }
  HRESULT error = DD_OK;
  Surface* surface =
      NewSurface(owner, shared, SurfaceKind::OffScreen, caps, layout, desc.dwWidth, desc.dwHeight, error);
  if (!surface) return error;
  made = surface;
  return DD_OK;
}

}  // namespace

HRESULT IDirectDraw7::CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** surface, void* outer) {
  DirectDraw* self = FindDirectDraw(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!surface) return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  // dwSize must equal that of DDSURFACEDESC2 exactly.
  if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  DisplayOwner& owner = *self->owner;
  if (!owner.levelSet) return DDERR_NOCOOPERATIVELEVELSET;

  Surface* made = nullptr;
  // Primary only when DDSD_CAPS is set and its caps include PRIMARYSURFACE; anything else goes to
  // the off-screen path.
  const bool primary = (desc->dwFlags & DDSD_CAPS) && (desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE);
  HRESULT result =
      primary ? CreatePrimary(owner, self->owner, *desc, made) : CreateOffScreen(owner, self->owner, *desc, made);
  if (result != DD_OK) return result;
  // The source key is set on the returned surface only; a flipping primary's back buffer gets
  // none.
  if (desc->dwFlags & DDSD_CKSRCBLT) {
    made->hasKey = true;
    made->key = desc->ddckCKSrcBlt;
  }
  *surface = made;
  return DD_OK;
}
