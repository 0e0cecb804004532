// What the window library's tests share: a fresh window system per test with every library
// window and gadget gone after it, the recorded events, a plain window class whose procedure
// logs what it hears (for children, owners and controls), and a message pump.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/user/Listeners.h"
#include "platform/user/Messages.h"
#include "platform/user/UserTesting.h"
#include "platform/user/Window.h"
#include "platform/user/WindowGeometry.h"
#include "runtime/window/WindowInternals.h"

namespace windowtest {

struct Heard {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What plain windows heard, in order.
inline std::vector<Heard>& PlainLog() {
  static std::vector<Heard> log;
  return log;
}

inline LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PlainLog().push_back({window, message, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::ClearEvents();
    platform::headless::SetDesktopMode({1024, 768, 32, 60});
    platform::ResetWindowSystem();
    DropWindowEvents();
    // The state a test leaves is no business of the next one; what StartWindows loaded stays.
    const WindowsState started = *WindowLibrary;
    *WindowLibrary = WindowsState{};
    WindowLibrary->icon = started.icon;
    WindowLibrary->cursor = started.cursor;
    *Sizing = SizingState{};
    PlainLog().clear();
    WNDCLASSA plain{};
    plain.lpfnWndProc = PlainProc;
    plain.lpszClassName = "PlainClass";
    ASSERT_NE(RegisterClassA(&plain), 0);
  }

  void TearDown() override {
    FreeAllObjects(GadgetTable);
    EndWindows();
    platform::ResetWindowSystem();
    platform::headless::ClearEvents();
  }

  // Every recorded event, oldest first, taken out of the queue.
  static std::vector<std::pair<std::int32_t, ObjectNumber>> TakeEvents() {
    std::vector<std::pair<std::int32_t, ObjectNumber>> events;
    WindowEvent event{};
    while (events.size() < 100 && TakeWindowEvent(&event)) events.emplace_back(event.code, event.window);
    return events;
  }

  // A window of the plain class; `id` is a child's identifier.
  static HWND Plain(DWORD style, HWND parent = nullptr, RECT rect = {0, 0, 40, 20}, LONG_PTR id = 0) {
    return CreateWindowExA(0, "PlainClass", "", style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(id), nullptr, nullptr);
  }

  static RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }

  static RECT ClientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
  }

  // Takes and dispatches every waiting message, as a program's loop does.
  static void Pump() {
    MSG message;
    for (int taken = 0; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++taken) {
      ASSERT_LT(taken, 1000) << "the queue never empties; last message " << message.message;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
};

}  // namespace windowtest
