// Showing a finished frame: the flip of the full-screen display with its message pump and its
// recovery from lost surfaces, the paced blit of a windowed display, and whether the display
// can be seen.
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowGeometry.h"
#include "runtime/display/DisplayInternals.h"
#include "runtime/display/Sprites.h"

namespace {

// The surfaces went while the focus was away; the focus is back, so the mode, the surfaces'
// memory and the sprites' pixels are put back. A recovery that did not work shows as another
// lost flip, which comes here again.
void RecoverLostSurfaces() {
  IDirectDraw7* directDraw = Display.directDraw;
  if (!directDraw) return;
  directDraw->SetCooperativeLevel(Display.screenWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  directDraw->SetDisplayMode(static_cast<DWORD>(Display.targetWidth), static_cast<DWORD>(Display.targetHeight),
                             static_cast<DWORD>(Display.displayDepth), 0, 0);
  directDraw->RestoreAllSurfaces();
  ShowWindow(Display.screenWindow, SW_SHOWMAXIMIZED);
  RestoreAllSpriteContents();
}

void BlitToWindow(RECT& destination, RECT& source) {
  Display.primarySurface->Blt(&destination, Display.backBuffer, &source, DDBLT_WAIT, nullptr);
}

}  // namespace

void PresentFrame() {
  ReleaseTargetDc();
  DrawInto(kBackBufferTarget);
  if (Display.present) Display.present();
  Display.targetSurface = Display.backBuffer;
}

void PresentFullScreen() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // While inactive the surfaces are lost and the screen is someone else's: no flip.
  if (Display.active && Display.primarySurface) {
    if (Display.primarySurface->Flip(nullptr, DDFLIP_WAIT) == DDERR_SURFACELOST) RecoverLostSurfaces();
  }
  // Without a known refresh rate the flip's wait for the retrace is the only pace.
  if (Display.frameLimit != 0 && Display.monitorFrequency != 0) PaceFrame();
}

void PresentWindowed() {
  RECT destination{};
  RECT source{};
  ComputePresentRects(&destination, &source);
  PaceFrame();
  // Blitting while the raster runs through the display area would tear the picture.
  WaitForRasterBelow(destination.bottom);
  if (Display.primarySurface && Display.backBuffer) BlitToWindow(destination, source);
}

void ComputePresentRects(RECT* destination, RECT* source) {
  *destination = {};
  GetWindowRect(Display.screenWindow, destination);
  OffsetRect(destination, Display.borderLeft, Display.borderTop);
  if (Display.stretch) {
    destination->right = WrapSub(destination->right, WrapAdd(Display.borderLeft, Display.borderRight));
    destination->bottom = WrapSub(destination->bottom, WrapAdd(Display.borderTop, Display.borderBottom));
  } else {
    destination->right = WrapAdd(destination->left, Display.targetWidth);
    destination->bottom = WrapAdd(destination->top, Display.targetHeight);
  }
  SetRect(source, 0, 0, Display.targetWidth, Display.targetHeight);
}

void RepaintWindowedDisplay() {
  if (Display.windowed != 1 || !Display.primarySurface || !Display.backBuffer) return;
  RECT destination{};
  RECT source{};
  ComputePresentRects(&destination, &source);
  BlitToWindow(destination, source);
}

std::int32_t IsDisplayActive() {
  if (Display.windowed) return GetForegroundWindow() == Display.screenWindow ? 1 : 0;
  return Display.active;
}
