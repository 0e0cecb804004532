// Hostile picture files made here, through every loader (sprites from memory, images from a
// block and from a file): huge sizes with valid checksums, PNG and JPEG cut anywhere, BMP
// offsets and RLE8 runs that leave the file, and chunk lengths that claim gigabytes. Each
// load fails and leaves its number free, or gives a picture of the size the file states.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "LargestAllocation.h"
#include "SpriteFixture.h"
#include "fuzz/Checksums.h"
#include "runtime/display/Images.h"
#include "runtime/display/PictureFormats.h"
#include "tests/display/JpegTestImages.h"
#include "tests/display/PngTestImages.h"
#include "tests/platform/gdi/ImageBytes.h"

namespace sprite_test {
namespace {

constexpr ObjectNumber kNumber = 7;

struct Size {
  std::int32_t width, height;
};

// The display open, the images library started, the game's decoders registered in its order.
class HostilePictureTest : public SpriteFileTest {
 protected:
  void SetUp() override {
    SpriteFileTest::SetUp();
    Open(32);
    StartImages();
    ResetPictureDecoders();
    RegisterPictureDecoder(&JpegPictureDecoder());
    RegisterPictureDecoder(&PngPictureDecoder());
  }
  void TearDown() override {
    EndImages();
    SpriteFileTest::TearDown();
  }

  // Loads the file as a sprite and as an image from a block and from a file; each either
  // fails and leaves its number free or has the expected size, if one is given. The number
  // of loaders that succeeded.
  int LoadEverywhere(const Bytes& file, std::optional<Size> expected) {
    int loaded = 0;
    const std::intptr_t sprite = LoadExact(kNumber, file, ModeTexture);
    EXPECT_EQ(IsSpriteObject(kNumber) != 0, sprite != 0);
    if (sprite != 0) {
      ++loaded;
      if (expected) {
        EXPECT_EQ(SpriteWidthOf(kNumber), expected->width);
        EXPECT_EQ(SpriteHeightOf(kNumber), expected->height);
      }
      FreeSpriteObject(kNumber);
    }
    auto block = std::make_unique<BYTE[]>(std::max<std::size_t>(file.size(), 1));
    std::copy(file.begin(), file.end(), block.get());
    loaded += ExpectImage(PictureFromMemory(kNumber, block.get(), file.size()), expected);
    loaded += ExpectImage(LoadPictureFile(kNumber, WriteFile("hostile", file).c_str()), expected);
    return loaded;
  }

