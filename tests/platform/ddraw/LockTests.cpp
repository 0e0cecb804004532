// Lock and device contexts: one client of a surface's pixels at a time, rectangle locks,
// and a device context that draws into the surface in its own format.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/platform/ddraw/DDrawFixture.h"

namespace {

using namespace ddraw_test;
using platform::PixelLayout;

using LockTest = DDrawTest;

TEST_F(LockTest, RectangleLockPointsAtItsFirstPixel) {
  Ref<IDirectDrawSurface7> surface = Make(10, 8, PixelLayout::Rgb888);
  DDSURFACEDESC2 whole = EmptyDesc();
  ASSERT_EQ(surface->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DD_OK);
  ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
  // A whole-surface lock must fill in the memory pointer, the pitch and the pixel format, and mark
  // all three valid.
  EXPECT_EQ(whole.dwFlags & (DDSD_LPSURFACE | DDSD_PITCH | DDSD_PIXELFORMAT),
            DDSD_LPSURFACE | DDSD_PITCH | DDSD_PIXELFORMAT);

  RECT area{3, 2, 7, 5};
  DDSURFACEDESC2 part = EmptyDesc();
  ASSERT_EQ(surface->Lock(&area, &part, DDLOCK_WAIT, nullptr), DD_OK);
  // Rgb888 uses 3 bytes per pixel, so the pixel at (3, 2) lies 2 pitches plus 9 bytes past the
  // start.
  EXPECT_EQ(static_cast<BYTE*>(part.lpSurface), static_cast<BYTE*>(whole.lpSurface) + 2 * whole.lPitch + 3 * 3);
  // The pitch stays the whole row's, so callers step rows the same way as for a whole-surface
  // lock.
  EXPECT_EQ(part.lPitch, whole.lPitch);
  ASSERT_EQ(surface->Unlock(&area), DD_OK);
}

TEST_F(LockTest, RectanglesOutsideTheSurfaceAreRefused) {
  Ref<IDirectDrawSurface7> surface = Make(10, 8, PixelLayout::Xrgb8888);
  // In order: negative left, negative top, right past the width of 10, bottom past the height of
  // 8, an empty rectangle, and an inverted one. A right of exactly 10 would be allowed, since
  // right is exclusive.
  const RECT refused[] = {{-1, 0, 4, 4}, {0, -1, 4, 4}, {0, 0, 11, 4}, {0, 0, 4, 9}, {4, 4, 4, 6}, {5, 5, 2, 6}};
  for (RECT area : refused) {
    DDSURFACEDESC2 desc = EmptyDesc();
    EXPECT_EQ(surface->Lock(&area, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT)
        << area.left << "," << area.top << "," << area.right << "," << area.bottom;
  }
  DDSURFACEDESC2 desc = EmptyDesc();
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK) << "a refused lock must not hold the surface";
}

TEST_F(LockTest, OneClientAtATime) {
  Ref<IDirectDrawSurface7> surface = Make(4, 4, PixelLayout::Xrgb8888);
  Ref<IDirectDrawSurface7> other = Make(4, 4, PixelLayout::Xrgb8888);
  DDBLTFX fx = FillEffect(1);
  DDSURFACEDESC2 desc = EmptyDesc();
  HDC dc = nullptr;

  ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  // While the surface is locked, a second lock, a device context, a fill, and use as a blit source
  // are all refused as busy.
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  EXPECT_EQ(surface->GetDC(&dc), DDERR_SURFACEBUSY);
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_SURFACEBUSY);
  EXPECT_EQ(other->BltFast(0, 0, surface.get(), nullptr, 0), DDERR_SURFACEBUSY);
  ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
  // An unlock without a lock is reported, not ignored.
  EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);

  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  ASSERT_NE(dc, nullptr);
  // A held device context blocks locks and blits just as a lock does, and only one device context
  // can be out at a time.
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
  HDC second = nullptr;
  EXPECT_EQ(surface->GetDC(&second), DDERR_DCALREADYCREATED);
  EXPECT_EQ(surface->BltFast(0, 0, other.get(), nullptr, 0), DDERR_SURFACEBUSY);
  // A handle that is not this surface's device context is refused and leaves the real one held,
  // which the next line's successful release shows.
  EXPECT_EQ(surface->ReleaseDC(reinterpret_cast<HDC>(0x1234)), DDERR_INVALIDPARAMS);
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
  EXPECT_EQ(surface->ReleaseDC(dc), DDERR_NODC);
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  surface->Unlock(nullptr);
}

TEST_F(LockTest, DescriptionsMustBeSized) {
  Ref<IDirectDrawSurface7> surface = Make(4, 4);
  DDSURFACEDESC2 unsized{};
  // A description with dwSize left at 0 is refused, as are null pointers to it.
  EXPECT_EQ(surface->Lock(nullptr, &unsized, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(surface->Lock(nullptr, nullptr, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(surface->GetSurfaceDesc(&unsized), DDERR_INVALIDPARAMS);
  EXPECT_EQ(surface->GetDC(nullptr), DDERR_INVALIDPARAMS);
}

struct DcCase {
  PixelLayout layout;
  DWORD red;  // pure red as a raw pixel
};

void PrintTo(const DcCase& c, std::ostream* out) { *out << LayoutName(c.layout); }

class DcDrawTest : public DDrawTest, public ::testing::WithParamInterface<DcCase> {};

TEST_P(DcDrawTest, DrawsIntoTheSurfaceInItsFormat) {
  Ref<IDirectDrawSurface7> surface = Make(6, 4, GetParam().layout);
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Covers only pixels (1, 1) and (2, 1); the checks on (3, 1) and (1, 2) show the edges are
  // exclusive.
  RECT area{1, 1, 3, 2};
  FillRect(dc, &area, red);
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
  DeleteObject(red);
  // ColourBits masks off any bits outside the colour fields, such as the unused top byte of
  // Xrgb8888, before comparing.
  EXPECT_EQ(PixelAt(surface.get(), 1, 1) & platform::ColourBits(GetParam().layout), GetParam().red);
  EXPECT_EQ(PixelAt(surface.get(), 3, 1), 0u);
  EXPECT_EQ(PixelAt(surface.get(), 1, 2), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DcDrawTest,
                         ::testing::Values(DcCase{PixelLayout::Rgb555, 0x7C00}, DcCase{PixelLayout::Rgb565, 0xF800},
                                           DcCase{PixelLayout::Rgb888, 0xFF0000},
                                           DcCase{PixelLayout::Xrgb8888, 0xFF0000}));

}  // namespace
