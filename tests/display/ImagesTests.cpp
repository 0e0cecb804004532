// Image objects: loading BMP, icon, PNG and JPEG files and file images in memory (real and
// damaged), numbers and lookups, freeing, blank pictures and stretched copies.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/gdi/Bitmaps.h"
#include "runtime/display/Images.h"
#include "runtime/display/PictureFormats.h"
#include "tests/display/DisplayFixture.h"
#include "tests/display/JpegTestImages.h"
#include "tests/display/PngTestImages.h"
#include "tests/platform/gdi/ImageBytes.h"

namespace {

using picture_test::Bytes;
using picture_test::TempFolder;

// Pixels of the test pictures: a palette index, or 0xRRGGBB.
std::uint32_t Index(int x, int y) { return static_cast<std::uint32_t>(x + 2 * y) % 4; }
// Red, green and blue all grow with x, and y adds 5 to blue per row: (1, 2) gives 0x102030 * 2 +
// 10 = 0x20406A.
std::uint32_t Colour(int x, int y) {
  return 0x102030u * static_cast<std::uint32_t>(x + 1) + 0x000005u * static_cast<std::uint32_t>(y);
}
// One entry for each value 0 to 3 that Index returns.
const std::vector<std::uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

// A decoder that accepts nothing and counts how often it was asked.
int spyChecks = 0;
// Refuses every file and counts the calls, so a test can see whether the decoder list was
// consulted at all.
PixelKind SpyCheck(std::FILE*, const std::uint8_t*, std::size_t, const char*) {
  ++spyChecks;
  return kPixelsNone;
}
std::int32_t SpyDecode(std::uint8_t*, std::int32_t, std::int32_t) { return 0; }
std::int32_t SpySize() { return 0; }
// SpySize fills both size slots of the record.
const PictureDecoder kSpy{SpyCheck, SpyDecode, SpySize, SpySize};

// The images library started, the game's decoders registered in the game's order.
class ImagesTest : public ::testing::Test {
 protected:
  // The decoder list is cleared before registering, so a test that swapped in the spy leaves
  // nothing behind for the next one.
  void SetUp() override {
    display_test::ResetHost();
    StartImages();
    ResetPictureDecoders();
    RegisterPictureDecoder(&JpegPictureDecoder());
    RegisterPictureDecoder(&PngPictureDecoder());
  }
  void TearDown() override { EndImages(); }

  // For a DIB section GetObjectA fills bmBits with the pixel memory. For a device-compatible
  // bitmap it stays null, which the blank-picture test relies on.
  BITMAP Describe(ObjectNumber number) {
    BITMAP description{};
    EXPECT_NE(GetObjectA(static_cast<HGDIOBJ>(PictureHandle(number)), sizeof(description), &description), 0);
    return description;
  }

  // The 32-bit pixel (x, y) of a top-down or bottom-up DIB section image.
  std::uint32_t Pixel32(ObjectNumber number, int x, int y) {
    // Rows are bmWidthBytes apart, padding included. memcpy reads the 4 bytes without assuming
    // alignment, and the caller flips y for bottom-up images.
    const BITMAP bitmap = Describe(number);
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const BYTE*>(bitmap.bmBits) + y * bitmap.bmWidthBytes + x * 4, 4);
    return value;
  }

  TempFolder folder_;
};

struct FileCase {
  const char* name;
  Bytes bytes;
  std::int32_t width, height, depth;
};

