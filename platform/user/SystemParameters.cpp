// The user's settings the program may read, and the system colours class brushes name.
#include "platform/gdi/GdiObjects.h"
#include "platform/user/Metrics.h"
#include "platform/user/UserState.h"
#include "platform/user/UserTesting.h"

namespace platform::user {
namespace {

// Windows show their contents while they are dragged: the usual setting of desktops today.
constexpr bool kDragFullWindowsAtStart = true;
bool dragFullWindows = kDragFullWindowsAtStart;

}  // namespace

void ResetSystemParameters() { dragFullWindows = kDragFullWindowsAtStart; }

}  // namespace platform::user

namespace platform {

void SetDragFullWindows(bool on) { user::dragFullWindows = on; }

}  // namespace platform

BOOL SystemParametersInfoA(UINT action, UINT /*number*/, LPVOID value, UINT /*update*/) {
  if (action != SPI_GETDRAGFULLWINDOWS || !value) return FALSE;
  *static_cast<BOOL*>(value) = platform::user::dragFullWindows ? TRUE : FALSE;
  return TRUE;
}

DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_BTNFACE:
      return RGB(240, 240, 240);
    default:
      return 0;  // COLOR_WINDOWTEXT, COLOR_BTNTEXT and those we do not know
  }
}
