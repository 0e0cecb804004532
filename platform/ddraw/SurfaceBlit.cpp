// Blt (colour fill, copy, stretch, conversion; clipped; onto the desktop, shown in the clipper's
// window) and BltFast (1:1, never clipped).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/ddraw/DDrawObjects.h"
#include "platform/user/HostWindows.h"

using namespace platform::ddraw;

namespace {

// Any flag outside these gives DDERR_UNSUPPORTED. The wait and async flags are accepted, but
// nothing ever waits.
constexpr DWORD kBltFlags = DDBLT_ASYNC | DDBLT_COLORFILL | DDBLT_KEYSRC | DDBLT_WAIT | DDBLT_DONOTWAIT;
constexpr DWORD kBltFastFlags = DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT | DDBLTFAST_DONOTWAIT;

// Inverted rects count as empty too.
bool Empty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT Whole(const Surface& surface) { return RECT{0, 0, surface.width, surface.height}; }

// The source's colour key, when the caller asked for it and the source has one.
const platform::KeyRange* SourceKey(const Surface& source, bool wanted, platform::KeyRange& key) {
  // The range lives in the caller's `key`, so the pointer stays valid for the blit that uses it.
  if (!wanted || !source.hasKey) return nullptr;
  key = {source.key.dwColorSpaceLowValue, source.key.dwColorSpaceHighValue};
  return &key;
}

// Intersects with the surface bounds; a rect lying outside comes out inverted. For example,
// {700,0,800,10} on a 640-wide surface gives left 700, right 640, which Empty rejects.
RECT Clipped(const RECT& rect, const Surface& surface) {
  return RECT{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, surface.width),
              std::min<LONG>(rect.bottom, surface.height)};
}

// The primary of a program that does not own the screen is the desktop, and a clipper names
// the window a blit onto it is meant for: what lands there shows in that window.
void ShowInClipperWindow(const Surface& screen, const RECT& area) {
  // Only a primary surface with a clipper that names a window is shown.
  if (screen.kind != SurfaceKind::Primary || !screen.clipper || !screen.clipper->window) return;
  const RECT clipped = Clipped(area, screen);
  if (Empty(clipped)) return;
  const int width = clipped.right - clipped.left;
  const int height = clipped.bottom - clipped.top;
  platform::FramePixels pixels{};
  std::vector<std::uint32_t> converted;
  // 4-byte pixels are passed in place, with the row stride given in pixels (pitch / 4). Other
  // layouts are converted into a tightly packed Xrgb8888 copy of the clipped area, whose stride is
  // the width.
  if (platform::LayoutInfo(screen.layout).bytesPerPixel == 4) {
    const BYTE* first = screen.pixels.get() + static_cast<std::ptrdiff_t>(clipped.top) * screen.pitch;
    pixels = {reinterpret_cast<const std::uint32_t*>(first) + clipped.left, width, height, screen.pitch / 4};
  } else {
    converted.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    platform::PixelView view{reinterpret_cast<BYTE*>(converted.data()), width, height, width * 4,
                             platform::PixelLayout::Xrgb8888};
    platform::CopyPixels(view, 0, 0, screen.View(), clipped, nullptr);
    pixels = {converted.data(), width, height, width};
  }
  platform::ShowScreenPixelsInWindow(screen.clipper->window, pixels, clipped.left, clipped.top);
}

}  // namespace

// Without destRect the whole surface is the target. Colour fills are clipped here; copies pass
// both rects unclipped to StretchPixels, which writes only pixels that fall inside both views.
HRESULT IDirectDrawSurface7::Blt(RECT* destRect, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags,
                                 DDBLTFX* fx) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (flags & ~kBltFlags) return DDERR_UNSUPPORTED;
  if (destRect && Empty(*destRect)) return DDERR_INVALIDRECT;
  const RECT target = destRect ? *destRect : Whole(*self);

  if (flags & DDBLT_COLORFILL) {
    // fx is needed only for a colour fill.
    if (!fx || fx->dwSize != sizeof(DDBLTFX)) return DDERR_INVALIDPARAMS;
    if (self->lost) return DDERR_SURFACELOST;
    if (self->Busy()) return DDERR_SURFACEBUSY;
    const RECT clipped = Clipped(target, *self);
    if (!Empty(clipped)) platform::FillPixels(self->View(), clipped, fx->dwFillColor);
    // Called even when the clipped area is empty; ShowInClipperWindow returns early in that case
    // itself.
    ShowInClipperWindow(*self, clipped);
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
  // The unclipped target is passed; ShowInClipperWindow clips it to the screen.
  ShowInClipperWindow(*self, target);
  return DD_OK;
}

HRESULT IDirectDrawSurface7::BltFast(DWORD x, DWORD y, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  // A destination key is refused as unsupported; any other unknown flag is an invalid parameter.
  if (flags & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
  if (flags & ~kBltFastFlags) return DDERR_INVALIDPARAMS;
  if (!source) return DDERR_INVALIDPARAMS;
  Surface* from = FindSurface(source);
  if (!from) return DDERR_INVALIDOBJECT;
  if (self->lost || from->lost) return DDERR_SURFACELOST;
  if (self->Busy() || from->Busy()) return DDERR_SURFACEBUSY;

  // Nothing is clipped: the area must lie inside the source, and its copy must land wholly inside
  // the target. For example, a 32-wide area at x = 620 on a 640-wide target reaches 652 and is
  // rejected.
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
