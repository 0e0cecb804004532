// Display modes and the raster: setting and restoring the mode, reading it, the scan line
// and the refresh rate.
#include <algorithm>

#include "platform/ddraw/DDrawObjects.h"
#include "platform/user/Screen.h"

using namespace platform::ddraw;
using platform::ScreenMode;

namespace {

// Larger than any screen; keeps sizes and pitches far from overflow.
constexpr DWORD kMaxModeSide = 16384;

// Lines of vertical blank after the visible ones: about 5 % of the frame, as on a CRT timing
// (768 visible lines give 806 in all).
int BlankLines(int visibleLines) { return std::max(3, visibleLines / 20); }

}  // namespace

HRESULT IDirectDraw7::SetDisplayMode(DWORD width, DWORD height, DWORD depth, DWORD refreshRate, DWORD) {
  DirectDraw* self = FindDirectDraw(this);
  if (!self) return DDERR_INVALIDOBJECT;
  DisplayOwner& owner = *self->owner;
  if (!owner.exclusive || owner.suspended) return DDERR_NOEXCLUSIVEMODE;
  if (width == 0 || height == 0 || width > kMaxModeSide || height > kMaxModeSide) return DDERR_INVALIDMODE;
  if (!platform::LayoutForDepth(static_cast<int>(depth))) return DDERR_INVALIDMODE;
  // The host keeps its own refresh rate; a program may only ask for that one.
  const int hostRefresh = platform::HostBackend().DesktopMode().refreshHz;
  if (refreshRate != 0 && static_cast<int>(refreshRate) != hostRefresh) return DDERR_INVALIDMODE;
  ScreenMode mode{static_cast<int>(width), static_cast<int>(height), static_cast<int>(depth), hostRefresh};
  return TakeScreen(owner, mode) ? DD_OK : DDERR_INVALIDMODE;
}

HRESULT IDirectDraw7::RestoreDisplayMode() {
  DirectDraw* self = FindDirectDraw(this);
  if (!self) return DDERR_INVALIDOBJECT;
  ReleaseScreen(*self->owner, false);
  return DD_OK;
}

HRESULT IDirectDraw7::GetDisplayMode(DDSURFACEDESC2* desc) {
  if (!FindDirectDraw(this)) return DDERR_INVALIDOBJECT;
  if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  ScreenMode mode = platform::CurrentScreenMode();
  platform::PixelLayout layout = platform::LayoutForDepth(mode.bitsPerPixel).value_or(platform::PixelLayout::Xrgb8888);
  const int width = std::clamp<int>(mode.width, 0, kMaxModeSide);
  *desc = {};
  desc->dwSize = sizeof(DDSURFACEDESC2);
  desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  desc->dwWidth = static_cast<DWORD>(width);
  desc->dwHeight = static_cast<DWORD>(std::clamp<int>(mode.height, 0, kMaxModeSide));
  desc->lPitch = PitchFor(width, layout);
  platform::DescribeLayout(layout, desc->ddpfPixelFormat);
  return DD_OK;
}

HRESULT IDirectDraw7::GetScanLine(DWORD* line) {
  if (!FindDirectDraw(this)) return DDERR_INVALIDOBJECT;
  if (!line) return DDERR_INVALIDPARAMS;
  ScreenMode mode = platform::CurrentScreenMode();
  const std::int64_t refresh = mode.refreshHz > 0 ? std::min(mode.refreshHz, 1000) : 60;
  const std::int64_t visible = std::clamp<int>(mode.height, 1, kMaxModeSide);
  const std::int64_t total = visible + BlankLines(static_cast<int>(visible));
  // A frame starts at every multiple of the period, where the host's retrace wait ends: line 0
  // first, the blank last.
  const std::int64_t period = 1'000'000'000 / refresh;
  std::int64_t phase = platform::HostBackend().MonotonicNanoseconds() % period;
  if (phase < 0) phase += period;
  const std::int64_t current = phase * total / period;
  if (current >= visible) return DDERR_VERTICALBLANKINPROGRESS;
  *line = static_cast<DWORD>(current);
  return DD_OK;
}

HRESULT IDirectDraw7::GetMonitorFrequency(DWORD* hertz) {
  if (!FindDirectDraw(this)) return DDERR_INVALIDOBJECT;
  if (!hertz) return DDERR_INVALIDPARAMS;
  const int refresh = platform::CurrentScreenMode().refreshHz;
  if (refresh <= 0) return DDERR_UNSUPPORTED;
  *hertz = static_cast<DWORD>(refresh);
  return DD_OK;
}
