// BltFast: 1:1 copies that never clip — a source rectangle outside the source, an empty or
// inverted one, or a destination area leaving the destination copies nothing — and the
// source colour key.
#include "tests/platform/ddraw/DDrawFixture.h"

namespace {

using namespace ddraw_test;
using platform::PixelLayout;

// The 8×6 source fits the 10×10 target at x up to 2 and y up to 4. For example, a whole copy at
// (2,4) ends exactly at column 10 and row 10.
constexpr int kSourceWidth = 8, kSourceHeight = 6, kTargetSize = 10;

// One parameter case. x and y are DWORDs because BltFast takes them so, which means a negative
// position is written as its unsigned bit pattern.
struct BltFastCase {
  DWORD x, y;
  // When set, area is ignored and BltFast gets a null rectangle.
  bool whole;  // null source rectangle
  RECT area;
  HRESULT expected;
};

// GoogleTest finds this through argument-dependent lookup to name a failing case. The casts print
// 0xFFFFFFFF as -1, and area uses the RECT printer from the fixture.
void PrintTo(const BltFastCase& c, std::ostream* out) {
  *out << "at " << static_cast<int>(c.x) << "," << static_cast<int>(c.y) << " from ";
  if (c.whole)
    *out << "the whole source";
  else
    *out << c.area;
}

class BltFastTest : public DDrawTest, public ::testing::WithParamInterface<BltFastCase> {};

TEST_P(BltFastTest, CopiesExactlyTheValidAreas) {
  const BltFastCase& c = GetParam();
  Ref<IDirectDrawSurface7> source = Make(kSourceWidth, kSourceHeight, PixelLayout::Xrgb8888);
  Ref<IDirectDrawSurface7> target = Make(kTargetSize, kTargetSize, PixelLayout::Xrgb8888);
  for (int y = 0; y < kSourceHeight; ++y)
    for (int x = 0; x < kSourceWidth; ++x) SetPixel(source.get(), x, y, 0x100 + x + 16 * y);
  // Copied because BltFast takes a non-const RECT pointer and c is a const reference.
  RECT area = c.area;
  ASSERT_EQ(target->BltFast(c.x, c.y, source.get(), c.whole ? nullptr : &area, DDBLTFAST_WAIT), c.expected);

  const RECT copied = c.whole ? RECT{0, 0, kSourceWidth, kSourceHeight} : c.area;
  for (int y = 0; y < kTargetSize; ++y)
    for (int x = 0; x < kTargetSize; ++x) {
      // Maps each target pixel back into the source. For case {7,7,{2,1,5,4}}, target (8,9) gives
      // sx = 8−7+2 = 3 and sy = 9−7+1 = 3, which lies inside the area.
      const int sx = x - static_cast<int>(c.x) + copied.left, sy = y - static_cast<int>(c.y) + copied.top;
      // A call that fails must write nothing, so then every target pixel has to stay 0.
      const bool inside =
          c.expected == DD_OK && sx >= copied.left && sx < copied.right && sy >= copied.top && sy < copied.bottom;
      EXPECT_EQ(PixelAt(target.get(), x, y), inside ? DWORD(0x100 + sx + 16 * sy) : 0u) << x << "," << y;
    }
}

// {7,7} with the 3×3 area ends at 10 and fits. {8,7} would end at column 11, past the 10-column
// target, so the whole call is refused rather than clipped.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, BltFastTest,
    ::testing::Values(BltFastCase{0, 0, true, {}, DD_OK},
                      BltFastCase{2, 4, true, {}, DD_OK},              // ends exactly at the corner
                      BltFastCase{3, 4, true, {}, DDERR_INVALIDRECT},  // one column too far
                      BltFastCase{2, 5, true, {}, DDERR_INVALIDRECT},  // one row too far
                      BltFastCase{7, 7, false, {2, 1, 5, 4}, DD_OK},
                      BltFastCase{8, 7, false, {2, 1, 5, 4}, DDERR_INVALIDRECT},
                      BltFastCase{0, 0, false, {0, 0, 8, 6}, DD_OK},
                      BltFastCase{0, 0, false, {-1, 0, 3, 3}, DDERR_INVALIDRECT},          // starts left of the source
                      BltFastCase{0, 0, false, {0, 0, 9, 3}, DDERR_INVALIDRECT},           // ends right of it
                      BltFastCase{0, 0, false, {0, 4, 3, 7}, DDERR_INVALIDRECT},           // ends below it
                      BltFastCase{0, 0, false, {3, 3, 3, 5}, DDERR_INVALIDRECT},           // empty
                      BltFastCase{0, 0, false, {5, 1, 2, 4}, DDERR_INVALIDRECT},           // inverted
                      BltFastCase{0xFFFFFFFF, 0, false, {0, 0, 2, 2}, DDERR_INVALIDRECT},  // a negative position
                      BltFastCase{0, 0xFFFFFFFE, false, {0, 0, 2, 2}, DDERR_INVALIDRECT}));

