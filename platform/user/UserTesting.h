// Test controls of the window system: a fresh start between tests, the user's settings, and
// the session's lock and unlock.
#pragma once

#include "platform/user/UserTypes.h"

namespace platform {

// Forgets every window (sending nothing), class, queued message, device context handed out,
// accelerator table and session registration; the program has the focus again and nothing
// has the capture; the cursor is the arrow at (0, 0), free, with a display count of 0; keys
// and buttons are up; timer requests and a display's screen mode are dropped; settings are as
// at start. Focus and input listeners stay.
void ResetWindowSystem();

// Switches the user's "show window contents while dragging" setting (on at start).
void SetDragFullWindows(bool on);

// Posts WM_WTSSESSION_CHANGE with the code (WTS_SESSION_LOCK, WTS_SESSION_UNLOCK) to every
// window registered with WTSRegisterSessionNotification, as the system does when the user
// locks or unlocks the session.
void PostSessionChange(WPARAM code);

}  // namespace platform
