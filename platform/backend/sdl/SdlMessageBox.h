// Message boxes on the host through SDL: the program's buttons labelled and bound to Return and
// Escape, shown over the full-screen window when it is on the screen.
#pragma once

#include <SDL_video.h>

#include "platform/backend/Backend.h"

namespace platform::sdl {

// Shows the box, as a child of `screenWindow` when that is not null and not minimized or
// hidden, and waits for the user. Returns the index of the button pressed (a box closed by the
// window manager counts as Escape), or -1 when SDL cannot show a box or the box has no buttons.
int ShowSdlMessageBox(const MessageBoxRequest& box, SDL_Window* screenWindow);

}  // namespace platform::sdl
