// LoadImageA of BMP and icon files made by the test (well-formed, truncated and hostile),
// icons from icon images, and the screen's own device context.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/headless/Headless.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/LoadImage.h"
#include "platform/user/ScreenDc.h"
#include "tests/platform/gdi/Canvas.h"
#include "tests/platform/gdi/ImageBytes.h"

namespace {

using image_bytes::Bytes;

// Distinct palette colours (0x00RRGGBB) and pixels that use all of them.
const std::vector<std::uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF,
                                             0xFF00FF, 0x808080, 0xFFFFFF, 0x123456, 0x654321, 0xA0B0C0,
                                             0x0F0F0F, 0xF0F0F0, 0x336699, 0x996633};
// One bit cycles indices 0 and 1, while 4 and 8 bits cycle 0 to 15: (4, 2) gives 10, which becomes
// 0 at 1 bit.
std::uint32_t Index(int x, int y, int bits) { return static_cast<std::uint32_t>(x + 3 * y) % (bits == 1 ? 2 : 16); }
// Colours whose channels survive 5 bits exactly: 0 or 0xF8 (read back as 0xFF).
std::uint32_t Direct(int x, int y) {
  // Red follows odd x, green odd y, and blue an x + y not divisible by 3: (1, 0) gives 0xF800F8.
  return ((x & 1) ? 0xF80000u : 0) | ((y & 1) ? 0x00F800u : 0) | ((x + y) % 3 ? 0xF8u : 0);
}
// The colour a pixel written by the test reads back as.
std::uint32_t Expected(int bits, int x, int y) {
  if (bits <= 8) return kPalette[Index(x, y, bits)];
  const std::uint32_t colour = Direct(x, y);
  // Each channel's top 3 bits shift into its own low 3 bits, so 0xF800F8 reads back as 0xFF00FF;
  // at 24 and 32 bits nothing is lost.
  return bits == 16 ? colour | (colour >> 5 & 0x070707) : colour;  // 0xF8 reads back as 0xFF
}

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The desktop is 32 bits deep, which is the format that bitmaps loaded without
    // LR_CREATEDIBSECTION take.
    platform::headless::SetDesktopMode({800, 600, 32, 60});
    std::string pattern = (std::filesystem::temp_directory_path() / "image-file-XXXXXX").string();
    // mkdtemp fills in the X's and creates the folder; if it fails, the test ends here.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes a file and returns its path as the program spells it.
  std::string Write(const std::string& name, const Bytes& bytes) {
    std::ofstream(folder_ + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string path = "C:" + folder_ + "/" + name;
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
  }

  // A bitmap's pixels as the 32-bit canvas shows them after a 1:1 copy.
  static void Show(HBITMAP bitmap, gdi_test::Canvas& canvas) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    EXPECT_TRUE(StretchBlt(canvas.dc(), 0, 0, canvas.width(), canvas.height(), memory, 0, 0, canvas.width(),
                           canvas.height(), SRCCOPY));
    // The previous object goes back before DeleteDC so that the bitmap is no longer selected when
    // the test deletes it.
    SelectObject(memory, previous);
    DeleteDC(memory);
  }

  std::string folder_;
};