TEST_F(ImagesTest, LoadsEveryKindOfPictureFile) {
  const png_test::PngLayout rgba{"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 7, 5};
  const png_test::PngLayout palette{"palette", PNG_COLOR_TYPE_PALETTE, 4, false, true, 6, 3};
  // The reported depth need not be the file's: palette BMPs and icons come back at 32 bits, and a
  // palette PNG with transparency at 24. A height of -3 marks a top-down BMP, still reported as 3
  // high.
  const FileCase cases[] = {
      {"24-bit BMP", image_bytes::Bmp(5, 3, 24, Colour), 5, 3, 24},
      {"32-bit BMP", image_bytes::Bmp(5, -3, 32, Colour), 5, 3, 32},
      // A palette bitmap is taken in the display's format (32 bits here).
      {"8-bit BMP", image_bytes::Bmp(4, 2, 8, Index, kPalette), 4, 2, 32},
      {"icon", image_bytes::IcoFile(image_bytes::IconImage(4, 4, 24, Colour, [](int, int) { return false; }), 4, 4, 24),
       4, 4, 32},
      {"PNG with alpha", png_test::EncodePng(rgba), 7, 5, 32},
      {"palette PNG with transparency", png_test::EncodePng(palette), 6, 3, 24},
      {"JPEG", jpeg_test::EncodeJpeg({"rgb", 9, 4}), 9, 4, 24},
  };
  for (const FileCase& c : cases) {
    const std::string path = folder_.Write("picture", c.bytes);
    // With AnyNumber the result is the number given to the new image.
    const std::intptr_t number = LoadPictureFile(AnyNumber, path.c_str());
    ASSERT_NE(number, 0) << c.name;
    EXPECT_NE(IsPicture(number), 0) << c.name;
    EXPECT_EQ(PictureDepth(number), c.depth) << c.name;
    EXPECT_EQ(PictureWidth(number), c.width) << c.name;
    EXPECT_EQ(PictureHeight(number), c.height) << c.name;
    EXPECT_NE(PictureHandle(number), nullptr) << c.name;

    // A numbered slot answers with the GDI handle.
    const std::intptr_t handle = LoadPictureFile(3, path.c_str());
    EXPECT_EQ(handle, reinterpret_cast<std::intptr_t>(PictureHandle(3))) << c.name;
    EXPECT_EQ(PictureDepth(3), c.depth) << c.name;
    // Both copies are freed, so the next case starts with slot 3 empty.
    FreePicture(number);
    FreePicture(3);
  }
}

TEST_F(ImagesTest, DecodedPicturesKeepTheirPixels) {
  const png_test::PngLayout rgba{"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 7, 5};
  const std::string path = folder_.Write("picture.png", png_test::EncodePng(rgba));
  const std::intptr_t number = LoadPictureFile(AnyNumber, path.c_str());
  ASSERT_NE(number, 0);
  // Memory holds B, G, R, A, so the 32-bit read puts alpha in the top byte, and the PNG's own
  // alpha is expected there.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{6, 4}, std::pair{3, 2}}) {
    const png_test::Rgba expected =
        png_test::Expected(rgba, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    const std::uint32_t pixel = Pixel32(number, x, y);
    EXPECT_EQ(pixel, std::uint32_t{expected.a} << 24 | std::uint32_t{expected.r} << 16 |
                         std::uint32_t{expected.g} << 8 | expected.b)
        << x << "," << y;
  }
}

// A file starting with the bytes BM is handled only as a bitmap. Here the rest is a valid PNG, yet
// the load fails without the spy being asked. The same bytes in the other order reach the spy
// once.
TEST_F(ImagesTest, NeverOffersBmFilesToTheDecoders) {
  ResetPictureDecoders();
  RegisterPictureDecoder(&kSpy);
  spyChecks = 0;
  Bytes notABitmap = {'B', 'M'};
  const Bytes png = png_test::EncodePng({"rgb", PNG_COLOR_TYPE_RGB, 8});
  notABitmap.insert(notABitmap.end(), png.begin(), png.end());
  EXPECT_EQ(LoadPictureFile(AnyNumber, folder_.Write("bm.png", notABitmap).c_str()), 0);
  EXPECT_EQ(spyChecks, 0);
  // Anything else does reach them.
  EXPECT_EQ(LoadPictureFile(AnyNumber, folder_.Write("other.dat", Bytes{'M', 'B', 0, 0}).c_str()), 0);
  EXPECT_EQ(spyChecks, 1);
}

TEST_F(ImagesTest, FailedLoadsLeaveNothingBehind) {
  const Bytes bmp = image_bytes::Bmp(5, 3, 24, Colour);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {{"empty", {}},
               {"unknown format", Bytes(64, 0x55)},
               {"BMP cut short", Bytes(bmp.begin(), bmp.end() - 1)},
               {"icon without images", Bytes{0, 0, 1, 0, 0, 0}},
               {"PNG signature only", Bytes(png_test::Signature())}};
  // Each case first fills slot 5 with a good bitmap, so the test can see what a failed reload into
  // that number does to it.
  for (const auto& c : cases) {
    const std::string path = folder_.Write("bad", c.bytes);
    ASSERT_EQ(LoadPictureFile(5, folder_.Write("good.bmp", bmp).c_str()) != 0, true);
    EXPECT_EQ(LoadPictureFile(5, path.c_str()), 0) << c.name;
    EXPECT_EQ(IsPicture(5), 0) << c.name;  // the old image went first, and no new one came
    EXPECT_EQ(LoadPictureFile(AnyNumber, path.c_str()), 0) << c.name;
  }
  // A path that does not exist and a null path both return 0.
  EXPECT_EQ(LoadPictureFile(AnyNumber, "C:\\no\\such\\file.png"), 0);
  EXPECT_EQ(LoadPictureFile(AnyNumber, nullptr), 0);
}

// Freeing deletes the GDI object, so GetObjectType on the old handle gives 0, and clears every
// lookup for the number. Freeing AnyNumber, a freed number or an invented one changes nothing.
TEST_F(ImagesTest, FreeingForgetsTheNumberAndTheHandle) {
  const std::string path = folder_.Write("picture.bmp", image_bytes::Bmp(5, 3, 24, Colour));
  const std::intptr_t number = LoadPictureFile(AnyNumber, path.c_str());
  ASSERT_NE(number, 0);
  auto handle = static_cast<HGDIOBJ>(PictureHandle(number));
  FreePicture(AnyNumber);  // does nothing
  EXPECT_EQ(PictureDepth(number), 24);
  FreePicture(number);
  EXPECT_EQ(PictureDepth(number), 0);
  EXPECT_EQ(IsPicture(number), 0);
  EXPECT_EQ(PictureHandle(number), nullptr);
  EXPECT_EQ(GetObjectType(handle), 0u);
  FreePicture(number);  // a second time: nothing
  for (ObjectNumber invented : {ObjectNumber{0}, ObjectNumber{99999}, ObjectNumber{-2}, ObjectNumber{0x7FFFFFFF}})
    EXPECT_EQ(PictureWidth(invented), 0) << invented;

  // Loading under a used number frees the old image first; ending frees the rest.
  ASSERT_NE(LoadPictureFile(2, path.c_str()), 0);
  auto first = static_cast<HGDIOBJ>(PictureHandle(2));
  // Reloading number 2 deletes the first handle before the second takes its place.
  ASSERT_NE(LoadPictureFile(2, path.c_str()), 0);
  EXPECT_EQ(GetObjectType(first), 0u);
  auto second = static_cast<HGDIOBJ>(PictureHandle(2));
  EndImages();
  EXPECT_EQ(IsPicture(2), 0);
  EXPECT_EQ(GetObjectType(second), 0u);
}

TEST_F(ImagesTest, PicturesFromMemoryStayInsideTheBlock) {
  const Bytes bmp8 = image_bytes::Bmp(4, 2, 8, Index, kPalette);
  const Bytes icon =
      image_bytes::IcoFile(image_bytes::IconImage(4, 4, 24, Colour, [](int, int) { return false; }), 4, 4, 24);
  const Bytes png = png_test::EncodePng({"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8});
  const Bytes jpeg = jpeg_test::EncodeJpeg({"rgb", 9, 4});
  auto changed = [](Bytes bytes, std::size_t at, std::uint32_t value) {
    image_bytes::Set32(bytes, at, value);
    return bytes;
  };
  // Set32 rewrites BMP and icon header fields. Offset 10 is where the pixel rows start, 14 the
  // info header's size, 14 + 16 its compression (1 is RLE8, applied here to uncompressed rows) and
  // 14 + 32 its colour count. In the icon, 6 + 8 is the entry's image size and 6 + 12 its offset.
  // Each must be refused without reading past the block.
  const struct {
    const char* name;
    Bytes bytes;
    std::int32_t depth;  // 0: refused
  } cases[] = {
      {"8-bit BMP", bmp8, 32},
      {"top-down 24-bit BMP", image_bytes::Bmp(3, -2, 24, Colour), 32},
      {"icon", icon, 32},
      {"PNG", png, 32},
      {"JPEG", jpeg, 24},
      {"BMP cut short", Bytes(bmp8.begin(), bmp8.end() - 1), 0},
      {"BMP rows past the end", changed(bmp8, 10, static_cast<std::uint32_t>(bmp8.size())), 0},
      {"BMP with 300 colours", changed(bmp8, 14 + 32, 300), 0},
      {"BMP header past the end", changed(bmp8, 14, 0x10000), 0},
      {"BMP run lengths", changed(bmp8, 14 + 16, 1), 0},
      {"icon image past the end", changed(icon, 6 + 12, static_cast<std::uint32_t>(icon.size() - 8)), 0},
      {"icon claiming a huge image", changed(Bytes(icon.begin(), icon.end() - 4), 6 + 8, 0xFFFFFFFF), 0},
      {"PNG cut in its header", Bytes(png.begin(), png.begin() + 20), 0},
      {"JPEG marker alone", Bytes{0xFF, 0xD8}, 0},
      {"one byte", Bytes{'B'}, 0},
  };
  for (const auto& c : cases) {
    // An exactly sized block: a read past its end is caught by the address sanitizer.
    auto block = std::make_unique<BYTE[]>(c.bytes.size());
    std::memcpy(block.get(), c.bytes.data(), c.bytes.size());
    const std::intptr_t number = PictureFromMemory(AnyNumber, block.get(), c.bytes.size());
    if (c.depth == 0) {
      EXPECT_EQ(number, 0) << c.name;
      continue;
    }
    ASSERT_NE(number, 0) << c.name;
    EXPECT_EQ(PictureDepth(number), c.depth) << c.name;
    FreePicture(number);
  }
  // A null block is refused whatever size is given.
  EXPECT_EQ(PictureFromMemory(AnyNumber, nullptr, 100), 0);

  // The BMP's colours land in the 32-bit section.
  const std::intptr_t number = PictureFromMemory(AnyNumber, bmp8.data(), bmp8.size());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      // Bottom-up like the file: memory row 0 is the bottom row.
      EXPECT_EQ(Pixel32(number, x, 1 - y) & 0xFFFFFF, kPalette[Index(x, y)]) << x << "," << y;
    }
}

// A numeric depth gives a DIB section with zeroed pixels. kDisplayCompatibleDepth gives a bitmap
// at the screen's depth with no pixel pointer. Zero or negative sides, depths 7 and 0, and a
// 40000-pixel width are refused, while 8 bits is accepted.
TEST_F(ImagesTest, NewBlankPicturesAreBlack) {
  const std::intptr_t dib = NewBlankPicture(AnyNumber, 5, 3, 24);
  ASSERT_NE(dib, 0);
  EXPECT_EQ(PictureDepth(dib), 24);
  EXPECT_EQ(PictureWidth(dib), 5);
  const BITMAP bitmap = Describe(dib);
  ASSERT_NE(bitmap.bmBits, nullptr);
  // bmWidthBytes times the 3 rows also covers the padding at the end of each row.
  const std::string zeros(static_cast<std::size_t>(bitmap.bmWidthBytes * 3), '\0');
  EXPECT_EQ(std::memcmp(bitmap.bmBits, zeros.data(), zeros.size()), 0);

  const std::intptr_t compatible = NewBlankPicture(AnyNumber, 6, 2, kDisplayCompatibleDepth);
  ASSERT_NE(compatible, 0);
  EXPECT_EQ(PictureDepth(compatible), 32);  // the screen's
  EXPECT_EQ(Describe(compatible).bmBits, nullptr);
  EXPECT_NE(NewBlankPicture(AnyNumber, 3, 3, 8), 0);
  for (auto [width, height, depth] : {std::tuple{0, 3, 24}, std::tuple{3, -1, 24}, std::tuple{3, 3, 7},
                                      std::tuple{40000, 1, 24}, std::tuple{3, 3, 0}})
    EXPECT_EQ(NewBlankPicture(AnyNumber, width, height, depth), 0) << width << " " << height << " " << depth;
}

// Stretching to the same size returns 1 and keeps the old handle. Any other size builds a new
// bitmap and deletes the old one.
TEST_F(ImagesTest, StretchPictureReplacesTheBitmapWithASmoothCopy) {
  // A 4 × 2 picture of alternating black and white columns.
  const Bytes stripes = image_bytes::Bmp(4, 2, 24, [](int x, int) { return x % 2 ? 0xFFFFFFu : 0u; });
  const std::intptr_t number = LoadPictureFile(AnyNumber, folder_.Write("stripes.bmp", stripes).c_str());
  ASSERT_NE(number, 0);
  auto old = static_cast<HGDIOBJ>(PictureHandle(number));
  EXPECT_EQ(StretchPicture(number, 4, 2), 1);  // the same size: nothing changes
  EXPECT_EQ(PictureHandle(number), old);

  ASSERT_EQ(StretchPicture(number, 2, 1), 1);
  EXPECT_EQ(GetObjectType(old), 0u);
  EXPECT_EQ(PictureWidth(number), 2);
  EXPECT_EQ(PictureHeight(number), 1);
  EXPECT_EQ(PictureDepth(number), 24);
  const BITMAP bitmap = Describe(number);
  const auto* row = static_cast<const BYTE*>(bitmap.bmBits);
  // Each of the two new pixels averages one black and one white column, giving 0x80 in all three
  // bytes, about halfway between 0 and 255.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(row[i], 0x80) << i;  // each pixel: one black, one white column

  const std::intptr_t icon = LoadPictureFile(
      AnyNumber,
      folder_
          .Write("icon.ico", image_bytes::IcoFile(
                                 image_bytes::IconImage(4, 4, 24, Colour, [](int, int) { return false; }), 4, 4, 24))
          .c_str());
  // An icon is refused and keeps its width. So are a zero width, a height of INT_MIN and an
  // unknown number, and these refused calls leave the stretched picture 2 wide.
  EXPECT_EQ(StretchPicture(icon, 2, 2), 0);
  EXPECT_EQ(PictureWidth(icon), 4);
  EXPECT_EQ(StretchPicture(number, 0, 5), 0);
  EXPECT_EQ(StretchPicture(number, 3, -2147483647 - 1), 0);
  EXPECT_EQ(PictureWidth(number), 2);
  EXPECT_EQ(StretchPicture(12345, 2, 2), 0);
}

}  // namespace
