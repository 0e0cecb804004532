// Closing the display: the frame limit and timer resolution it set, and giving back every
// resource an open display holds (also what a failed open undoes).
#include "platform/user/Cursor.h"
#include "platform/user/MultimediaTimer.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "runtime/core/ObjectTable.h"
#include "runtime/display/DisplayInternals.h"

void CloseDisplay() {
  if (Display.displayWidth == 0) return;
  if (Display.frameLimitDefaulted == 1) SetFrameLimit(0);
  if (!Display.windowed) timeEndPeriod(1);
  ReleaseDisplayResources();
  Display.displayWidth = 0;
  Display.displayHeight = 0;
}

void ReleaseDisplayResources() {
  // The device draws into the back buffer, and sprites live in the display's memory: both go
  // before the surfaces.
  if (releaseQuadDevice) releaseQuadDevice();
  if (Display.spriteTable) FreeAllObjects(Display.spriteTable);
  if (Display.directDraw) Display.directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL);

  // A device context still lent to the drawing library is taken back while its surface lives.
  ReleaseTargetDc();
  if (Display.backBuffer) {
    Display.backBuffer->Release();
    Display.backBuffer = nullptr;
  }
  if (Display.primarySurface) {
    Display.primarySurface->Release();
    Display.primarySurface = nullptr;
  }
  Display.targetSurface = nullptr;
  Display.present = nullptr;

  // Only a cursor the full-screen open hid is shown again, so that the count stays balanced
  // whatever was open (or half open) before.
  if (Display.cursorHidden) {
    ShowCursor(TRUE);
    Display.cursorHidden = 0;
  }
  if (Display.clipper) {
    Display.clipper->Release();
    Display.clipper = nullptr;
  }
  if (Display.windowed) {
    Display.windowed = 0;
    InvalidateRect(Display.screenWindow, nullptr, TRUE);
  }
  Display.screenWindow = Display.baseWindow;
  ShowWindow(Display.baseWindow, SW_HIDE);
}
