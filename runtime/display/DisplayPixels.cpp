// The display's pixel format: its code from the primary surface's masks, colours turned into
// pixel values, and clearing the drawing target with one colour.
#include "runtime/display/DisplayInternals.h"

namespace {

constexpr DWORD kGreenMask565 = 0x07E0;
constexpr DWORD kRedInLowByte = 0x0000FF;

}  // namespace

std::int32_t PixelFormatCodeFor(std::int32_t depth, DWORD redMask, DWORD greenMask) {
  switch (depth) {
    case 16:
      return greenMask == kGreenMask565 ? kPixel565 : kPixel555;
    case 24:
      return redMask == kRedInLowByte ? kPixel24RedLow : kPixel24RedHigh;
    case 32:
      return redMask == kRedInLowByte ? kPixel32RedLow : kPixel32RedHigh;
    default:
      return kPixelOther;
  }
}

void ReadPixelFormat() {
  IDirectDrawSurface7* primary = Display.primarySurface;
  if (!primary) return;
  Display.primaryDesc.dwSize = sizeof(DDSURFACEDESC2);
  // Only the masks are wanted; the lock is the one call that reports them with the pitch.
  if (primary->Lock(nullptr, &Display.primaryDesc, DDLOCK_WAIT, nullptr) != DD_OK) return;
  primary->Unlock(nullptr);
  const DDPIXELFORMAT& format = Display.primaryDesc.ddpfPixelFormat;
  Display.pixelFormat = PixelFormatCodeFor(Display.displayDepth, format.dwRBitMask, format.dwGBitMask);
}

std::uint32_t ColourToPixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  switch (Display.displayDepth) {
    case 15:
      return (red / 8) * 1024 + (green / 8) * 32 + blue / 8;
    case 16:
      return (red / 8) * 2048 + (green / 4) * 32 + blue / 8;
    case 24:
    case 32:
      if (Display.pixelFormat == kPixel24RedLow || Display.pixelFormat == kPixel32RedLow)
        return blue * 65536 + green * 256 + red;
      return red * 65536 + green * 256 + blue;
    default:
      return 0;
  }
}

void ClearDisplay(std::uint32_t colour) {
  // At 8 bits and below the caller passes a palette index, used as it is.
  if (Display.displayDepth > 8) colour = ColourToPixel(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  Display.fillEffect.dwSize = sizeof(DDBLTFX);
  Display.fillEffect.dwFillColor = colour;
  if (Display.targetSurface)
    Display.targetSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &Display.fillEffect);
}
