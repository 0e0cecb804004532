// The program's top-level windows on the host: which of them the host shows, and the picture
// of each one's client area, made of its erased background and what displays blit into it.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/user/UserTypes.h"

namespace platform {

// The window an exclusive full-screen display took (null: none). The host shows that display
// instead, so the window is taken off the host at once; when the display lets it go, it comes
// back at its next change (a closing display hides it first, so it never flashes up).
void SetExclusiveDisplayWindow(HWND window);

// A blit put these pixels on the screen with their top-left corner at (screenX, screenY), for
// `window` (a clipper's window): the part inside the window's client area goes into its
// top-level window's picture, which the host then shows. Nothing for a window the host does
// not show.
void ShowScreenPixelsInWindow(HWND window, const FramePixels& pixels, int screenX, int screenY);

}  // namespace platform
