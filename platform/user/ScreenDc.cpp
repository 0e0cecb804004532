// CreateDCA for the screen: an information context of the mode now in force.
#include "platform/user/ScreenDc.h"

#include <strings.h>

#include "platform/gdi/InfoDc.h"
#include "platform/user/Screen.h"

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR /*output*/, const DEVMODEA* /*mode*/) {
  if (!driver || device || strcasecmp(driver, "DISPLAY") != 0) return nullptr;
  const platform::ScreenMode screen = platform::CurrentScreenMode();
  return platform::CreateScreenDc(screen.width, screen.height, screen.bitsPerPixel);
}
