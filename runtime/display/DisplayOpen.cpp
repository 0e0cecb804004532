// Opening the exclusive full-screen display on the base window, its flipping chain, and the
// steps both kinds of display share: blacking the new surfaces and the failure path.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/Cursor.h"
#include "platform/user/MultimediaTimer.h"
#include "platform/user/Window.h"
#include "platform/user/WindowGeometry.h"
#include "runtime/display/DisplayInternals.h"
#include "runtime/display/Sprites.h"

namespace {

// Only the low 16 bits of a full-screen size or depth count, as a signed value.
std::int32_t LowWordSigned(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

// The primary with one back buffer behind it, both able to carry a 3D device.
bool CreateFullScreenSurfaces() {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.dwBackBufferCount = 1;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
  if (Display.directDraw->CreateSurface(&desc, &Display.primarySurface, nullptr) != DD_OK) return false;
  DDSCAPS2 caps{DDSCAPS_BACKBUFFER | DDSCAPS_3DDEVICE, 0, 0, 0};
  return Display.primarySurface->GetAttachedSurface(&caps, &Display.backBuffer) == DD_OK;
}

void PaintBlack(IDirectDrawSurface7* surface) {
  HDC dc = nullptr;
  if (!surface || surface->GetDC(&dc) != DD_OK) return;
  RECT whole{0, 0, Display.targetWidth, Display.targetHeight};
  FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  surface->ReleaseDC(dc);
}

}  // namespace

std::int32_t OpenFullDisplay(std::int32_t width, std::int32_t height, std::int32_t depth, const char* title) {
  CloseDisplay();
  Display.saveSprites = SaveAllSpriteContents;
  const std::int32_t w = LowWordSigned(width);
  const std::int32_t h = LowWordSigned(height);
  SetWindowTextA(Display.screenWindow, title);
  MoveWindow(Display.screenWindow, 0, 0, w, h, TRUE);
  if (!Display.screenWindow || !Display.directDraw) return FailDisplayOpen();

  Display.targetWidth = Display.displayWidth = w;
  Display.targetHeight = Display.displayHeight = h;
  Display.displayDepth = LowWordSigned(depth);
  ShowCursor(FALSE);
  Display.cursorHidden = 1;

  IDirectDraw7* directDraw = Display.directDraw;
  if (directDraw->SetCooperativeLevel(Display.screenWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) != DD_OK)
    return FailDisplayOpen();
  // Negative sizes become huge unsigned ones here, which the mode change refuses.
  if (directDraw->SetDisplayMode(static_cast<DWORD>(w), static_cast<DWORD>(h), static_cast<DWORD>(Display.displayDepth),
                                 0, 0) != DD_OK)
    return FailDisplayOpen();
  if (!CreateFullScreenSurfaces()) return FailDisplayOpen();

  ShowWindow(Display.screenWindow, SW_SHOWMAXIMIZED);
  ClearScreenSurfaces();
  DWORD frequency = 0;  // stays 0 when the refresh rate is not known
  directDraw->GetMonitorFrequency(&frequency);
  Display.monitorFrequency = frequency;
  ReadPixelFormat();
  Display.active = 1;
  Display.present = PresentFullScreen;
  timeBeginPeriod(1);
  return 1;
}

void ClearScreenSurfaces() {
  PaintBlack(Display.backBuffer);
  if (!Display.windowed) PaintBlack(Display.primarySurface);
  Display.targetSurface = Display.backBuffer;
}

std::int32_t FailDisplayOpen() {
  ReleaseDisplayResources();
  // Nothing is open, so no later close would undo a default limit this open set.
  if (Display.frameLimitDefaulted) SetFrameLimit(0);
  Display.displayWidth = 0;
  Display.displayHeight = 0;
  return 0;
}
