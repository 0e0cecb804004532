// Flip: the front and back buffers exchange their memory and the new front goes to the host.
#include <utility>

#include "platform/ddraw/DDrawObjects.h"

using namespace platform::ddraw;

namespace {

// Hands the front buffer to the host as X8R8G8B8, converting other depths first (8-bit
// indices show as grey levels).
void Present(Surface& front, bool waitForRetrace) {
  platform::FramePixels frame{};
  frame.width = front.width;
  frame.height = front.height;
  if (platform::LayoutInfo(front.layout).bytesPerPixel == 4) {
    frame.pixels = reinterpret_cast<const std::uint32_t*>(front.pixels.get());
    frame.pitchInPixels = front.pitch / 4;
  } else {
    front.frame.resize(static_cast<std::size_t>(front.width) * front.height);
    platform::PixelView converted{reinterpret_cast<BYTE*>(front.frame.data()), front.width, front.height,
                                  front.width * 4, platform::PixelLayout::Xrgb8888};
    platform::CopyPixels(converted, 0, 0, front.View(), RECT{0, 0, front.width, front.height}, nullptr);
    frame.pixels = front.frame.data();
    frame.pitchInPixels = front.width;
  }
  platform::HostBackend().PresentExclusiveFrame(frame, waitForRetrace);
}

}  // namespace

HRESULT IDirectDrawSurface7::Flip(IDirectDrawSurface7* target, DWORD flags) {
  Surface* self = FindSurface(this);
  if (!self) return DDERR_INVALIDOBJECT;
  Surface* back = self->backBuffer;
  if (!back) return DDERR_NOTFLIPPABLE;
  if (target && FindSurface(target) != back) return DDERR_INVALIDPARAMS;
  if (self->lost || back->lost) return DDERR_SURFACELOST;
  if (!self->owner->ExclusiveInForce()) return DDERR_NOEXCLUSIVEMODE;
  if (self->Busy() || back->Busy()) return DDERR_SURFACEBUSY;
  std::swap(self->pixels, back->pixels);
  Present(*self, (flags & DDFLIP_WAIT) && !(flags & DDFLIP_NOVSYNC));
  return DD_OK;
}