TEST_F(ImageFileTest, LoadsBmpFilesOfEveryDepth) {
  struct Case {
    int bits;
    int height;  // negative: rows stored top-down
  } cases[] = {{1, 3}, {4, 3}, {8, 3}, {16, 3}, {24, 3}, {24, -3}, {32, 3}};
  constexpr int kWidth = 5;
  for (const Case& c : cases) {
    // Two palette entries at 1 bit, 16 at 4 and 8 bits, and none for direct colour.
    const std::vector<std::uint32_t> palette(kPalette.begin(), kPalette.begin() + (c.bits == 1   ? 2
                                                                                   : c.bits <= 8 ? 16
                                                                                                 : 0));
    auto pixel = [&](int x, int y) { return c.bits <= 8 ? Index(x, y, c.bits) : Direct(x, y); };
    const Bytes file = image_bytes::Bmp(kWidth, c.height, c.bits, pixel, palette);
    const std::string path = Write("picture.bmp", file);
    const std::string name = std::to_string(c.bits) + " bits, height " + std::to_string(c.height);

    // As a DIB section: the file's own layout, its rows byte for byte.
    auto section = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(section, nullptr) << name;
    BITMAP description{};
    GetObjectA(section, sizeof(description), &description);
    EXPECT_EQ(description.bmBitsPixel, c.bits) << name;
    EXPECT_EQ(description.bmHeight, 3) << name;
    // Rows sit at the end of the file, so its last bmWidthBytes times 3 bytes must match bmBits;
    // at 24 bits a 5-pixel row pads to 16 bytes, 48 in all. A height of -3 still reports 3 and
    // keeps the file's top-down order.
    const std::size_t rowBytes = static_cast<std::size_t>(description.bmWidthBytes) * 3;
    ASSERT_NE(description.bmBits, nullptr) << name;
    EXPECT_EQ(std::memcmp(description.bmBits, file.data() + file.size() - rowBytes, rowBytes), 0) << name;
    EXPECT_TRUE(DeleteObject(section));

    // In the display's format: every colour where the file has it.
    auto bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bitmap, nullptr) << name;
    GetObjectA(bitmap, sizeof(description), &description);
    // Without LR_CREATEDIBSECTION the bitmap takes the 32-bit desktop format and exposes no bits,
    // so its colours are read through Show.
    EXPECT_EQ(description.bmBitsPixel, 32) << name;
    EXPECT_EQ(description.bmBits, nullptr) << name;
    gdi_test::Canvas canvas(kWidth, 3);
    Show(bitmap, canvas);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // The canvas pixel's top byte is ignored.
        EXPECT_EQ(canvas.At(x, y) & 0xFFFFFF, Expected(c.bits, x, y)) << name << " at " << x << "," << y;
      }
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST_F(ImageFileTest, LoadsTheFirstImageOfAnIconFile) {
  for (int bits : {8, 24, 32}) {
    // Direct pixels carry full alpha, and the mask is clear only in column 0.
    auto pixel = [&](int x, int y) { return bits <= 8 ? Index(x, y, bits) : 0xFF000000u | Direct(x, y); };
    const Bytes image = image_bytes::IconImage(
        6, 4, bits, pixel, [](int x, int) { return x == 0; }, bits <= 8 ? kPalette : std::vector<std::uint32_t>{});
    const std::string path = Write("picture.ico", image_bytes::IcoFile(image, 6, 4, bits));
    auto icon = static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr) << bits;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    // The hot spot of the 6-pixel-wide icon is expected at x = 3.
    EXPECT_EQ(info.xHotspot, 3u);
    BITMAP colour{}, mask{};
    GetObjectA(info.hbmColor, sizeof(colour), &colour);
    GetObjectA(info.hbmMask, sizeof(mask), &mask);
    EXPECT_EQ(colour.bmWidth, 6);
    EXPECT_EQ(colour.bmHeight, 4);
    EXPECT_EQ(colour.bmBitsPixel, 32);  // the display's format
    EXPECT_EQ(mask.bmBitsPixel, 1);
    gdi_test::Canvas canvas(6, 4);
    Show(info.hbmColor, canvas);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x)
        EXPECT_EQ(canvas.At(x, y) & 0xFFFFFF, Expected(bits, x, y)) << bits << " at " << x << "," << y;
    // The copies belong to the caller; the icon keeps its own.
    EXPECT_TRUE(DeleteObject(info.hbmColor));
    EXPECT_TRUE(DeleteObject(info.hbmMask));
    // A second call hands out fresh copies, which are freed here without being checked.
    EXPECT_TRUE(GetIconInfo(icon, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_TRUE(DestroyIcon(icon));
    // Destroying twice fails, and a destroyed icon gives no info.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(GetIconInfo(icon, &info));
  }
}

