// The screen as the window system sees it: the desktop's mode, or the mode an exclusive
// display set. GetSystemMetrics and the depth of window device contexts read it.
#pragma once

#include "platform/backend/Backend.h"

namespace platform {

// The mode now in force: the backend's desktop mode until an exclusive display sets another.
ScreenMode CurrentScreenMode();
// Called by the display service when it sets a mode (and with the desktop's when it gives
// the screen back).
void SetCurrentScreenMode(const ScreenMode& mode);

}  // namespace platform
