// What the input device tests share: a fresh window system with one shown window in the
// foreground, an input object, devices that release themselves, and the host event pump.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/headless/Headless.h"
#include "platform/dinput/DirectInput.h"
#include "platform/kernel/Module.h"
#include "platform/user/Listeners.h"
#include "platform/user/Messages.h"
#include "platform/user/UserTesting.h"
#include "platform/user/Window.h"

namespace dinput_test {

struct Releaser {
  template <typename Interface>
  void operator()(Interface* object) const {
    object->Release();
  }
};
template <typename Interface>
using Ref = std::unique_ptr<Interface, Releaser>;
using Device = Ref<IDirectInputDevice7A>;

inline LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// The buffer-size property as the runtime fills it.
inline DIPROPDWORD BufferSizeProperty(DWORD events) {
  return {{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, events};
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::ClearEvents();
    platform::ResetWindowSystem();
    // A focus loss and gain with no window leaves no key or button held from earlier tests.
    platform::headless::QueueFocus(false);
    platform::headless::QueueFocus(true);
    platform::PumpHostEvents();

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "InputTestWindow";
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    window_ = CreateWindowExA(0, "InputTestWindow", "input", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOW);
    ASSERT_EQ(GetForegroundWindow(), window_);

    void* input = nullptr;
    ASSERT_EQ(DirectInputCreateEx(GetModuleHandleA(nullptr), 0x0700, IID_IDirectInput7A, &input, nullptr), DI_OK);
    input_.reset(static_cast<IDirectInput7A*>(input));
  }

  void TearDown() override {
    input_.reset();
    platform::headless::ClearEvents();
    platform::ResetWindowSystem();
  }

  // A device of that kind, or null when CreateDeviceEx refused.
  Device Create(const GUID& kind) {
    void* device = nullptr;
    EXPECT_EQ(input_->CreateDeviceEx(kind, IID_IDirectInputDevice7A, &device, nullptr), DI_OK);
    return Device(static_cast<IDirectInputDevice7A*>(device));
  }

  // A device with its format, bound to the window and acquired, as the runtime sets them up;
  // buffered when bufferSize is not 0.
  Device Acquired(const GUID& kind, DWORD flags = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND,
                  DWORD bufferSize = 0) {
    Device device = Create(kind);
    if (!device) return device;
    bool keyboard = kind == GUID_SysKeyboard;
    EXPECT_EQ(device->SetDataFormat(keyboard ? &c_dfDIKeyboard : &c_dfDIMouse), DI_OK);
    EXPECT_EQ(device->SetCooperativeLevel(window_, flags), DI_OK);
    if (bufferSize != 0) {
      DIPROPDWORD property = BufferSizeProperty(bufferSize);
      EXPECT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &property.diph), DI_OK);
    }
    EXPECT_EQ(device->Acquire(), DI_OK);
    return device;
  }

  static void Pump() { platform::PumpHostEvents(); }

  HWND window_ = nullptr;
  Ref<IDirectInput7A> input_;
};

}  // namespace dinput_test
