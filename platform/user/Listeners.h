// What the host does, passed on to the services that need it: the foreground window changes
// when the host window gains or loses the focus, and raw keys and mouse motion go to the input
// devices. Both arrive through the message pump, which takes the host's events.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/kernel/Types.h"

namespace platform {

// Called when the foreground window changed: on a loss after the window that lost the focus
// received its WM_ACTIVATE, on a gain before the window that gains it receives its own.
using FocusListener = void (*)(HWND newForeground, HWND oldForeground);
// Called with every key, mouse motion, wheel and button event from the host, in order.
using InputListener = void (*)(const HostEvent& event);

// Registering the same listener twice has no further effect.
void AddFocusListener(FocusListener listener);
void RemoveFocusListener(FocusListener listener);
void AddInputListener(InputListener listener);
void RemoveInputListener(InputListener listener);

// Takes every pending host event and turns it into focus changes, window messages and input
// listener calls. PeekMessageA runs it before it looks at the queue.
void PumpHostEvents();

}  // namespace platform
