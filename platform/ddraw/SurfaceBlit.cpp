// Blt (colour fill, copy, stretch, conversion; clipped) and BltFast (1:1, never clipped).
#include <algorithm>

#include "platform/ddraw/DDrawObjects.h"

using namespace platform::ddraw;

namespace {

constexpr DWORD kBltFlags = DDBLT_ASYNC | DDBLT_COLORFILL | DDBLT_KEYSRC | DDBLT_WAIT | DDBLT_DONOTWAIT;
constexpr DWORD kBltFastFlags = DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT | DDBLTFAST_DONOTWAIT;

bool Empty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT Whole(const Surface& surface) { return RECT{0, 0, surface.width, surface.height}; }

// The source's colour key, when the caller asked for it and the source has one.
const platform::KeyRange* SourceKey(const Surface& source, bool wanted, platform::KeyRange& key) {
  if (!wanted || !source.hasKey) return nullptr;
  key = {source.key.dwColorSpaceLowValue, source.key.dwColorSpaceHighValue};
  return &key;
}

}  // namespace

HRESULT IDirectDrawSurface7::Blt(RECT* destRect, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags,
                                 DDBLTFX* fx) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (flags & ~kBltFlags) return DDERR_UNSUPPORTED;
  if (destRect && Empty(*destRect)) return DDERR_INVALIDRECT;
  const RECT target = destRect ? *destRect : Whole(*self);

  if (flags & DDBLT_COLORFILL) {
    if (!fx || fx->dwSize != sizeof(DDBLTFX)) return DDERR_INVALIDPARAMS;
    if (self->lost) return DDERR_SURFACELOST;
    if (self->Busy()) return DDERR_SURFACEBUSY;
    RECT clipped{std::max<LONG>(target.left, 0), std::max<LONG>(target.top, 0),
                 std::min<LONG>(target.right, self->width), std::min<LONG>(target.bottom, self->height)};
    if (!Empty(clipped)) platform::FillPixels(self->View(), clipped, fx->dwFillColor);
    return DD_OK;
  }

  if (!source) return DDERR_INVALIDPARAMS;
  Surface* from = FindSurface(source);
  if (!from) return DDERR_INVALIDOBJECT;
  if (self->lost || from->lost) return DDERR_SURFACELOST;
  if (self->Busy() || from->Busy()) return DDERR_SURFACEBUSY;
  if (sourceRect && Empty(*sourceRect)) return DDERR_INVALIDRECT;
  const RECT area = sourceRect ? *sourceRect : Whole(*from);
  platform::KeyRange key{};
  platform::StretchPixels(self->View(), target, from->View(), area, SourceKey(*from, flags & DDBLT_KEYSRC, key));
  return DD_OK;
}

HRESULT IDirectDrawSurface7::BltFast(DWORD x, DWORD y, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (flags & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
  if (flags & ~kBltFastFlags) return DDERR_INVALIDPARAMS;
  if (!source) return DDERR_INVALIDPARAMS;
  Surface* from = FindSurface(source);
  if (!from) return DDERR_INVALIDOBJECT;
  if (self->lost || from->lost) return DDERR_SURFACELOST;
  if (self->Busy() || from->Busy()) return DDERR_SURFACEBUSY;

  const RECT area = sourceRect ? *sourceRect : Whole(*from);
  if (Empty(area) || area.left < 0 || area.top < 0 || area.right > from->width || area.bottom > from->height)
    return DDERR_INVALIDRECT;
  // Unsigned 64-bit sums: a position that came from a negative number is far outside.
  if (std::uint64_t{x} + static_cast<std::uint64_t>(area.right - area.left) > static_cast<std::uint64_t>(self->width) ||
      std::uint64_t{y} + static_cast<std::uint64_t>(area.bottom - area.top) > static_cast<std::uint64_t>(self->height))
    return DDERR_INVALIDRECT;
  platform::KeyRange key{};
  platform::CopyPixels(self->View(), static_cast<int>(x), static_cast<int>(y), from->View(), area,
                       SourceKey(*from, flags & DDBLTFAST_SRCCOLORKEY, key));
  return DD_OK;
}
