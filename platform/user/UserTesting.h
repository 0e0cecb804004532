// Test controls of the window system: a fresh start between tests.
#pragma once

namespace platform {

// Forgets every window (sending nothing), class, queued message and device context handed
// out; the program has the focus again; the cursor is at (0, 0), free, with a display count of
// 0; timer requests and a display's screen mode are dropped. Focus and input listeners stay.
void ResetWindowSystem();

}  // namespace platform
