// The default window procedure: what a window does with the messages its own procedure passes on.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PixelDc.h"
#include "platform/user/Paint.h"
#include "platform/user/UserState.h"

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  using namespace platform::user;
  const Window* record = WindowOf(window);
  if (!record) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_ERASEBKGND: {
      const WindowClass* windowClass = ClassOfAtom(record->classAtom);
      if (!windowClass || !windowClass->background) return 0;
      // Window contexts have no pixels yet; a context over pixels (a surface's) is filled.
      auto dc = reinterpret_cast<HDC>(wParam);
      if (platform::IsPixelDc(dc)) {
        RECT client = ClientArea(*record);
        FillRect(dc, &client, windowClass->background);
      }
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return 0;
  }
}
