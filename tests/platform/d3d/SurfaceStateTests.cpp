// Drawing with surfaces that cannot be used now: a lost target or texture, or one that is
// locked or lends a device context, refuses the draw and nothing is written.
#include "platform/user/Listeners.h"
#include "tests/platform/d3d/D3DFixture.h"

namespace {

using namespace d3d_test;
using platform::PixelLayout;

// Adds one step to the D3D fixture: taking the focus away from the program, which the two
// lost-surface tests do after entering exclusive mode.
class SurfaceStateTest : public D3DTest {
 protected:
  // Queues a focus-loss event on the headless host, then pumps host events so it is handled before
  // the test's next check on IsLost.
  static void LoseFocus() {
    platform::headless::QueueFocus(false);
    platform::PumpHostEvents();
  }
};

TEST_F(SurfaceStateTest, LostTextureDrawsNothing) {
  // Exclusive mode comes first: these tests expect losing the focus to then make the texture
  // report DDERR_SURFACELOST.
  EnterExclusiveMode();
  // A system-memory target is never lost, so it shows that nothing was drawn.
  auto target = MakeSurface(8, 8, PixelLayout::Xrgb8888, DDSCAPS_SYSTEMMEMORY | DDSCAPS_3DDEVICE);
  Fill(target.get(), 0x010203);
  auto texture = MakeTexture(2, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
  auto device = MakeDevice(target.get());
  // The texture is bound while still valid, so the refusal checked below comes from the draw, not
  // from SetTexture.
  ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
  LoseFocus();
  ASSERT_EQ(texture->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(Draw(device.get(), MakeQuad(0, 0, 8, 8)), DDERR_SURFACELOST);
  // All 64 pixels still hold the fill colour, so the refused draw wrote nothing.
  EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(64, 0x010203));

  // Unbinding the lost texture lets untextured drawing go on.
  ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
  EXPECT_EQ(Draw(device.get(), MakeQuad(0, 0, 8, 8)), D3D_OK);
  // With the texture unbound, the same quad is drawn untextured and the test expects white inside
  // it.
  EXPECT_EQ(PixelAt(target.get(), 3, 3), 0xFFFFFFu);
}

// A lost target refuses drawing with the device it already has and the making of a new device;
// CreateDevice must also leave the out pointer null.
TEST_F(SurfaceStateTest, LostTargetRefusesDrawingAndNewDevices) {
  EnterExclusiveMode();
  auto target = MakeTarget(8, 8);
  auto device = MakeDevice(target.get());
  LoseFocus();
  ASSERT_EQ(target->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(Draw(device.get(), MakeQuad(0, 0, 8, 8)), DDERR_SURFACELOST);
  IDirect3DDevice7* another = nullptr;
  EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DRGBDevice, target.get(), &another), DDERR_SURFACELOST);
  EXPECT_EQ(another, nullptr);
}

// No exclusive mode here, so nothing is lost. The target and then the texture is each first
// locked, then made to lend a DC, and a draw in either state returns DDERR_SURFACEBUSY.
TEST_F(SurfaceStateTest, BusySurfacesRefuseDrawing) {
  auto target = MakeTarget(4, 4, 0x010203);
  auto texture = MakeTexture(1, 1, {0xFF0000});
  auto device = MakeDevice(target.get());
  ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
  for (IDirectDrawSurface7* surface : {target.get(), texture.get()}) {
    DDSURFACEDESC2 desc = EmptyDesc();
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(Draw(device.get(), MakeQuad(0, 0, 4, 4)), DDERR_SURFACEBUSY);
    // The lock is released before GetDC so that each busy state is tested on its own.
    surface->Unlock(nullptr);
    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    EXPECT_EQ(Draw(device.get(), MakeQuad(0, 0, 4, 4)), DDERR_SURFACEBUSY);
    surface->ReleaseDC(dc);
  }
  // None of the four refused draws (two surfaces, two states each) touched the 4×4 target.
  EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(16, 0x010203));
}

// The surface has both texture and 3D-device caps, so SetTexture accepts it. Drawing with it as
// both source and target is refused with DDERR_INVALIDPARAMS, and nothing is written.
TEST_F(SurfaceStateTest, TargetCannotBeItsOwnTexture) {
  auto target = MakeSurface(4, 4, PixelLayout::Xrgb8888, DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE);
  Fill(target.get(), 0x010203);
  auto device = MakeDevice(target.get());
  ASSERT_EQ(device->SetTexture(0, target.get()), D3D_OK);
  EXPECT_EQ(Draw(device.get(), MakeQuad(0, 0, 4, 4)), DDERR_INVALIDPARAMS);
  EXPECT_EQ(ReadPixels(target.get()), std::vector<DWORD>(16, 0x010203));
  ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
}

}  // namespace
