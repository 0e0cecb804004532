// Primary surfaces and the flipping chain: creation rules, Flip exchanging the buffers'
// memory and showing the new front buffer, the retrace wait, and the raster line.
#include "platform/backend/Backend.h"
#include "platform/ddraw/SurfaceAccess.h"
#include "tests/platform/ddraw/DDrawFixture.h"

namespace {

using namespace ddraw_test;

// Nanoseconds in one 60 Hz frame; integer division gives 16,666,666.
constexpr std::int64_t kFramePeriod = 1'000'000'000 / 60;

class FlipTest : public DDrawTest {
 protected:
  // Exclusive mode at the given mode with a flipping primary and its back buffer.
  void OpenFullScreen(DWORD width, DWORD height, DWORD depth) {
    // The cooperative level must come before the mode and the chain. PrimaryCreationRules shows
    // that a flipping chain is refused with DDERR_NOEXCLUSIVEMODE without it.
    ASSERT_EQ(dd->SetCooperativeLevel(MakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(dd->SetDisplayMode(width, height, depth, 0, 0), DD_OK);
    DDSURFACEDESC2 desc = EmptyDesc();
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    IDirectDrawSurface7* raw = nullptr;
    ASSERT_EQ(dd->CreateSurface(&desc, &raw, nullptr), DD_OK);
    primary.reset(raw);
    // The back buffer is found by the same 3DDEVICE cap that the chain was created with.
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER | DDSCAPS_3DDEVICE, 0, 0, 0};
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &raw), DD_OK);
    back.reset(raw);
  }

  // Locks only to learn the address and unlocks at once. The pointer is only compared afterwards,
  // never dereferenced.
  void* Memory(IDirectDrawSurface7* surface) {
    DDSURFACEDESC2 desc = EmptyDesc();
    EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    surface->Unlock(nullptr);
    return desc.lpSurface;
  }

  void TearDown() override {
    // The back buffer is dropped before the primary, and both are dropped before the base
    // teardown.
    back.reset();
    primary.reset();
    DDrawTest::TearDown();
  }

  Ref<IDirectDrawSurface7> primary;
  Ref<IDirectDrawSurface7> back;
};

TEST_F(FlipTest, ChainHasTheModesSizeAndFormat) {
  OpenFullScreen(640, 480, 16);
  for (IDirectDrawSurface7* surface : {primary.get(), back.get()}) {
    DDSURFACEDESC2 desc = EmptyDesc();
    ASSERT_EQ(surface->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwWidth, 640u);
    EXPECT_EQ(desc.dwHeight, 480u);
    EXPECT_EQ(desc.ddpfPixelFormat.dwGBitMask, 0x07E0u);
  }
  // The chain has no attachment with this cap, so the lookup must fail with DDERR_NOTFOUND and
  // leave the out pointer null.
  DDSCAPS2 overlay{0x80, 0, 0, 0};
  IDirectDrawSurface7* none = nullptr;
  EXPECT_EQ(primary->GetAttachedSurface(&overlay, &none), DDERR_NOTFOUND);
  EXPECT_EQ(none, nullptr);
}

