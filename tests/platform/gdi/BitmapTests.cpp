// Bitmaps: DIB sections and their memory layout, filling them from DIB rows, memory device
// contexts, descriptions of objects, and refusal of handles that name nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/InfoDc.h"
#include "tests/platform/gdi/Canvas.h"

namespace {

// A BITMAPINFO with room for a full colour table.
struct Info {
  // The header is followed directly by a 256-entry colour table, so the struct can stand in for a
  // BITMAPINFO with a full table, or with masks in place of colours.
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
  const BITMAPINFO* get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// Sets one plane, the given depth and compression, and zeros the image size, resolutions and
// colour counts.
Info Header(LONG width, LONG height, WORD bits, DWORD compression = BI_RGB) {
  Info info{};
  info.header = {sizeof(BITMAPINFOHEADER), width, height, 1, bits, compression, 0, 0, 0, 0, 0};
  return info;
}

// Expects GetObjectA to fill and report exactly one BITMAP.
BITMAP Describe(HGDIOBJ bitmap) {
  BITMAP description{};
  EXPECT_EQ(GetObjectA(bitmap, sizeof(description), &description), static_cast<int>(sizeof(BITMAP)));
  return description;
}

// Reads 4 bytes at any offset through memcpy, with no alignment needed. The callers mask off the
// high byte where a pixel has only 3 bytes.
std::uint32_t Word(const void* bits, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, static_cast<const BYTE*>(bits) + at, 4);
  return value;
}

// A memory context with the bitmap selected, given back and deleted at the end.
struct Selected {
  // Keeps whatever the new context held before and puts it back before DeleteDC. That leaves the
  // bitmap unselected, so a later DeleteObject on it can succeed.
  explicit Selected(HBITMAP bitmap) : dc(CreateCompatibleDC(nullptr)), previous(SelectObject(dc, bitmap)) {}
  ~Selected() {
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  HDC dc;
  HGDIOBJ previous;
};

TEST(CreateDIBSection, LaysRowsOutAsTheHeaderSays) {
  // Negative heights are top-down and positive ones bottom-up. In both cases the description
  // reports a height of 3.
  for (LONG height : {-3, 3}) {
    void* bits = nullptr;
    Info info = Header(5, height, 24);
    HBITMAP bitmap = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);
    const BITMAP description = Describe(bitmap);
    EXPECT_EQ(description.bmWidth, 5);
    EXPECT_EQ(description.bmHeight, 3);
    EXPECT_EQ(description.bmWidthBytes, 16);  // 15 bytes of pixels, padded to whole words
    EXPECT_EQ(description.bmPlanes, 1);
    EXPECT_EQ(description.bmBitsPixel, 24);
    EXPECT_EQ(description.bmBits, bits);
    EXPECT_EQ(Word(bits, 0), 0u);  // starts black

    // The top row painted through a memory context lands first in memory only when top-down.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    {
      Selected memory(bitmap);
      const RECT top{0, 0, 5, 1};
      ASSERT_TRUE(FillRect(memory.dc, &top, brush));
    }
    DeleteObject(brush);
    // Rows are 16 bytes apart, so a bottom-up bitmap keeps its top row last, at 2 * 16 = 32. The
    // middle row at 16 stays black either way.
    const std::size_t topRow = height < 0 ? 0 : 32;
    // A 24-bit pixel is stored blue, green, red. RGB(1, 2, 3) therefore lies in memory as 03 02
    // 01, which reads little-endian as 0x010203.
    EXPECT_EQ(Word(bits, topRow) & 0xFFFFFF, 0x010203u) << height;
    EXPECT_EQ(Word(bits, 16) & 0xFFFFFF, 0u) << height;
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

// Each refusal must also set the bits pointer to null, which is why it starts out non-null. The
// lowest height has a magnitude that does not fit in a LONG.
TEST(CreateDIBSection, RefusesWhatItCannotLayOut) {
  struct Case {
    const char* name;
    LONG width, height;
    WORD bits;
    DWORD compression;
    WORD planes;
  } cases[] = {{"zero width", 0, 4, 32, BI_RGB, 1},
               {"zero height", 4, 0, 32, BI_RGB, 1},
               {"negative width", -4, 4, 32, BI_RGB, 1},
               {"too wide", 40000, 1, 32, BI_RGB, 1},
               {"too many pixels", 30000, 30000, 8, BI_RGB, 1},
               {"odd depth", 4, 4, 7, BI_RGB, 1},
               {"run lengths", 4, 4, 8, BI_RLE8, 1},
               {"masks at 24 bits", 4, 4, 24, BI_BITFIELDS, 1},
               {"two planes", 4, 4, 32, BI_RGB, 2},
               {"lowest height", 4, -2147483647 - 1, 32, BI_RGB, 1}};
  for (const Case& c : cases) {
    Info info = Header(c.width, c.height, c.bits, c.compression);
    info.header.biPlanes = c.planes;
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << c.name;
    EXPECT_EQ(bits, nullptr) << c.name;
  }
  Info fine = Header(2, 2, 32);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, fine.get(), DIB_PAL_COLORS, nullptr, nullptr, 0), nullptr);
  // The calls are refused for a null header, for palette colours and for a given section handle.
  EXPECT_EQ(CreateDIBSection(nullptr, fine.get(), DIB_RGB_COLORS, nullptr, reinterpret_cast<HANDLE>(8), 0), nullptr);
  // Masks must be separate single runs.
  Info masks = Header(2, 2, 32, BI_BITFIELDS);
  // The red and green masks share one bit, so the masks overlap.
  const DWORD overlapping[3] = {0xFF0000, 0x01FF00, 0xFF};
  std::memcpy(masks.colours, overlapping, sizeof(overlapping));
  EXPECT_EQ(CreateDIBSection(nullptr, masks.get(), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

// Rows of every source layout land in a 32-bit section as the same colours; scan lines count
// from the bottom.
TEST(SetDIBits, ConvertsRowsOfEveryLayout) {
  // Each row is padded to a multiple of 4 bytes. In the 1-bit row, 0x40 has its two top bits 0 and
  // 1, so the indices are 0 then 1. The 16-bit words are stored low byte first: red 0x7C00 lies as
  // 00 7C.
  struct Case {
    const char* name;
    WORD bits;
    DWORD compression;
    std::vector<BYTE> row;  // one 2-pixel row: red then blue
  } cases[] = {
      {"palette 1-bit", 1, BI_RGB, {0x40, 0, 0, 0}},  // indices 0, 1
      {"palette 4-bit", 4, BI_RGB, {0x01, 0, 0, 0}},        {"palette 8-bit", 8, BI_RGB, {0, 1, 0, 0}},
      {"5-5-5", 16, BI_RGB, {0x00, 0x7C, 0x1F, 0x00}},      {"5-6-5 masks", 16, BI_BITFIELDS, {0x00, 0xF8, 0x1F, 0x00}},
      {"24-bit", 24, BI_RGB, {0, 0, 255, 255, 0, 0, 0, 0}}, {"32-bit", 32, BI_RGB, {0, 0, 255, 0, 255, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    void* bits = nullptr;
    Info target = Header(2, -2, 32);
    HBITMAP bitmap = CreateDIBSection(nullptr, target.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    Info source = Header(2, 2, c.bits, c.compression);
    // RGBQUAD stores blue first, so entry 0 {0, 0, 255} is red and entry 1 is blue.
    if (c.bits <= 8) {
      source.header.biClrUsed = 2;
      source.colours[0] = {0, 0, 255, 0};
      source.colours[1] = {255, 0, 0, 0};
    }
    if (c.compression == BI_BITFIELDS) {
      const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
      std::memcpy(source.colours, masks, sizeof(masks));
    }
    // Scan line 0 (the bottom row) only: the top row stays black.
    std::vector<BYTE> rows = c.row;
    // A zero second row keeps the buffer big enough for two rows, though only one is set.
    rows.insert(rows.end(), c.row.size(), 0);
    EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 1, rows.data(), source.get(), DIB_RGB_COLORS), 1) << c.name;
    EXPECT_EQ(Word(bits, 0), 0u) << c.name;
    EXPECT_EQ(Word(bits, 8) & 0xFFFFFF, 0xFF0000u) << c.name;
    EXPECT_EQ(Word(bits, 12) & 0xFFFFFF, 0x0000FFu) << c.name;
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST(SetDIBits, KeepsTheSourceOrderAndRefusesWhatNamesNoBitmap) {
  void* bits = nullptr;
  Info target = Header(1, 3, 32);
  HBITMAP bitmap = CreateDIBSection(nullptr, target.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
  // A top-down source of three rows: 1, 2, 3 from the top.
  Info source = Header(1, -3, 32);
  const std::uint32_t rows[3] = {1, 2, 3};
  // Only 3 of the 99 requested lines exist, and the count set is what SetDIBits returns.
  EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 99, rows, source.get(), DIB_RGB_COLORS), 3);
  // The target is bottom-up: its memory holds the bottom row first.
  EXPECT_EQ(Word(bits, 0), 3u);
  EXPECT_EQ(Word(bits, 8), 1u);

  // It returns 0 for a null bitmap, null bits, a start line past the 3-row height, and a deleted
  // bitmap.
  EXPECT_EQ(SetDIBits(nullptr, nullptr, 0, 1, rows, source.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 1, nullptr, source.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(nullptr, bitmap, 5, 1, rows, source.get(), DIB_RGB_COLORS), 0);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 1, rows, source.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(GetObjectA(bitmap, sizeof(BITMAP), nullptr), 0);
}

TEST(MemoryDc, HoldsOneBitmapAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  // The second context is made compatible with the first.
  HDC second = CreateCompatibleDC(first);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(first)), OBJ_MEMDC);
  Info info = Header(4, 4, 32);
  HBITMAP bitmap = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, nullptr, nullptr, 0);

  HGDIOBJ initial = SelectObject(first, bitmap);
  ASSERT_NE(initial, nullptr);
  const BITMAP monochrome = Describe(initial);  // the 1 × 1 monochrome bitmap every memory context starts with
  EXPECT_EQ(monochrome.bmWidth, 1);
  EXPECT_EQ(monochrome.bmBitsPixel, 1);
  EXPECT_EQ(GetDeviceCaps(first, BITSPIXEL), 32);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);  // already in the first
  EXPECT_FALSE(DeleteObject(bitmap));                // still selected
  {
    gdi_test::Canvas canvas(4, 4);
    EXPECT_EQ(SelectObject(canvas.dc(), bitmap), nullptr);  // only memory contexts take bitmaps
  }
  // After the first context goes, the bitmap can be selected into the second. The second's
  // previous selection is the same handle as the first's initial one, so memory contexts share
  // that monochrome bitmap.
  EXPECT_TRUE(DeleteDC(first));  // frees the bitmap with it
  EXPECT_FALSE(DeleteDC(first));
  EXPECT_EQ(SelectObject(second, bitmap), initial);
  EXPECT_EQ(SelectObject(second, initial), bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  // The shared monochrome bitmap survives DeleteObject and keeps its type.
  EXPECT_TRUE(DeleteObject(initial));  // a stock object: nothing happens
  EXPECT_EQ(GetObjectType(initial), OBJ_BITMAP);
  EXPECT_TRUE(DeleteDC(second));
  // A handle that names no context yields no new context.
  EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(0x21000000)), nullptr);
}

TEST(DeleteDC, FreesOnlyContextsTheProgramMade) {
  // A lent info context is refused by DeleteDC and stays valid until DeleteInfoDc. A screen
  // context made here is the program's own, and DeleteDC frees it.
  HDC lent = platform::CreateInfoDc(10, 10, 32);
  EXPECT_FALSE(DeleteDC(lent));
  EXPECT_TRUE(platform::IsInfoDc(lent));
  platform::DeleteInfoDc(lent);
  HDC own = platform::CreateScreenDc(10, 10, 32);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(own)), OBJ_DC);
  EXPECT_TRUE(DeleteDC(own));
  gdi_test::Canvas canvas(2, 2);
  // The canvas's context is refused as well.
  EXPECT_FALSE(DeleteDC(canvas.dc()));
  EXPECT_FALSE(DeleteDC(nullptr));
}

