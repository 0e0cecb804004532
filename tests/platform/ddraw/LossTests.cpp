// Loss and restore: video memory goes when the exclusive window leaves the foreground or the
// mode changes, comes back as noise once exclusive mode is in force again, and system memory
// is never lost.
#include <set>

#include "platform/ddraw/SurfaceAccess.h"
#include "platform/user/Listeners.h"
#include "platform/user/Screen.h"
#include "tests/platform/ddraw/DDrawFixture.h"

namespace {

using namespace ddraw_test;

class LossTest : public DDrawTest {
 protected:
  // Builds a 320 x 240 x 32 exclusive chain plus video off-screen, texture and system-memory
  // surfaces, so every test starts with surfaces that can be lost.
  void SetUp() override {
    DDrawTest::SetUp();
    window = MakeWindow();
    // Exclusive mode is taken by a foreground window; the focus tests need this window to start in
    // front.
    ASSERT_EQ(GetForegroundWindow(), window);
    ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(dd->SetDisplayMode(320, 240, 32, 0, 0), DD_OK);
    DDSURFACEDESC2 desc = EmptyDesc();
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    IDirectDrawSurface7* raw = nullptr;
    ASSERT_EQ(dd->CreateSurface(&desc, &raw, nullptr), DD_OK);
    primary.reset(raw);
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &raw), DD_OK);
    back.reset(raw);
    offScreen = Make(16, 16);
    texture = Make(16, 16, platform::PixelLayout::Argb8888, DDSCAPS_TEXTURE);
    systemMemory = Make(16, 16, std::nullopt, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    // A marker pixel that must survive every loss, showing that system memory is kept.
    SetPixel(systemMemory.get(), 3, 3, 0x123456);
  }

  void TearDown() override {
    // Every surface is released before the base teardown.
    for (auto* surface : {&primary, &back, &offScreen, &texture, &systemMemory}) surface->reset();
    DDrawTest::TearDown();
  }

  void LoseFocus() {
    // QueueFocus only queues the change; PumpHostEvents delivers it, so both calls are needed.
    platform::headless::QueueFocus(false);
    platform::PumpHostEvents();
  }

  void RegainFocus() {
    platform::headless::QueueFocus(true);
    platform::PumpHostEvents();
  }

  // Every fixture surface except the system-memory one, that is, those expected to be lost
  // together.
  std::vector<IDirectDrawSurface7*> VideoSurfaces() {
    return {primary.get(), back.get(), offScreen.get(), texture.get()};
  }

  HWND window = nullptr;
  Ref<IDirectDrawSurface7> primary, back, offScreen, texture, systemMemory;
};

TEST_F(LossTest, FocusLossLosesVideoMemoryAndGivesTheScreenBack) {
  LoseFocus();
  ASSERT_NE(GetForegroundWindow(), window);
  for (IDirectDrawSurface7* surface : VideoSurfaces()) EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(systemMemory->IsLost(), DD_OK);
  EXPECT_EQ(PixelAt(systemMemory.get(), 3, 3), 0x123456u);
  EXPECT_FALSE(platform::headless::HasExclusiveScreen());
  // Losing focus also gives up the exclusive screen and returns it to the desktop's width of 1024.
  EXPECT_EQ(platform::CurrentScreenMode().width, 1024);
}

