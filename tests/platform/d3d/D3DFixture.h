// Shared set-up of the 3D service's tests: a DirectDraw object in normal mode with its Direct3D
// object, render targets and textures made and read through the display service, and quads in
// the runtime's vertex layout.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/d3d/D3D.h"
#include "platform/ddraw/DDraw.h"
#include "platform/ddraw/PixelFormats.h"
#include "platform/user/Messages.h"
#include "platform/user/UserTesting.h"
#include "platform/user/Window.h"

namespace d3d_test {

// Releases an interface object when it goes out of scope.
struct Releaser {
  template <typename T>
  void operator()(T* object) const {
    if (object) object->Release();
  }
};
template <typename T>
using Ref = std::unique_ptr<T, Releaser>;

// The vertex layout D3DFVF_XYZRHW | DIFFUSE | SPECULAR | TEX1 (0x1C4).
struct Vertex {
  float x, y, z, rhw;
  DWORD diffuse, specular;
  float u, v;
};
constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
using Quad = std::array<Vertex, 4>;

// A strip top-left, top-right, bottom-left, bottom-right with the whole texture over it, as the
// runtime draws a sprite; a negative size mirrors it.
inline Quad MakeQuad(float x, float y, float width, float height, DWORD diffuse = 0xFFFFFFFF) {
  return {{{x, y, 0, 1, diffuse, 0, 0, 0},
           {x + width, y, 0, 1, diffuse, 0, 1, 0},
           {x, y + height, 0, 1, diffuse, 0, 0, 1},
           {x + width, y + height, 0, 1, diffuse, 0, 1, 1}}};
}

inline DDSURFACEDESC2 EmptyDesc() {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  return desc;
}

class D3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    platform::headless::ClearEvents();
    platform::headless::SetDesktopMode({1024, 768, 32, 60});
    IDirectDraw7* created = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&created), IID_IDirectDraw7, nullptr), DD_OK);
    dd.reset(created);
    ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    IDirect3D7* direct3D = nullptr;
    ASSERT_EQ(dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&direct3D)), DD_OK);
    d3d.reset(direct3D);
  }

  void TearDown() override {
    d3d.reset();
    dd.reset();
    platform::ResetWindowSystem();
  }

  // Exclusive full-screen mode at 320 x 240 x 32 on a shown window (the foreground one).
  void EnterExclusiveMode() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "D3DTestWindow";
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(0, "D3DTestWindow", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(dd->SetDisplayMode(320, 240, 32, 0, 0), DD_OK);
  }

  // An off-screen surface of a layout with the given caps.
  Ref<IDirectDrawSurface7> MakeSurface(int width, int height, platform::PixelLayout layout, DWORD caps) {
    DDSURFACEDESC2 desc = EmptyDesc();
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = caps;
    platform::DescribeLayout(layout, desc.ddpfPixelFormat);
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(dd->CreateSurface(&desc, &surface, nullptr), DD_OK);
    return Ref<IDirectDrawSurface7>(surface);
  }

  // An X8R8G8B8 render target filled with one raw value.
  Ref<IDirectDrawSurface7> MakeTarget(int width, int height, DWORD fill = 0) {
    auto target =
        MakeSurface(width, height, platform::PixelLayout::Xrgb8888, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE);
    Fill(target.get(), fill);
    return target;
  }

  // A texture whose texels are given row by row as raw values.
  Ref<IDirectDrawSurface7> MakeTexture(int width, int height, const std::vector<DWORD>& texels,
                                       platform::PixelLayout layout = platform::PixelLayout::Xrgb8888) {
    auto texture = MakeSurface(width, height, layout, DDSCAPS_TEXTURE);
    WritePixels(texture.get(), texels);
    return texture;
  }

  // A device drawing into the target; alpha blending and the rest at their defaults.
  Ref<IDirect3DDevice7> MakeDevice(IDirectDrawSurface7* target) {
    IDirect3DDevice7* device = nullptr;
    EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DRGBDevice, target, &device), D3D_OK);
    return Ref<IDirect3DDevice7>(device);
  }

  // Draws vertices inside a scene of their own; the draw's result.
  static HRESULT Draw(IDirect3DDevice7* device, const Vertex* vertices, DWORD count, DWORD type = D3DPT_TRIANGLESTRIP) {
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    HRESULT result = device->DrawPrimitive(type, kFvf, vertices, count, 0);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    return result;
  }
  static HRESULT Draw(IDirect3DDevice7* device, const Quad& quad) { return Draw(device, quad.data(), 4); }

  // Every raw pixel of a surface, row by row.
  static std::vector<DWORD> ReadPixels(IDirectDrawSurface7* surface) {
    DDSURFACEDESC2 desc = EmptyDesc();
    std::vector<DWORD> pixels;
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
      ADD_FAILURE() << "lock failed";
      return pixels;
    }
    const int bytes = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
    for (DWORD y = 0; y < desc.dwHeight; ++y)
      for (DWORD x = 0; x < desc.dwWidth; ++x)
        pixels.push_back(platform::ReadPixel(static_cast<BYTE*>(desc.lpSurface) + y * desc.lPitch + x * bytes, bytes));
    surface->Unlock(nullptr);
    return pixels;
  }

  static void WritePixels(IDirectDrawSurface7* surface, const std::vector<DWORD>& pixels) {
    DDSURFACEDESC2 desc = EmptyDesc();
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    const int bytes = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
    ASSERT_EQ(pixels.size(), std::size_t{desc.dwWidth} * desc.dwHeight);
    for (DWORD y = 0; y < desc.dwHeight; ++y)
      for (DWORD x = 0; x < desc.dwWidth; ++x)
        platform::WritePixel(static_cast<BYTE*>(desc.lpSurface) + y * desc.lPitch + x * bytes, bytes,
                             pixels[y * desc.dwWidth + x]);
    surface->Unlock(nullptr);
  }

  static void Fill(IDirectDrawSurface7* surface, DWORD value) {
    DDSURFACEDESC2 desc = EmptyDesc();
    ASSERT_EQ(surface->GetSurfaceDesc(&desc), DD_OK);
    WritePixels(surface, std::vector<DWORD>(std::size_t{desc.dwWidth} * desc.dwHeight, value));
  }

  static DWORD PixelAt(IDirectDrawSurface7* surface, int x, int y) {
    DDSURFACEDESC2 desc = EmptyDesc();
    EXPECT_EQ(surface->GetSurfaceDesc(&desc), DD_OK);
    return ReadPixels(surface)[static_cast<std::size_t>(y) * desc.dwWidth + x];
  }

  static void SetKey(IDirectDrawSurface7* surface, DWORD key) {
    DDCOLORKEY colourKey{key, key};
    ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT, &colourKey), DD_OK);
  }

  Ref<IDirectDraw7> dd;
  Ref<IDirect3D7> d3d;
};

}  // namespace d3d_test
