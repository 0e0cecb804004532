// Starting the window system afresh between tests.
#include "platform/user/UserState.h"
#include "platform/user/UserTesting.h"

namespace platform {

void ResetWindowSystem() {
  user::ForgetAllWindows();
  user::ForgetAllClasses();
  user::ForgetAllMessages();
  user::ForgetAllDeviceContexts();
  user::ForgetTakenKeys();
  user::ForgetHostKeys();
  user::ResetActivation();
  user::ResetCursor();
  user::ResetScreenMode();
  user::ResetTimerRequests();
}

}  // namespace platform
