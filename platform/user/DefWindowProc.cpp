// The default window procedure: what a window does with the messages its own procedure passes on.
#include <cstdint>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/Paint.h"
#include "platform/user/UserState.h"

namespace {

// Class backgrounds below this are system colours plus 1, not brushes.
constexpr std::uintptr_t kSystemColourBrushes = 32;

// Fills the window's client area with the class background.
void EraseWithClassBrush(const platform::user::Window& window, HDC dc, HBRUSH background) {
  RECT client = platform::user::ClientArea(window);
  auto value = reinterpret_cast<std::uintptr_t>(background);
  if (value >= kSystemColourBrushes) {
    FillRect(dc, &client, background);
    return;
  }
  HBRUSH brush = CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1));
  FillRect(dc, &client, brush);
  DeleteObject(brush);
}

}  // namespace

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
      EraseWithClassBrush(*record, reinterpret_cast<HDC>(wParam), windowClass->background);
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