 private:
  int ExpectImage(std::intptr_t result, std::optional<Size> expected) {
    EXPECT_EQ(IsPicture(kNumber) != 0, result != 0);
    if (result == 0) return 0;
    if (expected) {
      EXPECT_EQ(PictureWidth(kNumber), expected->width);
      EXPECT_EQ(PictureHeight(kNumber), expected->height);
    }
    FreePicture(kNumber);
    return 1;
  }
};

TEST_F(HostilePictureTest, HugeSizesWithValidChecksumsAreRefusedEverywhere) {
  // Sides past 16384, or more than 2^26 pixels: nothing is allocated for them.
  const Size sizes[] = {{16385, 1}, {1, 16385}, {16384, 16384}, {8192, 8193}, {0x7FFFFFFF, 1}, {65535, 65535}};
  for (const Size size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    const Bytes png =
        png_test::HeaderOnlyPng(static_cast<std::uint32_t>(size.width), static_cast<std::uint32_t>(size.height));
    EXPECT_EQ(LoadEverywhere(png, size), 0);
    if (size.width > 0xFFFF) continue;
    for (bool progressive : {false, true}) {
      Bytes jpeg = jpeg_test::EncodeJpeg({"rgb", 16, 8, JCS_RGB, progressive});
      jpeg_test::SetFrameSize(jpeg, static_cast<std::uint16_t>(size.width), static_cast<std::uint16_t>(size.height));
      EXPECT_EQ(LoadEverywhere(jpeg, size), 0) << "progressive " << progressive;
    }
  }
  // The largest side that is allowed: an empty image keeps its black rows.
  EXPECT_EQ(LoadEverywhere(png_test::HeaderOnlyPng(16384, 1), Size{16384, 1}), 3);
}

// A cut anywhere either refuses the picture or keeps it at its full size, black where the
// data ran out; nothing is read past the cut (the sanitizers watch).
TEST_F(HostilePictureTest, PicturesCutAnywhereFailOrKeepTheirSize) {
  const struct {
    const char* name;
    Bytes file;
    Size size;
  } pictures[] = {
      {"PNG", png_test::EncodePng({"rgb", PNG_COLOR_TYPE_RGB, 8, false, false, 40, 30}), {40, 30}},
      {"interlaced palette PNG",
       png_test::EncodePng({"palette", PNG_COLOR_TYPE_PALETTE, 4, true, true, 21, 13}),
       {21, 13}},
      {"JPEG", jpeg_test::EncodeJpeg({"rgb", 40, 30}), {40, 30}},
      {"progressive JPEG", jpeg_test::EncodeJpeg({"rgb", 21, 13, JCS_RGB, true}), {21, 13}},
  };
  for (const auto& picture : pictures) {
    int loads = 0;
    for (std::size_t cut = 0; cut < picture.file.size(); cut += 11) {
      SCOPED_TRACE(testing::Message() << picture.name << " cut at " << cut);
      loads += LoadEverywhere(Bytes(picture.file.begin(), picture.file.begin() + static_cast<std::ptrdiff_t>(cut)),
                              picture.size);
    }
    // JPEG cut inside its scan still decodes, at its full size.
    EXPECT_GT(loads, 0) << picture.name;
  }
}

TEST_F(HostilePictureTest, BmpOffsetsAndRunsOutsideTheFileStayOutside) {
  const Bytes bmp8 = image_bytes::Bmp(
      4, 3, 8, [](int x, int y) { return static_cast<std::uint32_t>(x + y); },
      std::vector<std::uint32_t>(256, 0x336699));
  const Bytes bmp24 = image_bytes::Bmp(5, 3, 24, [](int x, int) { return 0x102030u * static_cast<std::uint32_t>(x); });
  auto withOffset = [](Bytes file, std::uint32_t offset) {
    image_bytes::Set32(file, 10, offset);
    return file;
  };
  Bmp rle;  // 4 × 3, every run too long for its row, a move below the bitmap, no end marker
  rle.width = 4, rle.height = 3, rle.bits = 8, rle.compression = 1, rle.palette = Palette256();
  rle.data = {255, 5, 0, 0, 0, 200, 1, 2, 3, 0, 2, 255, 255, 9, 9};
  Bmp movedRle = rle;
  movedRle.pixelOffset = 0xFFFFFF00u;
  const struct {
    const char* name;
    Bytes file;
    Size size;
  } cases[] = {
      {"8-bit, pixels far past the end", withOffset(bmp8, 0xFFFFFFF0), {4, 3}},
      {"8-bit, pixels at the end", withOffset(bmp8, static_cast<std::uint32_t>(bmp8.size())), {4, 3}},
      {"24-bit, pixels one row short", withOffset(bmp24, static_cast<std::uint32_t>(bmp24.size() - 16)), {5, 3}},
      {"24-bit, pixels past the end", withOffset(bmp24, 0x80000000u), {5, 3}},
      {"RLE8 runs past the row and the bitmap", rle.Encode(), {4, 3}},
      {"RLE8 pixels past the end", movedRle.Encode(), {4, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadEverywhere(c.file, c.size);
  }
  // Uncompressed rows outside the file are refused by every loader.
  EXPECT_EQ(LoadEverywhere(withOffset(bmp24, 0x80000000u), Size{5, 3}), 0);
}

// Ancillary chunks whose length says 2 GiB where the file ends a few bytes later: no loader
// may allocate anywhere near what the header claims before it finds the end.
TEST_F(HostilePictureTest, ChunksClaimingGigabytesAllocateNothingLarge) {
  if (!allocation_test::kAllocationsWatched) GTEST_SKIP() << "needs the address sanitizer's allocation hooks";
  Bytes header;
  png_test::AppendBigEndian(header, 9);
  png_test::AppendBigEndian(header, 7);
  header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB, 0, 0, 0});
  for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "iCCP", "eXIf"}) {
    SCOPED_TRACE(type);
    Bytes png = png_test::Signature();
    png_test::AppendChunk(png, "IHDR", header);
    png_test::AppendBigEndian(png, 0x7FFFFFF0);
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), {'k', 'e', 'y', 0, 0, 0, 'x', 'y', 'z'});
    const std::size_t largest = allocation_test::LargestAllocationDuring([&] {
      EXPECT_EQ(LoadEverywhere(png, Size{9, 7}), 0);
    });
    EXPECT_LT(largest, std::size_t{64} << 20);
  }
}

// The files the fuzz targets found faults with load safely everywhere, none allocating more
// than the largest picture a loader accepts (256 MiB of BGRA).
TEST_F(HostilePictureTest, FuzzFindingsLoadSafely) {
  int files = 0;
  for (const char* target : {"decoder_fuzz", "image_fuzz", "sprite_fuzz"}) {
    const std::filesystem::path folder = std::filesystem::path(FIXTURE_FOLDER) / target;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().filename().string());
      std::ifstream in(entry.path(), std::ios::binary);
      Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The sprite target's inputs start with the byte that chose the mode; every target
      // corrects PNG checksums before loading.
      if (std::string(target) == "sprite_fuzz" && !file.empty()) file.erase(file.begin());
      fuzz::RepairPngChecksums(file.data(), file.size());
      const std::size_t largest = allocation_test::LargestAllocationDuring([&] { LoadEverywhere(file, std::nullopt); });
      EXPECT_LE(largest, std::size_t{256} << 20);
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace sprite_test
