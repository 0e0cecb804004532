// Starting the window system afresh between tests.
#include "platform/user/UserState.h"
#include "platform/user/UserTesting.h"

namespace platform {

// Clears every window, class, message, context, registration, held key and button, and every mode
// and setting the window system keeps, so the next test starts from nothing.
void ResetWindowSystem() {
  user::ForgetHostWindows();
  user::ForgetAllWindows();
  user::ForgetAllClasses();
  user::ForgetAllMessages();
  user::ForgetAllDeviceContexts();
  user::ForgetAllAccelerators();
  user::ForgetSessionWindows();
  user::ForgetTakenKeys();
  user::ForgetHostKeys();
  user::ForgetHostButtons();
  user::ResetActivation();
  user::ResetCapture();
  user::ResetCursor();
  user::ResetScreenMode();
  user::ResetTimerRequests();
  user::ResetSystemParameters();
}

}  // namespace platform