TEST_F(FlipTest, ExchangesMemoryAndPresentsTheNewFront) {
  OpenFullScreen(64, 48, 32);
  void* frontMemory = Memory(primary.get());
  void* backMemory = Memory(back.get());
  DDBLTFX red = FillEffect(0xFF0000), blue = FillEffect(0x0000FF);
  ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &red), DD_OK);
  ASSERT_EQ(primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &blue), DD_OK);
  // Clears the record of presented frames, so the count after one Flip is exactly 1.
  platform::headless::ForgetFrames();

  ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  // Flip exchanges the two buffers' memory: the primary now holds what was the back buffer's, so
  // the primary reads red and the back buffer reads blue.
  EXPECT_EQ(Memory(primary.get()), backMemory);
  EXPECT_EQ(Memory(back.get()), frontMemory);
  EXPECT_EQ(PixelAt(primary.get(), 5, 5), 0xFF0000u);
  EXPECT_EQ(PixelAt(back.get(), 5, 5), 0x0000FFu);
  ASSERT_EQ(platform::headless::PresentedFrameCount(), 1);
  const platform::headless::Frame& frame = platform::headless::LastFrame();
  ASSERT_EQ(frame.width, 64);
  ASSERT_EQ(frame.height, 48);
  // Presented frames are X8R8G8B8; the top byte is masked off and not checked.
  EXPECT_EQ(frame.At(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(frame.At(63, 47) & 0xFFFFFF, 0xFF0000u);

  // Naming the back buffer as the target is the same flip.
  ASSERT_EQ(primary->Flip(back.get(), DDFLIP_WAIT), DD_OK);
  // The second flip exchanges the memory again, so the blue buffer is in front once more.
  EXPECT_EQ(platform::headless::LastFrame().At(1, 1) & 0xFFFFFF, 0x0000FFu);
}

struct PresentCase {
  DWORD depth;
  DWORD pixel;      // raw, in the display's format
  DWORD presented;  // X8R8G8B8
};

void PrintTo(const PresentCase& c, std::ostream* out) { *out << c.depth << " bits"; }

class PresentFormatTest : public FlipTest, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(PresentFormatTest, FrontBufferReachesTheHostAsX8R8G8B8) {
  OpenFullScreen(9, 3, GetParam().depth);  // odd width: rows have padding at 8 and 24 bits
  DDBLTFX fx = FillEffect(GetParam().pixel);
  ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  const platform::headless::Frame& frame = platform::headless::LastFrame();
  ASSERT_EQ(frame.width, 9);
  EXPECT_EQ(frame.At(8, 2) & 0xFFFFFF, GetParam().presented);
}

// In 15-bit, 0x7C00 is the full 5-bit red field and must widen to 0xFF; in 16-bit, 0x07E0 is the
// full 6-bit green field. Depths of 24 and 32 bits pass through as they are.
INSTANTIATE_TEST_SUITE_P(Depths, PresentFormatTest,
                         ::testing::Values(PresentCase{8, 0x40, 0x404040},  // an index shows as a grey level
                                           PresentCase{15, 0x7C00, 0xFF0000}, PresentCase{16, 0x07E0, 0x00FF00},
                                           PresentCase{24, 0x123456, 0x123456}, PresentCase{32, 0x00ABCDEF, 0xABCDEF}));

TEST_F(FlipTest, WaitReturnsAfterTheRetrace) {
  OpenFullScreen(32, 32, 32);
  // With the clock starting at 1000 ns, inside the first frame, the wait must end exactly at the
  // next retrace, one frame period in.
  platform::headless::UseSteppedClock(1000);
  ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(platform::HostBackend().MonotonicNanoseconds(), kFramePeriod);
  DWORD line = 99;
  ASSERT_EQ(dd->GetScanLine(&line), DD_OK);
  EXPECT_EQ(line, 0u) << "the raster starts over after the retrace";
  platform::headless::UseRealClock();
}

TEST_F(FlipTest, RefusesWhatCannotFlip) {
  OpenFullScreen(32, 32, 32);
  Ref<IDirectDrawSurface7> plain = Make(32, 32);
  // A surface outside a chain cannot flip, and neither can a back buffer on its own; a flip target
  // must belong to the primary's chain.
  EXPECT_EQ(plain->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
  EXPECT_EQ(back->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
  EXPECT_EQ(primary->Flip(plain.get(), DDFLIP_WAIT), DDERR_INVALIDPARAMS);

  DDSURFACEDESC2 desc = EmptyDesc();
  ASSERT_EQ(back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  // Because Flip exchanges the buffers' memory, a lock on the back buffer or a device context on
  // the primary blocks it until that client lets go.
  EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACEBUSY);
  back->Unlock(nullptr);
  HDC dc = nullptr;
  ASSERT_EQ(primary->GetDC(&dc), DD_OK);
  EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACEBUSY);
  primary->ReleaseDC(dc);
  // Once both are released, the same flip succeeds.
  EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
}

TEST_F(FlipTest, PrimaryCreationRules) {
  DDSURFACEDESC2 chain = EmptyDesc();
  chain.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  chain.dwBackBufferCount = 1;
  chain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  IDirectDrawSurface7* raw = nullptr;
  EXPECT_EQ(dd->CreateSurface(&chain, &raw, nullptr), DDERR_NOEXCLUSIVEMODE) << "a flipping chain in normal mode";

  // The windowed primary is the desktop; there is one per object.
  DDSURFACEDESC2 desktop = EmptyDesc();
  desktop.dwFlags = DDSD_CAPS;
  desktop.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  // In normal mode the primary takes the headless screen's own mode, 1024 x 768.
  ASSERT_EQ(dd->CreateSurface(&desktop, &raw, nullptr), DD_OK);
  Ref<IDirectDrawSurface7> windowed(raw);
  DDSURFACEDESC2 desc = EmptyDesc();
  ASSERT_EQ(windowed->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_EQ(desc.dwWidth, 1024u);
  EXPECT_EQ(desc.dwHeight, 768u);
  // Only one primary at a time: a second is refused while the first lives and allowed once it is
  // released.
  EXPECT_EQ(dd->CreateSurface(&desktop, &raw, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
  windowed.reset();
  ASSERT_EQ(dd->CreateSurface(&desktop, &raw, nullptr), DD_OK);
  // This one is not held by a Ref, so it is released by hand.
  raw->Release();

  ASSERT_EQ(dd->SetCooperativeLevel(MakeWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  // Paired by index: a chain with no back buffer is invalid, and a chain with two is unsupported,
  // so exactly one is accepted.
  const DWORD counts[] = {0, 2};
  const HRESULT results[] = {DDERR_INVALIDPARAMS, DDERR_UNSUPPORTED};
  for (int i = 0; i < 2; ++i) {
    chain.dwBackBufferCount = counts[i];
    EXPECT_EQ(dd->CreateSurface(&chain, &raw, nullptr), results[i]) << counts[i] << " back buffers";
  }
  chain.dwBackBufferCount = 1;
  chain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP;
  EXPECT_EQ(dd->CreateSurface(&chain, &raw, nullptr), DDERR_INVALIDCAPS) << "a chain must be complex";
  // Giving a width on a primary is refused.
  desktop.dwFlags |= DDSD_WIDTH;
  desktop.dwWidth = 10;
  EXPECT_EQ(dd->CreateSurface(&desktop, &raw, nullptr), DDERR_INVALIDPARAMS) << "a primary is the screen's size";
}

TEST_F(FlipTest, ReleasingThePrimaryReleasesItsBackBuffer) {
  OpenFullScreen(32, 32, 32);
  // The test's own reference is taken out of the Ref. A count of 1 after Release shows that the
  // chain still holds one.
  IDirectDrawSurface7* backBuffer = back.release();
  EXPECT_EQ(backBuffer->Release(), 1u) << "the chain keeps its own reference";
  primary.reset();
  // Only asks whether the pointer is still live; it is not used once the primary is gone.
  EXPECT_FALSE(platform::IsLiveSurface(backBuffer)) << "released with its primary";
}

using ScanLineTest = DDrawTest;

TEST_F(ScanLineTest, RasterRunsDownTheLinesThenTheBlank) {
  // 768 visible lines and 38 of blank at 60 Hz; one step is a little over one line's time.
  constexpr std::int64_t kLineStep = 20679;
  platform::headless::UseSteppedClock(3 * kFramePeriod);
  for (int step = 0; step < 806; ++step) {
    DWORD line = 0xFFFF;
    HRESULT result = dd->GetScanLine(&line);
    if (step < 768) {
      ASSERT_EQ(result, DD_OK) << step;
      ASSERT_EQ(line, static_cast<DWORD>(step));
    } else {
      // Steps 768 to 805 fall in the blank, where GetScanLine returns an error instead of a line.
      ASSERT_EQ(result, DDERR_VERTICALBLANKINPROGRESS) << step;
    }
    platform::headless::AdvanceClock(kLineStep);
  }
  DWORD line = 0xFFFF;  // the next frame has begun
  EXPECT_EQ(dd->GetScanLine(&line), DD_OK);
  EXPECT_EQ(line, 0u);
  // A null out pointer is refused.
  EXPECT_EQ(dd->GetScanLine(nullptr), DDERR_INVALIDPARAMS);
  // Puts the real clock back for the tests that follow.
  platform::headless::UseRealClock();
}

}  // namespace