using BltFastKeyTest = DDrawTest;

// In Rgb565 a key of {0,0} matches only 0x0000. 0x0001 differs in the lowest blue bit and is
// copied.
TEST_F(BltFastKeyTest, SourceColourKeySkipsMatchingPixels) {
  Ref<IDirectDrawSurface7> source = Make(3, 1, PixelLayout::Rgb565);
  Ref<IDirectDrawSurface7> target = Make(3, 1, PixelLayout::Rgb565);
  SetPixel(source.get(), 0, 0, 0x0000);
  SetPixel(source.get(), 1, 0, 0x1234);
  SetPixel(source.get(), 2, 0, 0x0001);
  DDBLTFX fx = FillEffect(0xFFFF);
  // Filling the target with 0xFFFF, a value no source pixel has, makes a skipped pixel visible.
  ASSERT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);

  DDCOLORKEY black{0, 0};
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &black), DD_OK);
  ASSERT_EQ(target->BltFast(0, 0, source.get(), nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(PixelAt(target.get(), 0, 0), 0xFFFFu);  // keyed: left alone
  EXPECT_EQ(PixelAt(target.get(), 1, 0), 0x1234u);
  EXPECT_EQ(PixelAt(target.get(), 2, 0), 0x0001u);

  // A range of keys.
  ASSERT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  // With DDCKEY_COLORSPACE the key is the range 0 through 1, so 0x0001 is now skipped as well.
  DDCOLORKEY range{0, 1};
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT | DDCKEY_COLORSPACE, &range), DD_OK);
  ASSERT_EQ(target->BltFast(0, 0, source.get(), nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  EXPECT_EQ(PixelAt(target.get(), 2, 0), 0xFFFFu);

  // Without the flag the copy is opaque.
  ASSERT_EQ(target->BltFast(0, 0, source.get(), nullptr, DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(PixelAt(target.get(), 0, 0), 0u);
}

// The top byte of an Xrgb8888 pixel holds no colour, so 0xAB000000 still matches the black key and
// the target keeps 0x123456.
TEST_F(BltFastKeyTest, KeyComparesOnlyColourBits) {
  Ref<IDirectDrawSurface7> source = Make(1, 1, PixelLayout::Xrgb8888);
  Ref<IDirectDrawSurface7> target = Make(1, 1, PixelLayout::Xrgb8888);
  SetPixel(source.get(), 0, 0, 0xAB000000);  // black with a stray unused byte
  DDCOLORKEY black{0, 0};
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &black), DD_OK);
  DDBLTFX fx = FillEffect(0x123456);
  ASSERT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  ASSERT_EQ(target->BltFast(0, 0, source.get(), nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  EXPECT_EQ(PixelAt(target.get(), 0, 0), 0x123456u);
}

// A null source gives DDERR_INVALIDPARAMS, and a destination key gives DDERR_UNSUPPORTED. A source
// already released and a pointer that never was a surface both give DDERR_INVALIDOBJECT.
TEST_F(BltFastKeyTest, BadArgumentsAreRefused) {
  Ref<IDirectDrawSurface7> target = Make(4, 4, PixelLayout::Xrgb8888);
  EXPECT_EQ(target->BltFast(0, 0, nullptr, nullptr, 0), DDERR_INVALIDPARAMS);
  Ref<IDirectDrawSurface7> source = Make(2, 2, PixelLayout::Xrgb8888);
  EXPECT_EQ(target->BltFast(0, 0, source.get(), nullptr, DDBLTFAST_DESTCOLORKEY), DDERR_UNSUPPORTED);
  // release() takes the pointer out of the Ref, so the Release below is the only one and the Ref
  // does not release it again at scope end.
  IDirectDrawSurface7* released = source.release();
  released->Release();
  EXPECT_EQ(target->BltFast(0, 0, released, nullptr, 0), DDERR_INVALIDOBJECT);
  int notASurface = 0;
  EXPECT_EQ(target->BltFast(0, 0, reinterpret_cast<IDirectDrawSurface7*>(&notASurface), nullptr, 0),
            DDERR_INVALIDOBJECT);
}

}  // namespace
