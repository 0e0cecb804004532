// Opening a display inside a window the caller owns: the desktop's primary with a clipper, a
// back buffer of the display's size, the window's borders, and subclassing the window once.
#include <cstdint>

#include "platform/gdi/DeviceContext.h"
#include "platform/kernel/Module.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowGeometry.h"
#include "runtime/display/DisplayInternals.h"
#include "runtime/display/Sprites.h"

namespace {

constexpr std::int32_t kDefaultWindowedFrameLimit = 60;
constexpr DWORD NOTIFY_FOR_THIS_SESSION = 0;

using RegisterSessionNotificationProc = BOOL (*)(HWND window, DWORD flags);

// Each step only when the one before worked; the back buffer takes the desktop's format.
bool CreateWindowedSurfaces() {
  IDirectDraw7* directDraw = Display.directDraw;
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_3DDEVICE;
  if (directDraw->CreateSurface(&desc, &Display.primarySurface, nullptr) != DD_OK) return false;
  if (directDraw->CreateClipper(0, &Display.clipper, nullptr) != DD_OK) return false;
  if (Display.clipper->SetHWnd(0, Display.screenWindow) != DD_OK) return false;
  if (Display.primarySurface->SetClipper(Display.clipper) != DD_OK) return false;
  desc = {};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.dwWidth = static_cast<DWORD>(Display.targetWidth);
  desc.dwHeight = static_cast<DWORD>(Display.targetHeight);
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
  return directDraw->CreateSurface(&desc, &Display.backBuffer, nullptr) == DD_OK;
}

// Asks for the session's lock and unlock messages where the system offers them.
void RegisterSessionNotification(HWND window) {
  HMODULE module = LoadLibraryA("Wtsapi32.dll");
  if (!module) return;
  auto registerWindow =
      reinterpret_cast<RegisterSessionNotificationProc>(GetProcAddress(module, "WTSRegisterSessionNotification"));
  if (registerWindow) registerWindow(window, NOTIFY_FOR_THIS_SESSION);
  FreeLibrary(module);
}

// Puts DisplaySubclassProc in front of the window's own procedure, once per window: the
// subclass stays after the display closes, and a second open finds it in place.
void SubclassDisplayWindow(HWND window) {
  if (GetPropA(window, kSubclassedProperty)) return;
  const LONG_PTR old = SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&DisplaySubclassProc));
  Display.oldWindowProc = reinterpret_cast<WNDPROC>(old);
  // Each window keeps its own procedure: a display opened later in another window must not
  // send this window's messages to that one's procedure.
  SetPropA(window, kOldProcedureProperty, reinterpret_cast<HANDLE>(old));
  SetPropA(window, kSubclassedProperty, reinterpret_cast<HANDLE>(std::uintptr_t{1}));
  RegisterSessionNotification(window);
}

}  // namespace

std::int32_t OpenDisplayInWindow(HWND window, std::int32_t offsetLeft, std::int32_t offsetTop, std::int32_t width,
                                 std::int32_t height, std::int32_t stretch, std::int32_t marginRight,
                                 std::int32_t marginBottom) {
  CloseDisplay();
  Display.saveSprites = SaveAllSpriteContents;
  if (!window || !Display.directDraw) return FailDisplayOpen();

  Display.screenWindow = window;
  Display.targetWidth = Display.displayWidth = width;
  Display.targetHeight = Display.displayHeight = height;
  HDC dc = GetDC(window);
  Display.displayDepth = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(window, dc);
  if (Display.frameLimit == 0) {
    SetFrameLimit(kDefaultWindowedFrameLimit);
    Display.frameLimitDefaulted = 1;
  } else {
    Display.frameLimitDefaulted = 0;
  }
  Display.windowed = 1;

  if (Display.directDraw->SetCooperativeLevel(window, DDSCL_NORMAL) != DD_OK) return FailDisplayOpen();
  if (!CreateWindowedSurfaces()) return FailDisplayOpen();
  ClearScreenSurfaces();

  Display.offsetLeft = offsetLeft;
  Display.offsetTop = offsetTop;
  Display.marginRight = marginRight;
  Display.marginBottom = marginBottom;
  Display.stretch = stretch;
  ComputeWindowBorders();
  SubclassDisplayWindow(window);

  ReadPixelFormat();
  Display.present = PresentWindowed;
  Display.active = 1;
  return 1;
}

void ComputeWindowBorders() {
  RECT window{};
  RECT client{};
  GetWindowRect(Display.screenWindow, &window);
  GetClientRect(Display.screenWindow, &client);
  POINT topLeft{client.left, client.top};
  POINT bottomRight{client.right, client.bottom};
  ClientToScreen(Display.screenWindow, &topLeft);
  ClientToScreen(Display.screenWindow, &bottomRight);
  Display.borderLeft = WrapAdd(Display.offsetLeft, WrapSub(topLeft.x, window.left));
  Display.borderTop = WrapAdd(Display.offsetTop, WrapSub(topLeft.y, window.top));
  Display.borderRight = WrapAdd(Display.marginRight, WrapSub(window.right, bottomRight.x));
  Display.borderBottom = WrapAdd(Display.marginBottom, WrapSub(window.bottom, bottomRight.y));
}

WNDPROC OldWindowProcOf(HWND window) {
  if (HANDLE kept = GetPropA(window, kOldProcedureProperty))
    return reinterpret_cast<WNDPROC>(reinterpret_cast<std::uintptr_t>(kept));
  return Display.oldWindowProc;
}
