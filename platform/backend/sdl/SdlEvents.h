// The host's events in the platform's terms: which SDL events the program sees, and how.
#pragma once

#include <SDL_events.h>

#include "platform/backend/Backend.h"

namespace platform::sdl {

// Fills `out` from an SDL event and answers true, or answers false for an event of no interest
// to the platform (key repeats, keys without a scan code, other windows' business, ...).
// Pure: it reads nothing but the event, so it can be checked without a host.
bool TranslateEvent(const SDL_Event& in, HostEvent& out);

}  // namespace platform::sdl
