// EnumDisplaySettingsA: the screen mode now in force, in a DEVMODEA.
#include "platform/user/DisplaySettings.h"

#include <cstring>

#include "platform/user/Screen.h"

// Only the screen's current mode can be described. A named device, any mode number other than
// ENUM_CURRENT_SETTINGS, or a null record gives FALSE before the record is touched.
BOOL EnumDisplaySettingsA(LPCSTR device, DWORD mode, DEVMODEA* devMode) {
  if (device || mode != ENUM_CURRENT_SETTINGS || !devMode) return FALSE;
  const platform::ScreenMode screen = platform::CurrentScreenMode();
  *devMode = DEVMODEA{};
  // The copy includes the terminating zero, 8 of the 32 bytes. The rest of the name stays zero
  // from the reset just above.
  std::memcpy(devMode->dmDeviceName, "DISPLAY", sizeof "DISPLAY");
  devMode->dmSize = sizeof(DEVMODEA);
  devMode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  devMode->dmBitsPerPel = static_cast<DWORD>(screen.bitsPerPixel);
  devMode->dmPelsWidth = static_cast<DWORD>(screen.width);
  devMode->dmPelsHeight = static_cast<DWORD>(screen.height);
  devMode->dmDisplayFrequency = static_cast<DWORD>(screen.refreshHz);
  return TRUE;
}
