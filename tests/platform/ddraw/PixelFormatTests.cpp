// Pixel formats: what each display depth and an explicit alpha format report, which formats
// a caller may name, and conversion between layouts by Blt.
#include "tests/platform/ddraw/DDrawFixture.h"

namespace {

using namespace ddraw_test;
using platform::PixelLayout;

// One display depth and the pixel format a surface is expected to report at it. The flags, bit
// count and red, green and blue masks are compared field by field.
struct DepthCase {
  int depth;
  DWORD flags, bitCount, red, green, blue;
};

// gtest uses this overload to name the parameter in a failing case's output, so a failure reads
// "16 bits".
void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.depth << " bits"; }

class DisplayFormatTest : public DDrawTest, public ::testing::WithParamInterface<DepthCase> {};

// The headless desktop mode is set before the window system is reset, so the primary created below
// comes from that mode. Both the primary and a plain off-screen surface must then report the
// depth's format.
TEST_P(DisplayFormatTest, SurfacesTakeTheDisplaysFormat) {
  const DepthCase& c = GetParam();
  platform::headless::SetDesktopMode({320, 200, c.depth, 60});
  platform::ResetWindowSystem();
  IDirectDrawSurface7* raw = nullptr;
  DDSURFACEDESC2 primaryDesc = EmptyDesc();
  primaryDesc.dwFlags = DDSD_CAPS;
  primaryDesc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  ASSERT_EQ(dd->CreateSurface(&primaryDesc, &raw, nullptr), DD_OK);
  // Ref owns the primary from here and releases it when the test ends, including when an ASSERT
  // below returns early.
  Ref<IDirectDrawSurface7> primary(raw);
  // No layout is named, so this surface is expected to take the display's format. Its width of 5
  // makes the pitch checks bite: at 24 bits, 5 * 3 = 15 bytes, which must round up to a pitch of
  // 16.
  Ref<IDirectDrawSurface7> offScreen = Make(5, 3);

  for (IDirectDrawSurface7* surface : {primary.get(), offScreen.get()}) {
    DDSURFACEDESC2 desc = EmptyDesc();
    // Locking is the way to get lPitch and the format filled in; only the descriptor is read, so
    // the surface is unlocked at once.
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    surface->Unlock(nullptr);
    const DDPIXELFORMAT& format = desc.ddpfPixelFormat;
    EXPECT_EQ(format.dwFlags, c.flags);
    EXPECT_EQ(format.dwRGBBitCount, c.bitCount);
    EXPECT_EQ(format.dwRBitMask, c.red);
    EXPECT_EQ(format.dwGBitMask, c.green);
    EXPECT_EQ(format.dwBBitMask, c.blue);
    // No depth in the table carries an alpha mask, so every case expects 0 here.
    EXPECT_EQ(format.dwRGBAlphaBitMask, 0u);
    // The pitch covers at least one row of pixels, and it is a multiple of 4. For example, 5
    // pixels at 16 bits is 10 bytes, so a pitch of at least 12 is needed.
    EXPECT_GE(desc.lPitch, static_cast<LONG>(desc.dwWidth * c.bitCount / 8));
    EXPECT_EQ(desc.lPitch % 4, 0);
  }
  DDSURFACEDESC2 desc = EmptyDesc();
  // The primary's size must be the 320x200 desktop set at the start, whatever the depth.
  ASSERT_EQ(primary->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_EQ(desc.dwWidth, 320u);
  EXPECT_EQ(desc.dwHeight, 200u);
}

// At 8 bits the format is palette-indexed with all masks 0. The 15-bit mode reports a 16-bit count
// with 5-5-5 masks, unlike 16's 5-6-5. The 24- and 32-bit cases share their masks and differ only
// in bit count.
INSTANTIATE_TEST_SUITE_P(Depths, DisplayFormatTest,
                         ::testing::Values(DepthCase{8, DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0},
                                           DepthCase{15, DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F},
                                           DepthCase{16, DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F},
                                           DepthCase{24, DDPF_RGB, 24, 0xFF0000, 0x00FF00, 0x0000FF},
                                           DepthCase{32, DDPF_RGB, 32, 0xFF0000, 0x00FF00, 0x0000FF}));

using ExplicitFormatTest = DDrawTest;

// A texture created with an explicit ARGB format keeps that format, alpha mask included, instead
// of taking the display's format.
TEST_F(ExplicitFormatTest, AlphaFormatIsKept) {
  DDSURFACEDESC2 desc = EmptyDesc();
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  desc.dwWidth = 4;
  desc.dwHeight = 4;
  desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
  desc.ddpfPixelFormat = {sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  IDirectDrawSurface7* raw = nullptr;
  ASSERT_EQ(dd->CreateSurface(&desc, &raw, nullptr), DD_OK);
  Ref<IDirectDrawSurface7> surface(raw);
  DDPIXELFORMAT format{};
  format.dwSize = sizeof(format);
  ASSERT_EQ(surface->GetPixelFormat(&format), DD_OK);
  EXPECT_EQ(format.dwFlags, DDPF_RGB | DDPF_ALPHAPIXELS);
  EXPECT_EQ(format.dwRGBAlphaBitMask, 0xFF000000u);
  EXPECT_EQ(format.dwRBitMask, 0xFF0000u);
}

// Each entry must be refused with DDERR_INVALIDPIXELFORMAT. The entries are: red in the low bits,
// 1-5-5-5 with alpha, a 4-bit alpha over 8-8-8, a 12-bit RGB, a palette flag with a 16-bit count,
// and neither RGB nor indexed.
TEST_F(ExplicitFormatTest, FormatsTheLayerDoesNotOfferAreRefused) {
  const DDPIXELFORMAT refused[] = {
      {sizeof(DDPIXELFORMAT), DDPF_RGB, 32, 0x0000FF, 0x00FF00, 0xFF0000, 0},  // red low
      {sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
      {sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xF0000000},
      {sizeof(DDPIXELFORMAT), DDPF_RGB, 12, 0xF00, 0xF0, 0xF, 0},
      {sizeof(DDPIXELFORMAT), DDPF_PALETTEINDEXED8, 16, 0, 0, 0, 0},
      {sizeof(DDPIXELFORMAT), 0, 32, 0xFF0000, 0xFF00, 0xFF, 0},  // neither RGB nor indexed
  };
  for (const DDPIXELFORMAT& format : refused) {
    DDSURFACEDESC2 desc = EmptyDesc();
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = desc.dwHeight = 4;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.ddpfPixelFormat = format;
    IDirectDrawSurface7* raw = nullptr;
    EXPECT_EQ(dd->CreateSurface(&desc, &raw, nullptr), DDERR_INVALIDPIXELFORMAT) << "bits " << format.dwRGBBitCount;
    // A refused creation must leave the out pointer null. It starts null, so this checks that
    // nothing was written on failure.
    EXPECT_EQ(raw, nullptr);
  }
}

// One pixel value in the source layout, and the value expected after a Blt converts it to the
// target layout.
struct ConversionCase {
  PixelLayout from;
  DWORD source;
  PixelLayout to;
  DWORD expected;
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
  *out << LayoutName(c.from) << " 0x" << std::hex << c.source << " to " << LayoutName(c.to);
}

class ConversionTest : public DDrawTest, public ::testing::WithParamInterface<ConversionCase> {};

// Only pixel (2,1), the last pixel of the 3x2 surfaces, is set and read back. This checks that
// conversion reaches the far corner.
TEST_P(ConversionTest, BltConvertsEachPixel) {
  const ConversionCase& c = GetParam();
  Ref<IDirectDrawSurface7> source = Make(3, 2, c.from);
  Ref<IDirectDrawSurface7> target = Make(3, 2, c.to);
  SetPixel(source.get(), 2, 1, c.source);
  ASSERT_EQ(target->Blt(nullptr, source.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_EQ(PixelAt(target.get(), 2, 1), c.expected);
}

// Widening scales each channel to full range: 565 red 0xF800 becomes 0xFF0000, and 555 white stays
// 0xFFFF rather than 0xFFDF. Narrowing drops the low bits: for 0xFF8040, 0xFF>>3=31, 0x80>>2=32
// and 0x40>>3=8 give 0xF800|0x400|0x8 = 0xFC08. XRGB gains alpha 0xFF and loses it again. An index
// is shown as grey, and grey maps back to its index.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ConversionTest,
    ::testing::Values(ConversionCase{PixelLayout::Rgb565, 0xF800, PixelLayout::Xrgb8888, 0xFF0000},
                      ConversionCase{PixelLayout::Rgb565, 0x07E0, PixelLayout::Rgb555, 0x03E0},
                      ConversionCase{PixelLayout::Rgb555, 0x7FFF, PixelLayout::Rgb565, 0xFFFF},  // white stays white
                      ConversionCase{PixelLayout::Rgb555, 0x001F, PixelLayout::Rgb888, 0x0000FF},
                      ConversionCase{PixelLayout::Xrgb8888, 0xFF8040, PixelLayout::Rgb565, 0xFC08},
                      ConversionCase{PixelLayout::Xrgb8888, 0x123456, PixelLayout::Rgb888, 0x123456},
                      ConversionCase{PixelLayout::Rgb888, 0xABCDEF, PixelLayout::Xrgb8888, 0xABCDEF},
                      ConversionCase{PixelLayout::Xrgb8888, 0x112233, PixelLayout::Argb8888, 0xFF112233},  // opaque
                      ConversionCase{PixelLayout::Argb8888, 0x80112233, PixelLayout::Xrgb8888, 0x112233},
                      ConversionCase{PixelLayout::Indexed8, 0x80, PixelLayout::Xrgb8888, 0x808080},  // index as grey
                      ConversionCase{PixelLayout::Xrgb8888, 0x404040, PixelLayout::Indexed8, 0x40}));

}  // namespace
