// OpenWindowObject: the window's own class, its outer size and position from the flags, the
// window itself, and the record with its Tab accelerators.
#include <algorithm>

#include "platform/user/Keys.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowGeometry.h"
#include "runtime/core/Heaps.h"
#include "runtime/window/WindowInternals.h"

namespace {

// Style bits other than the library's own flags: with none given, the window gets a caption.
constexpr std::uint32_t kStyleBits = 0xEFFFFFFC;

struct Placement {
  std::int64_t x, y, width, height;
};

LONG Clamp32(std::int64_t value) { return static_cast<LONG>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

// A failed registration is not looked at: CreateWindowExA then fails for want of the class.
void RegisterWindowClass(const WindowClassName& name) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = LibraryWindowProc;
  windowClass.hInstance = ProgramInstance;
  windowClass.hIcon = WindowLibrary ? WindowLibrary->icon : nullptr;
  windowClass.hCursor = WindowLibrary ? WindowLibrary->cursor : nullptr;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = name.text;
  RegisterClassA(&windowClass);
}

// Where the window goes and how large it is, frame included. Sizes are summed in 64 bits, so a
// client size near the limit cannot wrap round.
Placement PlaceWindow(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t flags,
                      DWORD style, HWND parent) {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRect(&frame, style, FALSE);
  Placement place{x, y, std::int64_t{width} + frame.right - frame.left,
                  std::int64_t{height} + frame.bottom - frame.top};
  if ((x == kSystemPosition || y == kSystemPosition) && !(flags & (kCentreOnScreen | kCentreOnParent)))
    place.x = place.y = CW_USEDEFAULT;
  if (flags & kCentreOnScreen) {
    const std::int64_t screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    place.width = std::min(place.width, screenWidth);
    place.height = std::min(place.height, screenHeight);
    place.x = (screenWidth - place.width) / 2;
    place.y = (screenHeight - place.height) / 2;
  }
  if (flags & kCentreOnParent) {
    HWND reference = parent ? parent : GetActiveWindow();
    RECT area{};
    if (reference && GetWindowRect(reference, &area)) {
      place.x = std::max<std::int64_t>(0, area.left + (std::int64_t{area.right} - area.left - place.width) / 2);
      place.y = std::max<std::int64_t>(0, area.top + (std::int64_t{area.bottom} - area.top - place.height) / 2);
    }
  }
  return place;
}

// Tab and Shift+Tab, for a message loop that translates them with the window's table.
void MakeAccelerators(WindowRecord& record) {
  auto* entries = static_cast<ACCEL*>(HeapAlloc(MainHeap, 0, 2 * sizeof(ACCEL)));
  if (entries) {
    entries[0] = {FVIRTKEY | FNOINVERT, VK_TAB, kNextTabStopCommand};
    entries[1] = {FVIRTKEY | FNOINVERT | FSHIFT, VK_TAB, kPreviousTabStopCommand};
  }
  record.acceleratorCount = entries ? 2 : 0;
  record.acceleratorEntries = entries;
  record.acceleratorTable = entries ? CreateAcceleratorTableA(entries, 2) : nullptr;
}

int ShowCommandFor(DWORD style) {
  if (style & WS_MAXIMIZE) return SW_MAXIMIZE;
  return (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
}

}  // namespace

std::intptr_t OpenWindowObject(ObjectNumber number, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, const char* title, std::uint32_t flags, HWND parent) {
  const bool anyNumber = number == AnyNumber;
  const ObjectAllocation allocation = AllocateObject(WindowTable, number);
  auto* record = static_cast<WindowRecord*>(allocation.record);
  if (!record) return 0;
  number = allocation.number;
  const WindowClassName className = ClassNameOf(number);
  RegisterWindowClass(className);

  if (!(flags & kStyleBits)) flags |= WS_CAPTION;
  const bool hidden = (flags & kOpenHidden) != 0;
  flags &= ~kOpenHidden;
  const DWORD style = flags & ~(kCentreOnScreen | kCentreOnParent);
  const Placement place = PlaceWindow(x, y, width, height, flags, style, parent);
  HWND window = CreateWindowExA(0, className.text, title ? title : "", style, Clamp32(place.x), Clamp32(place.y),
                                Clamp32(place.width), Clamp32(place.height), parent, nullptr, ProgramInstance, nullptr);
  if (!window) {
    UnregisterClassA(className.text, ProgramInstance);
    ReleaseObject(WindowTable, number);
    return 0;
  }
  // Only LibraryWindowProc ran while the window was made, and it makes no window: the record is
  // still where AllocateObject put it. It is filled before the window is shown, so the
  // procedure finds it whole; the live word goes last.
  MakeAccelerators(*record);
  record->backgroundColour = -1;
  record->backgroundBrush = nullptr;
  record->mdiClient = nullptr;
  record->window = window;
  SetPropA(window, kWindowIdProperty, reinterpret_cast<HANDLE>(number + 1));
  if (!hidden) ShowWindow(window, ShowCommandFor(style));
  return anyNumber ? number : reinterpret_cast<std::intptr_t>(window);
}