TEST(CreateCompatibleBitmap, TakesTheContextsDepth) {
  HDC screen = platform::CreateScreenDc(640, 480, 16);
  // The bitmap takes the screen context's 16 bits per pixel.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
  ASSERT_NE(bitmap, nullptr);
  const BITMAP description = Describe(bitmap);
  EXPECT_EQ(description.bmBitsPixel, 16);
  EXPECT_EQ(description.bmBits, nullptr);  // not a DIB section: its pixels are the system's
  EXPECT_TRUE(DeleteObject(bitmap));
  HDC memory = CreateCompatibleDC(screen);
  // A fresh memory context, holding only its monochrome bitmap, yields no bitmap, and so do zero
  // width and a null context.
  EXPECT_EQ(CreateCompatibleBitmap(memory, 3, 2), nullptr);  // its monochrome bitmap
  EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 2), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 3, 2), nullptr);
  DeleteDC(memory);
  DeleteDC(screen);
}

TEST(GetObjectA, DescribesPensAndBrushesAndNeedsRoom) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
  LOGPEN logPen{};
  EXPECT_EQ(GetObjectA(pen, sizeof(logPen), &logPen), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(logPen.lopnWidth.x, 3);
  EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));
  LOGBRUSH logBrush{};
  EXPECT_EQ(GetObjectA(GetStockObject(NULL_BRUSH), sizeof(logBrush), &logBrush), static_cast<int>(sizeof(LOGBRUSH)));
  EXPECT_EQ(logBrush.lbStyle, BS_NULL);
  // With no buffer, the call reports the size it needs. One byte short, it writes nothing and
  // returns 0.
  EXPECT_EQ(GetObjectA(pen, 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(GetObjectA(pen, sizeof(logPen) - 1, &logPen), 0);
  // A font description is refused here even with 64 bytes of room.
  EXPECT_EQ(GetObjectA(GetStockObject(SYSTEM_FONT), 64, &logPen), 0);
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), OBJ_FONT);
  EXPECT_TRUE(DeleteObject(pen));
  // Each invented value, from zero to all ones, names no object, so its type is 0.
  for (std::uintptr_t invented : {std::uintptr_t{0}, std::uintptr_t{1}, std::uintptr_t{0x22000000},
                                  std::uintptr_t{0x22FFFFFF}, ~std::uintptr_t{0}})
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(invented)), 0u) << invented;
}

}  // namespace
