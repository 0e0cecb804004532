// The display's two window procedures: the base window's, which follows the full-screen
// display's focus, and the subclass of a caller's window holding a windowed display.
#include "platform/user/Keys.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "runtime/display/DisplayInternals.h"
#include "runtime/display/Sprites.h"
#include "runtime/input/Mouse.h"

namespace {

constexpr WPARAM WTS_SESSION_LOCK = 7;
constexpr WPARAM WTS_SESSION_UNLOCK = 8;

// Copies the sprites' pixels aside while the surfaces still hold them, once per release of Tab
// or Alt while the focus is here.
void SaveSpritesOnce() {
  if (!Display.saveSprites || Display.spritesSaved) return;
  Display.saveSprites();
  Display.spritesSaved = 1;
}

bool DisplayOpenIn(HWND window) {
  return Display.windowed && Display.displayWidth != 0 && Display.screenWindow == window && Display.primarySurface &&
         Display.backBuffer;
}

}  // namespace

LRESULT BaseWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (Display.windowed) return 0;
      if ((wParam & 0xFFFF) != WA_INACTIVE) {
        Display.spritesSaved = 0;
        Display.active = 1;
      } else {
        // A save at the release of Tab or Alt may be frames old by now: sprites made or drawn
        // into since then would come back stale. The surfaces still hold their pixels when
        // the deactivation arrives, so they are copied again.
        Display.spritesSaved = 0;
        SaveSpritesOnce();
        Display.active = 0;
        UnacquireMouseDevice();
      }
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // The release of Tab or Alt is the start of Alt-Tab: save before the surfaces go.
      if (wParam == VK_TAB || wParam == VK_MENU) SaveSpritesOnce();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 1;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_CLOSE:  // the display's window is closed by closing the display, never by the user
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT DisplaySubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC old = OldWindowProcOf(window);
  switch (message) {
    case WM_SIZE:
      ComputeWindowBorders();
      RepaintWindowedDisplay();
      return CallWindowProcA(old, window, message, wParam, lParam);
    case WM_PAINT: {
      const LRESULT result = CallWindowProcA(old, window, message, wParam, lParam);
      RepaintWindowedDisplay();
      return result;
    }
    case WM_WTSSESSION_CHANGE:
      if (wParam == WTS_SESSION_LOCK) {
        SaveAllSpriteContents();
      } else if (wParam == WTS_SESSION_UNLOCK && DisplayOpenIn(window)) {
        Display.primarySurface->Restore();
        Display.backBuffer->Restore();
        RestoreAllSpriteContents();
      }
      return 0;
    default:
      return CallWindowProcA(old, window, message, wParam, lParam);
  }
}
