// The desktop's size and colour depth, read from the system.
#include "runtime/window/Desktop.h"

#include "platform/user/DisplaySettings.h"
#include "platform/user/Metrics.h"

std::int32_t DesktopWidth() { return GetSystemMetrics(SM_CXSCREEN); }

std::int32_t DesktopHeight() { return GetSystemMetrics(SM_CYSCREEN); }

std::int32_t DesktopBitsPerPixel() {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return 0;
  return static_cast<std::int32_t>(mode.dmBitsPerPel);
}
