// How windows hang together: parents, owners, children, walks over them, and class names.
#pragma once

#include "platform/user/UserTypes.h"

// Called for each window of a walk with the caller's value; FALSE stops the walk.
using WNDENUMPROC = BOOL (*)(HWND window, LPARAM data);

// GetWindow's relation.
constexpr UINT GW_OWNER = 4;

// A child's parent; a top-level WS_POPUP window's owner; null for any other window (an owned
// overlapped window included) and for an unknown one.
HWND GetParent(HWND window);
// GW_OWNER: a top-level window's owner (null for a child). Null for any other relation and for
// an unknown window.
HWND GetWindow(HWND window, UINT relation);
// TRUE when `window` lies below `parent` through parent links (a window is not its own child).
BOOL IsChild(HWND parent, HWND window);

// Walks the top-level windows, oldest first; windows made or destroyed by the callback during
// the walk are not visited. FALSE when the callback stopped the walk, or for a null callback.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM data);
// Walks every window below the parent: each child, oldest first, followed by the windows below
// it. A null parent walks the top-level windows as EnumWindows does. FALSE when the callback
// stopped the walk, for a null callback or for an unknown parent.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data);

// Copies the name of the window's class, at most size - 1 characters and a terminating zero,
// and returns the characters copied; 0 for an unknown window or no room.
int GetClassNameA(HWND window, LPSTR buffer, int size);
