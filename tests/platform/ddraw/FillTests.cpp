// Colour fill: a raw value in the surface's layout over a rectangle, clipped to the surface,
// touching nothing else (not even the padding at the end of each row).
#include <vector>

#include "tests/platform/ddraw/DDrawFixture.h"

namespace {

using namespace ddraw_test;
using platform::PixelLayout;

// Each case pairs the raw value handed to the fill with what a pixel reads back afterwards: the
// value cut to the layout's size. For example, Indexed8 keeps only the low byte of 0x123456AB,
// giving 0xAB, and Rgb888 keeps the low three bytes of 0x12ABCDEF, giving 0xABCDEF.
struct FillCase {
  PixelLayout layout;
  DWORD value;    // as passed
  DWORD written;  // what a pixel holds afterwards
};

// Lets gtest name each instance by its layout rather than dumping the struct's bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << LayoutName(c.layout); }

class FillTest : public DDrawTest, public ::testing::WithParamInterface<FillCase> {};

// Every byte of the surface's memory, rows at their pitch.
std::vector<BYTE> Bytes(IDirectDrawSurface7* surface, LONG& pitch) {
  // The copy is taken while the surface is locked, so every read of lpSurface happens under the
  // lock; the caller gets the pitch back through the reference because rows sit pitch bytes apart,
  // not width times bytes per pixel.
  DDSURFACEDESC2 desc = EmptyDesc();
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  pitch = desc.lPitch;
  const BYTE* bytes = static_cast<const BYTE*>(desc.lpSurface);
  // Copies pitch times height bytes, so the padding after each row's last pixel is included and
  // can be checked.
  std::vector<BYTE> copy(bytes, bytes + static_cast<std::size_t>(desc.lPitch) * desc.dwHeight);
  surface->Unlock(nullptr);
  return copy;
}

TEST_P(FillTest, FillsOnlyTheRectangle) {
  const FillCase& c = GetParam();
  constexpr int kWidth = 7, kHeight = 5;  // odd: rows end in padding at 1, 2 and 3 bytes per pixel
  Ref<IDirectDrawSurface7> surface = Make(kWidth, kHeight, c.layout);
  // RECT right and bottom are exclusive, so this covers columns 1 to 5 and rows 1 to 3, the same
  // bounds as the inside test below.
  RECT area{1, 1, 6, 4};
  DDBLTFX fx = FillEffect(c.value);
  ASSERT_EQ(surface->Blt(&area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);

  const int bytesPerPixel = platform::LayoutInfo(c.layout).bytesPerPixel;
  LONG pitch = 0;
  std::vector<BYTE> bytes = Bytes(surface.get(), pitch);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 1 && x < 6 && y >= 1 && y < 4;
      // Pixels outside the rectangle must read 0, so this relies on a surface from Make starting
      // zeroed.
      EXPECT_EQ(platform::ReadPixel(&bytes[y * pitch + x * bytesPerPixel], bytesPerPixel), inside ? c.written : 0u)
          << x << "," << y;
    }
    // Bytes from kWidth times bytesPerPixel up to the pitch are row padding. For Rgb888 a row
    // holds 21 bytes of pixels, so with a pitch of 24, bytes 21 to 23 must still be 0.
    for (int i = kWidth * bytesPerPixel; i < pitch; ++i) EXPECT_EQ(bytes[y * pitch + i], 0) << "padding of row " << y;
  }
}

TEST_P(FillTest, NullRectangleFillsEverything) {
  const FillCase& c = GetParam();
  Ref<IDirectDrawSurface7> surface = Make(3, 3, c.layout);
  DDBLTFX fx = FillEffect(c.value);
  // Without DDBLT_WAIT the fill must still complete before returning, since the pixels are read
  // straight after.
  ASSERT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  // Opposite corners of the 3 x 3 surface show that a null rectangle means the whole surface.
  EXPECT_EQ(PixelAt(surface.get(), 0, 0), c.written);
  EXPECT_EQ(PixelAt(surface.get(), 2, 2), c.written);
}

// The upper bits of each value lie outside the layout's pixel size and must be dropped, not
// spilled into the next pixel. Rgb565 passes 0xF81F unchanged; the 32-bit layouts keep all four
// bytes, including the top byte.
INSTANTIATE_TEST_SUITE_P(Layouts, FillTest,
                         ::testing::Values(FillCase{PixelLayout::Indexed8, 0x123456AB, 0xAB},
                                           FillCase{PixelLayout::Rgb555, 0x12347C1F, 0x7C1F},
                                           FillCase{PixelLayout::Rgb565, 0xF81F, 0xF81F},
                                           FillCase{PixelLayout::Rgb888, 0x12ABCDEF, 0xABCDEF},
                                           FillCase{PixelLayout::Xrgb8888, 0x89ABCDEF, 0x89ABCDEF},
                                           FillCase{PixelLayout::Argb8888, 0x80FF0000, 0x80FF0000}));

using FillClipTest = DDrawTest;

TEST_F(FillClipTest, RectanglesAreClippedToTheSurface) {
  Ref<IDirectDrawSurface7> surface = Make(4, 4, PixelLayout::Xrgb8888);
  DDBLTFX fx = FillEffect(7);
  RECT partly{-10, 2, 2, 100};
  ASSERT_EQ(surface->Blt(&partly, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  EXPECT_EQ(PixelAt(surface.get(), 1, 3), 7u);
  EXPECT_EQ(PixelAt(surface.get(), 2, 3), 0u);
  EXPECT_EQ(PixelAt(surface.get(), 1, 1), 0u);

  RECT outside{10, 10, 20, 20};
  EXPECT_EQ(surface->Blt(&outside, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
}

TEST_F(FillClipTest, BadArgumentsAreRefused) {
  Ref<IDirectDrawSurface7> surface = Make(4, 4, PixelLayout::Xrgb8888);
  DDBLTFX fx = FillEffect(7);
  RECT empty{2, 2, 2, 3};
  RECT inverted{3, 0, 1, 2};
  EXPECT_EQ(surface->Blt(&empty, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_INVALIDRECT);
  EXPECT_EQ(surface->Blt(&inverted, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_INVALIDRECT);
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, nullptr), DDERR_INVALIDPARAMS);
  DDBLTFX unsized = fx;
  unsized.dwSize = 0;
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &unsized), DDERR_INVALIDPARAMS);
  EXPECT_EQ(PixelAt(surface.get(), 2, 2), 0u);
}

}  // namespace
