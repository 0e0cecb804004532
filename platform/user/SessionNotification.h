// Session notifications ("Wtsapi32.dll"): windows that hear, as WM_WTSSESSION_CHANGE, when the
// user locks or unlocks the session.
#pragma once

#include "platform/user/UserTypes.h"

// Whose sessions a window hears of.
constexpr DWORD NOTIFY_FOR_THIS_SESSION = 0;
constexpr DWORD NOTIFY_FOR_ALL_SESSIONS = 1;

// WM_WTSSESSION_CHANGE's wParam for a lock and an unlock; lParam is the session's number.
constexpr WPARAM WTS_SESSION_LOCK = 7;
constexpr WPARAM WTS_SESSION_UNLOCK = 8;

// Makes the window hear of session changes until it is unregistered or destroyed; registering
// again changes nothing. FALSE for an unknown window or other flags than the two above.
BOOL WTSRegisterSessionNotification(HWND window, DWORD flags);
// Stops the window hearing of them. FALSE for an unknown window.
BOOL WTSUnRegisterSessionNotification(HWND window);