// A damaged file with the field changed, and the kind of image asked of it.
struct Hostile {
  const char* name;
  Bytes bytes;
  UINT type;
};

// Both helpers work on a copy, which leaves the well-formed file intact for the other cases.
Bytes Changed(Bytes bytes, std::size_t at, std::uint32_t value) {
  image_bytes::Set32(bytes, at, value);
  return bytes;
}
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST_F(ImageFileTest, RefusesTruncatedAndHostileFiles) {
  const Bytes bmp = image_bytes::Bmp(
      4, 4, 8, [](int x, int y) { return Index(x, y, 8); }, kPalette);
  const Bytes image = image_bytes::IconImage(4, 4, 24, Direct, [](int, int) { return false; });
  const Bytes ico = image_bytes::IcoFile(image, 4, 4, 24);
  // The BMP info header starts at byte 14 and the icon's single directory entry at byte 6. In the
  // BMP, byte 10 holds the rows' offset, and the info header holds width at +4, height at +8,
  // compression at +16 and colours used at +32. In the icon, the entry's size is at +8 and its
  // offset at +12, and the image begins at 22 with its own height at 22 + 8.
  constexpr std::size_t kInfo = 14, kEntry = 6;
  // Writing 0x00010002 at byte 2 sets the type word to 2 and keeps a count of 1; 0x00010001 at
  // byte 0 sets the reserved word to 1. The 4 by 4 8-bit BMP is 14 + 40 + 64 + 16 bytes, so
  // cutting it at 64 stops inside the palette, and an offset of size - 4 leaves room for only 4 of
  // its 16 row bytes.
  const Hostile cases[] = {
      {"empty", {}, IMAGE_BITMAP},
      {"BM alone", {'B', 'M'}, IMAGE_BITMAP},
      {"header cut", Cut(bmp, 30), IMAGE_BITMAP},
      {"palette cut", Cut(bmp, kInfo + 40 + 10), IMAGE_BITMAP},
      {"rows cut by a byte", Cut(bmp, bmp.size() - 1), IMAGE_BITMAP},
      {"rows past the end", Changed(bmp, 10, static_cast<std::uint32_t>(bmp.size() - 4)), IMAGE_BITMAP},
      {"rows at 4 GiB", Changed(bmp, 10, 0xFFFFFFF0), IMAGE_BITMAP},
      {"huge width", Changed(bmp, kInfo + 4, 0x7FFFFFFF), IMAGE_BITMAP},
      {"lowest height", Changed(bmp, kInfo + 8, 0x80000000), IMAGE_BITMAP},
      {"zero height", Changed(bmp, kInfo + 8, 0), IMAGE_BITMAP},
      {"header size 4 GiB", Changed(bmp, kInfo, 0xFFFFFFF0), IMAGE_BITMAP},
      {"header size 16", Changed(bmp, kInfo, 16), IMAGE_BITMAP},
      {"1000 colours", Changed(bmp, kInfo + 32, 1000), IMAGE_BITMAP},
      {"run lengths", Changed(bmp, kInfo + 16, BI_RLE8), IMAGE_BITMAP},
      {"an icon as a bitmap", ico, IMAGE_BITMAP},
      {"a bitmap as an icon", bmp, IMAGE_ICON},
      {"no images", Cut(ico, 6), IMAGE_ICON},
      {"image past the end", Changed(ico, kEntry + 12, static_cast<std::uint32_t>(ico.size() + 1)), IMAGE_ICON},
      {"image cut, size claimed", Changed(Cut(ico, ico.size() - 1), kEntry + 8, 0xFFFFFFFF), IMAGE_ICON},
      {"odd image height", Changed(ico, 22 + 8, 7), IMAGE_ICON},
      {"compressed image", Changed(ico, 22, 0x474E5089), IMAGE_ICON},
      {"directory of cursors", Changed(ico, 2, 0x00010002), IMAGE_ICON},
      {"reserved word set", Changed(ico, 0, 0x00010001), IMAGE_ICON},
  };
  for (const Hostile& c : cases) {
    const std::string path = Write("hostile", c.bytes);
    // Each file is refused both as a DIB section and in the display's format.
    for (UINT flags : {LR_LOADFROMFILE, LR_LOADFROMFILE | LR_CREATEDIBSECTION})
      EXPECT_EQ(LoadImageA(nullptr, path.c_str(), c.type, 0, 0, flags), nullptr) << c.name;
  }
  const std::string good = Write("good.bmp", bmp);
  // The intact file loads, so the refusals above come from the bytes and not from the path.
  EXPECT_NE(LoadImageA(nullptr, good.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, good.c_str(), IMAGE_BITMAP, 0, 0, 0), nullptr);                // no image resources
  EXPECT_EQ(LoadImageA(nullptr, good.c_str(), IMAGE_BITMAP, 8, 8, LR_LOADFROMFILE), nullptr);  // no resampling
  EXPECT_EQ(LoadImageA(nullptr, good.c_str(), 3, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, (folder_ + "/missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

TEST_F(ImageFileTest, MakesIconsAndCursorsFromIconImages) {
  const Bytes image = image_bytes::IconImage(
      4, 2, 32, [](int, int) { return 0x80FF0000u; }, [](int, int) { return false; });
  const auto size = static_cast<DWORD>(image.size());
  // Version 0x00010000 is refused, as are a request for 32 by 32 from a 4 by 2 image, one byte too
  // few and no bits; asking for exactly 4 by 2 works.
  EXPECT_EQ(CreateIconFromResourceEx(image.data(), size, TRUE, 0x00010000, 0, 0, 0), nullptr);
  EXPECT_EQ(CreateIconFromResourceEx(image.data(), size, TRUE, kIconFormatVersion3, 32, 32, 0), nullptr);
  EXPECT_EQ(CreateIconFromResourceEx(image.data(), size - 1, TRUE, kIconFormatVersion3, 0, 0, 0), nullptr);
  EXPECT_EQ(CreateIconFromResourceEx(nullptr, size, TRUE, kIconFormatVersion3, 0, 0, 0), nullptr);
  HICON icon = CreateIconFromResourceEx(image.data(), size, TRUE, kIconFormatVersion3, 4, 2, 0);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(DestroyIcon(icon));

  // A cursor's image follows its hot spot.
  Bytes cursor = {3, 0, 1, 0};
  cursor.insert(cursor.end(), image.begin(), image.end());
  // The first 4 bytes, the little-endian words 3 and 1, give the hot spot ahead of the image;
  // FALSE asks for a cursor.
  HICON made = CreateIconFromResource(cursor.data(), static_cast<DWORD>(cursor.size()), FALSE, kIconFormatVersion2);
  ASSERT_NE(made, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(made, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 3u);
  EXPECT_EQ(info.yHotspot, 1u);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_TRUE(DestroyIcon(made));
  EXPECT_FALSE(DestroyIcon(nullptr));
  EXPECT_FALSE(GetIconInfo(reinterpret_cast<HICON>(0x23000001), &info));  // a stock icon, not made here
}

TEST_F(ImageFileTest, CreateDcaDescribesTheScreen) {
  // This 640 by 480 16-bit mode replaces the one set in SetUp. The driver name matches in either
  // case, while a printer driver, a named device and a null driver are refused.
  platform::headless::SetDesktopMode({640, 480, 16, 60});
  for (const char* driver : {"DISPLAY", "display"}) {
    HDC screen = CreateDCA(driver, nullptr, nullptr, nullptr);
    ASSERT_NE(screen, nullptr) << driver;
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 16);
    EXPECT_TRUE(DeleteDC(screen));
  }
  EXPECT_EQ(CreateDCA("PRINTER", nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCA("DISPLAY", "DISPLAY2", nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCA(nullptr, nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
