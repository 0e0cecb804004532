// The screen mode windows live on, and the system metrics read from it and from our frames.
#include "platform/user/Screen.h"

#include <optional>

#include "platform/user/Metrics.h"
#include "platform/user/UserState.h"

namespace platform {
namespace {

// The mode a display set; none while the desktop's is in force, so the desktop's own changes
// show through.
std::optional<ScreenMode> displayMode;

bool SameMode(const ScreenMode& a, const ScreenMode& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel && a.refreshHz == b.refreshHz;
}

}  // namespace

ScreenMode CurrentScreenMode() { return displayMode ? *displayMode : HostBackend().DesktopMode(); }

void SetCurrentScreenMode(const ScreenMode& mode) {
  if (SameMode(mode, HostBackend().DesktopMode()))
    displayMode.reset();
  else
    displayMode = mode;
}

namespace user {
void ResetScreenMode() { displayMode.reset(); }
}  // namespace user

}  // namespace platform

int GetSystemMetrics(int index) {
  constexpr int kSizingFrame = 4;
  switch (index) {
    case SM_CXSCREEN: return platform::CurrentScreenMode().width;
    case SM_CYSCREEN: return platform::CurrentScreenMode().height;
    // Our window frames, fixed: a caption bar, a sizing frame, a dialog frame, a thin border
    // and a sunken client edge.
    case SM_CYCAPTION: return 19;
    case SM_CXFRAME:
    case SM_CYFRAME: return kSizingFrame;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    // What a window may be sized to: at least a caption with its sizing frame, at most the
    // screen with a sizing frame on each side (ours, fixed like the frames).
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMAXTRACK:
    case SM_CXMAXIMIZED: return platform::CurrentScreenMode().width + 2 * kSizingFrame;
    case SM_CYMAXTRACK:
    case SM_CYMAXIMIZED: return platform::CurrentScreenMode().height + 2 * kSizingFrame;
    default: return 0;
  }
}
