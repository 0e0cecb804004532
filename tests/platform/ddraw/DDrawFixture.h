// Shared set-up of the display service's tests: a fresh window system and headless host, a
// DirectDraw object in normal mode, and helpers to make surfaces and read their pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "platform/backend/headless/Headless.h"
#include "platform/ddraw/DDraw.h"
#include "platform/ddraw/PixelFormats.h"
#include "platform/user/Messages.h"
#include "platform/user/UserTesting.h"
#include "platform/user/Window.h"

namespace ddraw_test {

// Releases an interface object when it goes out of scope.
struct Releaser {
  template <typename T>
  void operator()(T* object) const {
    if (object) object->Release();
  }
};
template <typename T>
using Ref = std::unique_ptr<T, Releaser>;

inline DDSURFACEDESC2 EmptyDesc() {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  return desc;
}

class DDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    platform::headless::ClearEvents();
    platform::headless::ForgetFrames();
    platform::headless::UseRealClock();
    platform::headless::SetDesktopMode({1024, 768, 32, 60});
    IDirectDraw7* created = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&created), IID_IDirectDraw7, nullptr), DD_OK);
    dd.reset(created);
    ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
  }

  void TearDown() override {
    dd.reset();
    platform::ResetWindowSystem();
  }

  // An off-screen surface in an explicit layout (or the display's when none is given).
  Ref<IDirectDrawSurface7> Make(int width, int height, std::optional<platform::PixelLayout> layout = std::nullopt,
                                DWORD caps = DDSCAPS_OFFSCREENPLAIN) {
    DDSURFACEDESC2 desc = EmptyDesc();
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = caps;
    if (layout) {
      desc.dwFlags |= DDSD_PIXELFORMAT;
      platform::DescribeLayout(*layout, desc.ddpfPixelFormat);
    }
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(dd->CreateSurface(&desc, &surface, nullptr), DD_OK);
    return Ref<IDirectDrawSurface7>(surface);
  }

  // A shown top-level window: the foreground window while the program has the focus.
  HWND MakeWindow() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "DDrawTestWindow";
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(0, "DDrawTestWindow", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
  }

  Ref<IDirectDraw7> dd;
};

// Reads one raw pixel through a lock.
inline DWORD PixelAt(IDirectDrawSurface7* surface, int x, int y) {
  DDSURFACEDESC2 desc = EmptyDesc();
  if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
    ADD_FAILURE() << "lock failed";
    return 0;
  }
  const int bytes = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
  DWORD value = platform::ReadPixel(static_cast<BYTE*>(desc.lpSurface) + y * desc.lPitch + x * bytes, bytes);
  surface->Unlock(nullptr);
  return value;
}

// Writes one raw pixel through a lock.
inline void SetPixel(IDirectDrawSurface7* surface, int x, int y, DWORD value) {
  DDSURFACEDESC2 desc = EmptyDesc();
  ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  const int bytes = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
  platform::WritePixel(static_cast<BYTE*>(desc.lpSurface) + y * desc.lPitch + x * bytes, bytes, value);
  surface->Unlock(nullptr);
}

// Gives every pixel a value of its own: x + 16 * y (in the low byte for 8-bit surfaces).
inline void PaintCoordinates(IDirectDrawSurface7* surface, int width, int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(surface, x, y, static_cast<DWORD>(x + 16 * y));
}

// Names a layout in test failure messages.
inline const char* LayoutName(platform::PixelLayout layout) {
  static const char* const names[] = {"Indexed8", "Rgb555", "Rgb565", "Rgb888", "Xrgb8888", "Argb8888"};
  return names[static_cast<int>(layout)];
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

inline DDBLTFX FillEffect(DWORD colour) {
  DDBLTFX fx{};
  fx.dwSize = sizeof(fx);
  fx.dwFillColor = colour;
  return fx;
}

}  // namespace ddraw_test
