// Drawing full-screen quads into a 1024 x 768 X8R8G8B8 target, as the game draws its road,
// panels and trail: an opaque keyed texture, an alpha texture at half opacity and the keyed
// texture at the trail's faint alpha, each through the quad fast path and through the general
// triangle path.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/d3d/D3D.h"
#include "platform/d3d/D3DTesting.h"
#include "platform/ddraw/PixelFormats.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The vertex layout the runtime draws with (0x1C4).
struct Vertex {
  float x, y, z, rhw;
  DWORD diffuse, specular;
  float u, v;
};
constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

// A display, a target and a device, made once for every benchmark.
class Scene {
 public:
  Scene() {
    platform::headless::SetDesktopMode({kWidth, kHeight, 32, 60});
    Check(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd_), IID_IDirectDraw7, nullptr));
    Check(dd_->SetCooperativeLevel(nullptr, DDSCL_NORMAL));
    Check(dd_->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&d3d_)));
    target_ = MakeSurface(kWidth, kHeight, platform::PixelLayout::Xrgb8888, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE);
    Check(d3d_->CreateDevice(IID_IDirect3DRGBDevice, target_, &device_));
    // A road-like opaque texture with a black key, stretched twice, and a panel-like alpha one.
    opaque_ = MakeTexture(512, 384, platform::PixelLayout::Xrgb8888, 0x00FFFFFF);
    DDCOLORKEY black{0, 0};
    Check(opaque_->SetColorKey(DDCKEY_SRCBLT, &black));
    alpha_ = MakeTexture(kWidth, kHeight, platform::PixelLayout::Argb8888, 0xFFFFFFFF);
  }

  // Draws one full-screen quad the way the runtime does for a sprite of each kind.
  void DrawQuad(bool alphaSprite, DWORD alpha) {
    const DWORD diffuse = alpha << 24 | 0x00FFFFFF;
    const Vertex quad[4] = {{0, 0, 0, 1, diffuse, 0, 0, 0},
                            {kWidth, 0, 0, 1, diffuse, 0, 1, 0},
                            {0, kHeight, 0, 1, diffuse, 0, 0, 1},
                            {kWidth, kHeight, 0, 1, diffuse, 0, 1, 1}};
    device_->BeginScene();
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, alphaSprite ? FALSE : TRUE);
    device_->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaSprite ? D3DTOP_MODULATE : D3DTOP_SELECTARG2);
    device_->SetTexture(0, alphaSprite ? alpha_ : opaque_);
    Check(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvf, quad, 4, 0));
    device_->EndScene();
  }

 private:
  static void Check(HRESULT result) {
    if (result != DD_OK) std::abort();
  }

  IDirectDrawSurface7* MakeSurface(int width, int height, platform::PixelLayout layout, DWORD caps) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = caps;
    platform::DescribeLayout(layout, desc.ddpfPixelFormat);
    IDirectDrawSurface7* surface = nullptr;
    Check(dd_->CreateSurface(&desc, &surface, nullptr));
    return surface;
  }

  // A texture of pseudo-random texels (masked), with black texels here and there.
  IDirectDrawSurface7* MakeTexture(int width, int height, platform::PixelLayout layout, DWORD mask) {
    IDirectDrawSurface7* texture = MakeSurface(width, height, layout, DDSCAPS_TEXTURE);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    Check(texture->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        state = state * 1664525u + 1013904223u;
        const DWORD texel = (state >> 8) % 7 == 0 ? 0 : state & mask;
        platform::WritePixel(static_cast<BYTE*>(desc.lpSurface) + y * desc.lPitch + 4 * x, 4, texel);
      }
    texture->Unlock(nullptr);
    return texture;
  }

  IDirectDraw7* dd_ = nullptr;
  IDirect3D7* d3d_ = nullptr;
  IDirectDrawSurface7* target_ = nullptr;
  IDirect3DDevice7* device_ = nullptr;
  IDirectDrawSurface7* opaque_ = nullptr;
  IDirectDrawSurface7* alpha_ = nullptr;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void DrawFullScreenQuad(benchmark::State& state, bool alphaSprite, DWORD alpha, bool fastPath) {
  Scene& scene = TheScene();
  platform::d3d::UseQuadFastPath(fastPath);
  for (auto _ : state) scene.DrawQuad(alphaSprite, alpha);
  platform::d3d::UseQuadFastPath(true);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void OpaqueQuadFastPath(benchmark::State& state) { DrawFullScreenQuad(state, false, 255, true); }
void OpaqueQuadGeneralPath(benchmark::State& state) { DrawFullScreenQuad(state, false, 255, false); }
void AlphaQuadFastPath(benchmark::State& state) { DrawFullScreenQuad(state, true, 128, true); }
void AlphaQuadGeneralPath(benchmark::State& state) { DrawFullScreenQuad(state, true, 128, false); }
void FaintQuadFastPath(benchmark::State& state) { DrawFullScreenQuad(state, false, 20, true); }
void FaintQuadGeneralPath(benchmark::State& state) { DrawFullScreenQuad(state, false, 20, false); }

BENCHMARK(OpaqueQuadFastPath)->Unit(benchmark::kMillisecond);
BENCHMARK(OpaqueQuadGeneralPath)->Unit(benchmark::kMillisecond);
BENCHMARK(AlphaQuadFastPath)->Unit(benchmark::kMillisecond);
BENCHMARK(AlphaQuadGeneralPath)->Unit(benchmark::kMillisecond);
BENCHMARK(FaintQuadFastPath)->Unit(benchmark::kMillisecond);
BENCHMARK(FaintQuadGeneralPath)->Unit(benchmark::kMillisecond);

}  // namespace
