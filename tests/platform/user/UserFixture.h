// What the window-system tests share: a fresh window system per test, a window procedure and a
// focus listener that record what they hear in one log, so tests can check the order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/Listeners.h"
#include "platform/user/Messages.h"
#include "platform/user/UserTesting.h"
#include "platform/user/Window.h"

namespace usertest {

// The log's stand-in message number for a focus listener call: window = new foreground,
// wParam = old foreground.
constexpr UINT kFocusListener = 0xF0C05;

struct Heard {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Heard>& Log() {
  static std::vector<Heard> log;
  return log;
}

// A test's own handling of a message; no value lets DefWindowProcA answer.
using Reaction = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
inline Reaction& React() {
  static Reaction reaction;
  return reaction;
}

inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({window, message, wParam, lParam});
  if (React())
    if (std::optional<LRESULT> result = React()(window, message, wParam, lParam)) return *result;
  return DefWindowProcA(window, message, wParam, lParam);
}

inline void RecordFocus(HWND newForeground, HWND oldForeground) {
  Log().push_back({newForeground, kFocusListener, reinterpret_cast<WPARAM>(oldForeground), 0});
}

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::ClearEvents();
    platform::headless::SetDesktopMode({1024, 768, 32, 60});
    platform::ResetWindowSystem();
    Log().clear();
    React() = nullptr;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "TestClass";
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
  }

  void TearDown() override {
    platform::RemoveFocusListener(RecordFocus);
    React() = nullptr;
    platform::ResetWindowSystem();
    platform::headless::ClearEvents();
  }

  static HWND Create(DWORD style = WS_POPUP, HWND parent = nullptr, RECT rect = {10, 20, 110, 220}) {
    return CreateWindowExA(0, "TestClass", "test", style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
  }

  // The messages the log holds, in order, leaving out the ones a test does not look at.
  static std::vector<std::pair<HWND, UINT>> Heard(std::initializer_list<UINT> only) {
    std::vector<std::pair<HWND, UINT>> result;
    for (const auto& entry : Log())
      if (std::find(only.begin(), only.end(), entry.message) != only.end())
        result.emplace_back(entry.window, entry.message);
    return result;
  }

  // Takes and dispatches every waiting message, as the display's pump does. A queue that
  // never empties (a WM_PAINT nobody validates) fails the test instead of hanging it.
  static void Pump() {
    MSG message;
    for (int taken = 0; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++taken) {
      ASSERT_LT(taken, 1000) << "the queue never empties; last message " << message.message;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
};

}  // namespace usertest
