// The window library's records, its process-wide state and the stages of its window procedure,
// shared by the library's files (and read by its tests).
#pragma once

#include <cstdint>

#include "platform/user/Accelerators.h"
#include "platform/user/Messages.h"
#include "runtime/core/ObjectTable.h"
#include "runtime/window/Gadgets.h"
#include "runtime/window/Windows.h"

// The table record of one window.
struct WindowRecord {
  HWND window;  // the live word
  std::int32_t acceleratorCount;
  ACCEL* acceleratorEntries;  // a block on MainHeap
  HACCEL acceleratorTable;
  std::int32_t backgroundColour;  // RGB, -1 for none (the class's colour)
  HBRUSH backgroundBrush;         // a solid brush of that colour, null for none
  HWND mdiClient;                 // the MDI client of an MDI child; never one here
};

// One recorded event, oldest first.
struct WindowEventNode {
  WindowEventNode* next;
  std::int32_t code;
  ObjectNumber window;
};

// The library's process-wide record, zero-filled on MainHeap by StartWindows. Window numbers
// are as wide as an address: a handle of an AnyNumber window does not fit 32 bits.
struct WindowsState {
  std::int32_t eventData;    // the gadget or menu identifier of the last command
  ObjectNumber eventWindow;  // the window of the last message, -1 for none of the library's
  std::int32_t eventType;
  std::int32_t eventCode;  // kGadgetEvent or kMenuEvent
  WindowEventNode* firstEvent;
  WindowEventNode* lastEvent;
  HICON icon;      // the program's icon, for every window class
  HCURSOR cursor;  // the arrow
};

// Live sizing, zero-filled on MainHeap by StartWindows.
struct SizingState {
  std::int32_t active;
  std::int32_t restoreCursor;  // sizing chosen from the keyboard and the mouse not moved since
  POINT savedCursor;
  RECT rect;  // the window rectangle being built, screen coordinates
  RECT startRect;
  std::int32_t edge;  // WMSZ_ code, 0 while none is chosen
  MINMAXINFO limits;
  HWND window;  // the window being sized: other windows' messages pass by
};

// The tables of windows and of gadgets; null until their start routines ran.
extern ObjectTable* WindowTable;
extern ObjectTable* GadgetTable;
// The library's records; null until StartWindows ran (or when MainHeap could not give them).
extern WindowsState* WindowLibrary;
extern SizingState* Sizing;

// Event codes of commands, and the commands of the Tab accelerators.
inline constexpr std::int32_t kGadgetEvent = 13100;
inline constexpr std::int32_t kMenuEvent = 13101;
inline constexpr WORD kNextTabStopCommand = 1212;
inline constexpr WORD kPreviousTabStopCommand = 1213;

// What an MDI child's close and state changes are sent to its MDI client as. The library makes
// no MDI child, so these are never sent here.
inline constexpr UINT WM_MDIDESTROY = 0x0221;
inline constexpr UINT WM_MDIRESTORE = 0x0223;
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;

// The properties the library keeps on windows.
inline constexpr const char* kWindowIdProperty = "Rx_WindowID";  // number + 1
inline constexpr const char* kDropAcceptProperty = "Rx_DropAccept";
inline constexpr const char* kGadgetIdProperty = "Rx_ID";

// "WindowClass_" and the number in signed decimal, for the window of that number.
struct WindowClassName {
  char text[40];
};
WindowClassName ClassNameOf(ObjectNumber number);

// The stages of LibraryWindowProc.
LRESULT SizingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Appends an event unless the newest one is the same; a failed allocation drops it.
void QueueWindowEvent(std::int32_t code, ObjectNumber window);
// Frees every recorded event.
void DropWindowEvents();
// Hands a message from a control to its gadget's handler; NotHandled when the control is null,
// is no gadget's or its kind has no handler.
LRESULT ForwardToGadget(HWND control, HWND parent, UINT message, WPARAM wParam, LPARAM lParam);
// Moves the focus to the next (or previous) enabled, visible tab-stop window below the active
// window, wrapping round.
void CycleFocus(bool backward);
