// Making objects and refusing bad arguments: the factory, surface descriptions, references,
// colour keys, clippers, and objects that are not (or no longer) alive.
#include "platform/ddraw/SurfaceAccess.h"
#include "tests/platform/ddraw/DDrawFixture.h"

namespace {

using namespace ddraw_test;

TEST(DirectDrawCreateTest, RefusesWhatItCannotMake) {
  // A non-null starting value, so the test can see that failing calls write null.
  void* object = reinterpret_cast<void*>(1);
  GUID driver{};
  IID other = IID_IDirectDraw7;
  // Flipping one bit of Data1 gives an IID that differs from IID_IDirectDraw7.
  other.Data1 ^= 1;
  int outer = 0;
  // A null out pointer is refused before anything else is checked.
  EXPECT_EQ(DirectDrawCreateEx(nullptr, nullptr, IID_IDirectDraw7, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(DirectDrawCreateEx(&driver, &object, IID_IDirectDraw7, nullptr), DDERR_INVALIDDIRECTDRAWGUID);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &object, other, nullptr), DDERR_INVALIDPARAMS);
  // Any non-null outer pointer asks for aggregation, which is refused.
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, &outer), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
}

using SurfaceCreationTest = DDrawTest;

TEST_F(SurfaceCreationTest, BadDescriptionsAreRefused) {
  struct Case {
    const char* what;
    DWORD flags, width, height, caps;
    HRESULT expected;
  };
  // Each row gives the flags, size and caps to try and the expected result. The last two rows show
  // that textures and 3D render targets are accepted.
  const Case cases[] = {
      {"no width", DDSD_CAPS | DDSD_HEIGHT, 4, 4, DDSCAPS_OFFSCREENPLAIN, DDERR_INVALIDPARAMS},
      {"zero width", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 0, 4, DDSCAPS_OFFSCREENPLAIN, DDERR_INVALIDPARAMS},
      {"absurd height", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 4, 0x80000000, DDSCAPS_OFFSCREENPLAIN,
       DDERR_INVALIDPARAMS},
      {"a gigabyte", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 16384, 16384, DDSCAPS_OFFSCREENPLAIN, DDERR_OUTOFMEMORY},
      {"overlay", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 4, 4, 0x80, DDERR_INVALIDCAPS},
      {"both memories", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 4, 4, DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY,
       DDERR_INVALIDCAPS},
      {"back buffer alone", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 4, 4, DDSCAPS_BACKBUFFER, DDERR_INVALIDCAPS},
      {"texture", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 4, 4, DDSCAPS_TEXTURE, DD_OK},
      {"render target", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 4, 4, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, DD_OK},
  };
  for (const Case& c : cases) {
    DDSURFACEDESC2 desc = EmptyDesc();
    desc.dwFlags = c.flags;
    desc.dwWidth = c.width;
    desc.dwHeight = c.height;
    desc.ddsCaps.dwCaps = c.caps;
    // Preset to non-null, so every failing case must set it back to null.
    IDirectDrawSurface7* raw = reinterpret_cast<IDirectDrawSurface7*>(1);
    EXPECT_EQ(dd->CreateSurface(&desc, &raw, nullptr), c.expected) << c.what;
    // Successful cases are released at once, since no Ref holds them.
    if (c.expected == DD_OK)
      raw->Release();
    else
      EXPECT_EQ(raw, nullptr) << c.what;
  }

  // From here the description sets no caps bits; only the size varies.
  DDSURFACEDESC2 desc = EmptyDesc();
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.dwWidth = desc.dwHeight = 4;
  IDirectDrawSurface7* raw = nullptr;
  int outer = 0;
  EXPECT_EQ(dd->CreateSurface(&desc, nullptr, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(dd->CreateSurface(&desc, &raw, &outer), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(dd->CreateSurface(nullptr, &raw, nullptr), DDERR_INVALIDPARAMS);
  desc.dwSize = 124;  // a size from another layout of the record
  EXPECT_EQ(dd->CreateSurface(&desc, &raw, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(SurfaceCreationTest, SurfacesNeedACooperativeLevel) {
  IDirectDraw7* raw = nullptr;
  // A new object with no cooperative level set.
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&raw), IID_IDirectDraw7, nullptr), DD_OK);
  Ref<IDirectDraw7> fresh(raw);
  DDSURFACEDESC2 desc = EmptyDesc();
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.dwWidth = desc.dwHeight = 4;
  IDirectDrawSurface7* surface = nullptr;
  // Creating surfaces needs a cooperative level first.
  EXPECT_EQ(fresh->CreateSurface(&desc, &surface, nullptr), DDERR_NOCOOPERATIVELEVELSET);
  void* other = reinterpret_cast<void*>(1);
  // Asking this object for IID_IDirectDraw7 gives E_NOINTERFACE and clears the out pointer.
  EXPECT_EQ(fresh->QueryInterface(IID_IDirectDraw7, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
}

TEST_F(SurfaceCreationTest, MemoryKindShowsInTheCaps) {
  Ref<IDirectDrawSurface7> video = Make(4, 4);
  // Asking for system memory must give a surface reporting only system memory, while Make's
  // default reports video memory.
  Ref<IDirectDrawSurface7> system = Make(4, 4, std::nullopt, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  DDSURFACEDESC2 desc = EmptyDesc();
  ASSERT_EQ(video->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_TRUE(desc.ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY);
  ASSERT_EQ(system->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_TRUE(desc.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
  EXPECT_FALSE(desc.ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY);
}

using ColourKeyTest = DDrawTest;

TEST_F(ColourKeyTest, SetGetAndRemove) {
  Ref<IDirectDrawSurface7> surface = Make(4, 4);
  DDCOLORKEY key{};
  EXPECT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);
  // Low 5 and high 9, so the two setting modes below give different results.
  DDCOLORKEY range{5, 9};
  ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT, &range), DD_OK);
  ASSERT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(key.dwColorSpaceLowValue, 5u);
  EXPECT_EQ(key.dwColorSpaceHighValue, 5u) << "without DDCKEY_COLORSPACE the key is one value";
  ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT | DDCKEY_COLORSPACE, &range), DD_OK);
  ASSERT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(key.dwColorSpaceHighValue, 9u);
  // Only source-blit keys are supported, and a call with no key kind is invalid.
  EXPECT_EQ(surface->SetColorKey(DDCKEY_DESTBLT, &range), DDERR_UNSUPPORTED);
  EXPECT_EQ(surface->SetColorKey(0, &range), DDERR_INVALIDPARAMS);
  // A null key removes the key, and later reads report that there is none.
  ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT, nullptr), DD_OK);
  EXPECT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);
}

TEST_F(ColourKeyTest, KeyGivenAtCreationIsKept) {
  DDSURFACEDESC2 desc = EmptyDesc();
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_CKSRCBLT;
  desc.dwWidth = desc.dwHeight = 4;
  desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
  desc.ddckCKSrcBlt = {0x00FF00FF, 0x00FF00FF};
  IDirectDrawSurface7* raw = nullptr;
  ASSERT_EQ(dd->CreateSurface(&desc, &raw, nullptr), DD_OK);
  Ref<IDirectDrawSurface7> surface(raw);
  platform::SurfacePixels pixels{};
  // GetSurfacePixels exposes to platform code the key given at creation, the size and whether the
  // surface is busy.
  ASSERT_TRUE(platform::GetSurfacePixels(surface.get(), pixels));
  EXPECT_TRUE(pixels.hasColorKey);
  EXPECT_EQ(pixels.colorKey.dwColorSpaceLowValue, 0x00FF00FFu);
  EXPECT_EQ(pixels.view.width, 4);
  EXPECT_FALSE(pixels.busy);
}

using ClipperTest = DDrawTest;

TEST_F(ClipperTest, RecordsItsWindowAndIsCounted) {
  IDirectDrawClipper* raw = nullptr;
  // The flags must be 0.
  EXPECT_EQ(dd->CreateClipper(1, &raw, nullptr), DDERR_INVALIDPARAMS);
  ASSERT_EQ(dd->CreateClipper(0, &raw, nullptr), DD_OK);
  Ref<IDirectDrawClipper> clipper(raw);
  HWND window = MakeWindow();
  // A handle that is not a window is refused.
  EXPECT_EQ(clipper->SetHWnd(0, reinterpret_cast<HWND>(0x777)), DDERR_INVALIDPARAMS);
  ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
  HWND got = nullptr;
  ASSERT_EQ(clipper->GetHWnd(&got), DD_OK);
  EXPECT_EQ(got, window);

  Ref<IDirectDrawSurface7> surface = Make(4, 4);
  IDirectDrawClipper* attached = nullptr;
  EXPECT_EQ(surface->GetClipper(&attached), DDERR_NOCLIPPERATTACHED);
  ASSERT_EQ(surface->SetClipper(clipper.get()), DD_OK);
  ASSERT_EQ(surface->GetClipper(&attached), DD_OK);
  EXPECT_EQ(attached, clipper.get());
  // GetClipper added a reference, so after releasing it the count is 2: the test's and the
  // surface's.
  EXPECT_EQ(attached->Release(), 2u) << "ours and the surface's";
  int notAClipper = 0;
  // A pointer that is not a clipper is refused with DDERR_INVALIDOBJECT.
  EXPECT_EQ(surface->SetClipper(reinterpret_cast<IDirectDrawClipper*>(&notAClipper)), DDERR_INVALIDOBJECT);
  // The surface keeps the clipper alive after we let go of it.
  IDirectDrawClipper* kept = clipper.release();
  // After the test lets go, the count is 1, so only the surface's reference remains.
  EXPECT_EQ(kept->Release(), 1u);
  ASSERT_EQ(surface->GetClipper(&attached), DD_OK);
  EXPECT_EQ(attached->Release(), 1u);
  // Detaching with null drops the surface's reference.
  ASSERT_EQ(surface->SetClipper(nullptr), DD_OK);
}

}  // namespace