TEST_F(LossTest, FocusLossLosesVideoMemoryEvenInTheDesktopsMode) {
  ASSERT_EQ(dd->SetDisplayMode(1024, 768, 32, 0, 0), DD_OK);  // the desktop's: no mode change
  // Going from 320 x 240 to 1024 x 768 is a mode change and loses offScreen, so it is restored
  // first; the loss checked below then comes only from focus.
  ASSERT_EQ(offScreen->Restore(), DD_OK);
  LoseFocus();
  EXPECT_EQ(offScreen->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(systemMemory->IsLost(), DD_OK);
}

TEST_F(LossTest, LostSurfacesRefuseEveryPixelOperation) {
  LoseFocus();
  DDSURFACEDESC2 desc = EmptyDesc();
  HDC dc = nullptr;
  DDBLTFX fx = FillEffect(0);
  EXPECT_EQ(offScreen->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(offScreen->GetDC(&dc), DDERR_SURFACELOST);
  EXPECT_EQ(offScreen->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_SURFACELOST);
  // A lost surface is refused both as a blit destination and as a blit source, and for BltFast
  // too.
  EXPECT_EQ(offScreen->Blt(nullptr, systemMemory.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(systemMemory->Blt(nullptr, offScreen.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(back->BltFast(0, 0, systemMemory.get(), nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
  EXPECT_EQ(systemMemory->BltFast(0, 0, texture.get(), nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
  EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
  platform::SurfacePixels pixels{};
  // GetSurfacePixels also reports failure for a lost surface.
  EXPECT_FALSE(platform::GetSurfacePixels(texture.get(), pixels));
  EXPECT_EQ(systemMemory->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK) << "system memory stays usable";
  systemMemory->Unlock(nullptr);
}

TEST_F(LossTest, RestoreWaitsForExclusiveModeThenGivesNoise) {
  LoseFocus();
  // Out of the foreground, restoring and mode changes are refused, and the surface stays lost.
  EXPECT_EQ(offScreen->Restore(), DDERR_NOEXCLUSIVEMODE);
  EXPECT_EQ(dd->RestoreAllSurfaces(), DDERR_NOEXCLUSIVEMODE);
  EXPECT_EQ(dd->SetDisplayMode(320, 240, 32, 0, 0), DDERR_NOEXCLUSIVEMODE);
  EXPECT_EQ(offScreen->IsLost(), DDERR_SURFACELOST);

  // The runtime's recovery: back in the foreground, level, mode, then every surface.
  RegainFocus();
  ASSERT_EQ(GetForegroundWindow(), window);
  // Regaining focus alone brings back the exclusive screen at 320 wide, but the surfaces stay lost
  // until the level, the mode and RestoreAllSurfaces follow.
  EXPECT_TRUE(platform::headless::HasExclusiveScreen());
  EXPECT_EQ(platform::CurrentScreenMode().width, 320);
  ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  ASSERT_EQ(dd->SetDisplayMode(320, 240, 32, 0, 0), DD_OK);
  ASSERT_EQ(dd->RestoreAllSurfaces(), DD_OK);
  for (IDirectDrawSurface7* surface : VideoSurfaces()) EXPECT_EQ(surface->IsLost(), DD_OK);
  EXPECT_EQ(PixelAt(systemMemory.get(), 3, 3), 0x123456u);

  // Noise, not a blank: a missed redraw must show.
  std::set<DWORD> values;
  for (int x = 0; x < 16; ++x) values.insert(PixelAt(back.get(), x, 0));
  // More than 8 distinct values in 16 pixels rules out a blank or single-colour fill.
  EXPECT_GT(values.size(), 8u);
  EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
}

TEST_F(LossTest, ModeChangeLosesVideoMemory) {
  ASSERT_EQ(dd->SetDisplayMode(320, 240, 32, 0, 0), DD_OK);
  // Setting the same mode again is not a change and must not lose anything.
  EXPECT_EQ(offScreen->IsLost(), DD_OK) << "the same mode again changes nothing";

  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
  for (IDirectDrawSurface7* surface : VideoSurfaces()) EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(systemMemory->IsLost(), DD_OK);
  EXPECT_EQ(offScreen->Restore(), DD_OK);
  // The chain cannot be restored in a mode other than its own; in its mode, restoring either
  // buffer brings back both.
  EXPECT_EQ(primary->Restore(), DDERR_WRONGMODE) << "the chain was made for 320 x 240";
  ASSERT_EQ(dd->SetDisplayMode(320, 240, 32, 0, 0), DD_OK);
  EXPECT_EQ(back->Restore(), DD_OK) << "restoring a back buffer restores its chain";
  EXPECT_EQ(primary->IsLost(), DD_OK);
}

TEST_F(LossTest, LeavingExclusiveModeLosesVideoMemory) {
  // Dropping to normal level loses video memory just as focus loss does.
  ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
  EXPECT_EQ(back->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(systemMemory->IsLost(), DD_OK);
  EXPECT_EQ(primary->Restore(), DDERR_NOEXCLUSIVEMODE);
}

TEST_F(LossTest, SurfacesOutliveTheirDirectDrawObject) {
  // Releasing the object ends exclusive mode, while the surfaces held by the fixture stay usable;
  // without the object, a restore has no exclusive mode to wait for.
  dd.reset();
  EXPECT_FALSE(platform::headless::HasExclusiveScreen());
  EXPECT_EQ(PixelAt(systemMemory.get(), 3, 3), 0x123456u);
  EXPECT_EQ(back->Restore(), DDERR_NOEXCLUSIVEMODE);
}

}  // namespace
