// FillRect over pixel buffers of every depth: colour encoding, clipping, and refusals.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/InfoDc.h"
#include "platform/gdi/PixelDc.h"

namespace {

using platform::PixelBuffer;

// Every byte of a test buffer starts as this value, so a pixel still equal to Untouched(), or a
// padding byte still equal to it, was never written by the fill.
constexpr BYTE kUntouched = 0xA5;

// A small buffer with padding at the end of each row and guard bytes after the last row,
// all preset to kUntouched so any stray write shows.
struct Pixels {
  // Depth 15 stores two bytes per pixel and the others bits / 8, so 8, 16, 24 and 32 give 1, 2, 3
  // and 4. Each row gets 3 spare bytes past its pixels and the block gets 16 more: 32 bits at 7 by
  // 5 gives a pitch of 31 and 171 bytes. The odd pitch also checks that rows are found by pitch
  // and not by width.
  Pixels(int bitsPerPixel, DWORD red, DWORD green, DWORD blue, int width = 7, int height = 5)
      : bytesPerPixel(bitsPerPixel == 15 ? 2 : bitsPerPixel / 8),
        memory(static_cast<std::size_t>((width * bytesPerPixel + 3) * height + 16), kUntouched) {
    // The masks pass through unchanged; several cases give zero masks to see what the context uses
    // by default at that depth.
    buffer = {memory.data(), width, height, width * bytesPerPixel + 3, bitsPerPixel, red, green, blue};
    // The context may refuse the buffer and stay null, which is why the encoding test asserts it
    // before drawing.
    dc = platform::CreatePixelDc(buffer);
  }
  ~Pixels() { platform::DeletePixelDc(dc); }

  // The pixel's bytes as a little-endian number.
  std::uint32_t At(int x, int y) const {
    std::uint32_t value = 0;
    // The offset is row times pitch plus column times pixel size: at 24 bits, pixel (2, 1) starts
    // at 24 + 6 = 30.
    std::memcpy(&value, memory.data() + y * buffer.pitch + x * bytesPerPixel, static_cast<std::size_t>(bytesPerPixel));
    return value;
  }
  std::uint32_t Untouched() const {
    std::uint32_t value = 0;
    // Only the low bytesPerPixel bytes are set and the rest stay zero, so this equals what At
    // reads from an unwritten pixel, e.g. 0xA5A5 at 16 bits.
    std::memset(&value, kUntouched, static_cast<std::size_t>(bytesPerPixel));
    return value;
  }
  // Bytes outside the pixels (row padding and the guard) still hold kUntouched.
  bool PaddingUntouched() const {
    int rowBytes = buffer.width * bytesPerPixel;
    // Checks the 3 padding bytes that follow each row's pixels.
    for (int y = 0; y < buffer.height; ++y)
      for (int i = rowBytes; i < buffer.pitch; ++i)
        if (memory[static_cast<std::size_t>(y * buffer.pitch + i)] != kUntouched) return false;
    // Then the 16 guard bytes after the last row.
    for (std::size_t i = static_cast<std::size_t>(buffer.pitch * buffer.height); i < memory.size(); ++i)
      if (memory[i] != kUntouched) return false;
    return true;
  }

  // Declared before memory so it is set first; the initializer of memory reads it.
  int bytesPerPixel;
  std::vector<BYTE> memory;
  PixelBuffer buffer{};
  HDC dc = nullptr;
};

struct EncodingCase {
  const char* name;
  int bitsPerPixel;
  DWORD red, green, blue;
  COLORREF colour;
  std::uint32_t expected;
};

class FillRectEncoding : public ::testing::TestWithParam<EncodingCase> {};

// The fill must cover all 35 pixels and nothing past them, and the brush must still be deletable
// afterwards.
TEST_P(FillRectEncoding, WritesTheColourInTheBuffersFormat) {
  const EncodingCase& c = GetParam();
  Pixels pixels(c.bitsPerPixel, c.red, c.green, c.blue);
  ASSERT_NE(pixels.dc, nullptr);
  HBRUSH brush = CreateSolidBrush(c.colour);
  RECT all{0, 0, 7, 5};
  EXPECT_EQ(FillRect(pixels.dc, &all, brush), 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(pixels.At(x, y), c.expected) << x << "," << y;
  EXPECT_TRUE(pixels.PaddingUntouched());
  EXPECT_TRUE(DeleteObject(brush));
}

// At 15 and 16 bits each channel keeps its top bits: RGB(0x84, 0x42, 0x21) gives 0x10 << 10 | 0x08
// << 5 | 0x04 = 0x4104, and at 5-6-5 a grey of 0x84 gives 0x8000 | 0x0420 | 0x10 = 0x8430.
// COLORREF holds red in its low byte, so 0x01123456 is red 0x56, green 0x34, blue 0x12 and lands
// as 0x563412 with its top byte dropped. Zero masks at 15 and 32 bits expect the 5-5-5 and
// X8R8G8B8 layouts; at 8 bits PALETTEINDEX(77) must be written as index 77 unchanged.
INSTANTIATE_TEST_SUITE_P(
    EveryDepth, FillRectEncoding,
    ::testing::Values(
        EncodingCase{"Indexed_Black", 8, 0, 0, 0, RGB(0, 0, 0), 0},
        EncodingCase{"Indexed_White", 8, 0, 0, 0, RGB(255, 255, 255), 255},
        EncodingCase{"Indexed_PureRed", 8, 0, 0, 0, RGB(255, 0, 0), 249},
        EncodingCase{"Indexed_NearDarkRed", 8, 0, 0, 0, RGB(140, 10, 0), 1},
        EncodingCase{"Indexed_PaletteIndex", 8, 0, 0, 0, PALETTEINDEX(77), 77},
        EncodingCase{"Rgb555_Red", 15, 0x7C00, 0x03E0, 0x001F, RGB(255, 0, 0), 0x7C00},
        EncodingCase{"Rgb555_TopBitsKept", 15, 0x7C00, 0x03E0, 0x001F, RGB(0x84, 0x42, 0x21), 0x4104},
        EncodingCase{"Rgb555_DefaultMasks", 15, 0, 0, 0, RGB(0, 0, 255), 0x001F},
        EncodingCase{"Rgb565_Red", 16, 0xF800, 0x07E0, 0x001F, RGB(255, 0, 0), 0xF800},
        EncodingCase{"Rgb565_Green", 16, 0xF800, 0x07E0, 0x001F, RGB(0, 255, 0), 0x07E0},
        EncodingCase{"Rgb565_Grey", 16, 0xF800, 0x07E0, 0x001F, RGB(0x84, 0x84, 0x84), 0x8430},
        EncodingCase{"Rgb24_Red", 24, 0xFF0000, 0x00FF00, 0x0000FF, RGB(255, 0, 0), 0xFF0000},
        EncodingCase{"Rgb24_Mixed", 24, 0xFF0000, 0x00FF00, 0x0000FF, RGB(0x12, 0x34, 0x56), 0x123456},
        EncodingCase{"Xrgb32_Red", 32, 0xFF0000, 0x00FF00, 0x0000FF, RGB(255, 0, 0), 0x00FF0000},
        EncodingCase{"Xbgr32_Red", 32, 0x0000FF, 0x00FF00, 0xFF0000, RGB(255, 0, 0), 0x000000FF},
        EncodingCase{"Xrgb32_HighByteIgnored", 32, 0, 0, 0, 0x01123456, 0x00563412}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct ClipCase {
  const char* name;
  RECT rect;
  RECT filled;  // what must change; everything else must not
};

class FillRectClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(FillRectClipping, FillsOnlyThePartInsideTheBuffer) {
  const ClipCase& c = GetParam();
  // Every depth but 15 runs each rectangle with zero masks; black is 0 at each of them, so a
  // filled pixel reads 0 and any other keeps Untouched().
  for (int depth : {8, 16, 24, 32}) {
    Pixels pixels(depth, 0, 0, 0);
    EXPECT_EQ(FillRect(pixels.dc, &c.rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        // Half-open, like RECT: right and bottom lie outside, and an all-zero filled rectangle
        // matches no pixel.
        bool inside = x >= c.filled.left && x < c.filled.right && y >= c.filled.top && y < c.filled.bottom;
        ASSERT_EQ(pixels.At(x, y), inside ? 0u : pixels.Untouched()) << depth << " bits at " << x << "," << y;
      }
    }
    EXPECT_TRUE(pixels.PaddingUntouched()) << depth;
  }
}

// Parts outside the 7 by 5 buffer are cut off, so {-5, -5, 2, 2} fills {0, 0, 2, 2}. INT_MIN to
// INT_MAX has a width that does not fit in an int, yet it must fill the whole buffer; a left edge
// at 7, an inverted rectangle and a zero width all fill nothing while FillRect still returns 1.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, FillRectClipping,
    ::testing::Values(ClipCase{"Inside", {1, 1, 3, 4}, {1, 1, 3, 4}},
                      ClipCase{"OverTheTopLeft", {-5, -5, 2, 2}, {0, 0, 2, 2}},
                      ClipCase{"OverTheBottomRight", {5, 3, 50, 50}, {5, 3, 7, 5}},
                      ClipCase{"ExtremeEdges", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 7, 5}},
                      ClipCase{"WhollyOutside", {7, 0, 9, 5}, {0, 0, 0, 0}},
                      ClipCase{"Inverted", {4, 4, 1, 1}, {0, 0, 0, 0}},
                      ClipCase{"Empty", {2, 2, 2, 4}, {0, 0, 0, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FillRect, NullBrushAndInformationContextDrawNothingAndSucceed) {
  Pixels pixels(32, 0, 0, 0);
  RECT all{0, 0, 7, 5};
  // A null brush succeeds without writing; an information context has no pixels, so filling it
  // succeeds as well.
  EXPECT_EQ(FillRect(pixels.dc, &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 1);
  EXPECT_EQ(pixels.At(3, 3), pixels.Untouched());

  HDC info = platform::CreateInfoDc(640, 480, 16);
  EXPECT_EQ(FillRect(info, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
  platform::DeleteInfoDc(info);
}

TEST(FillRect, RefusesWhatNamesNothing) {
  Pixels pixels(32, 0, 0, 0);
  RECT all{0, 0, 7, 5};
  auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  HBRUSH deleted = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(DeleteObject(deleted));
  HDC deletedDc = platform::CreatePixelDc(pixels.buffer);
  platform::DeletePixelDc(deletedDc);

  // Each refusal returns 0, and afterwards pixel (0, 0) shows that none of them wrote.
  EXPECT_EQ(FillRect(pixels.dc, nullptr, black), 0);
  EXPECT_EQ(FillRect(nullptr, &all, black), 0);
  EXPECT_EQ(FillRect(deletedDc, &all, black), 0);
  EXPECT_EQ(FillRect(reinterpret_cast<HDC>(0x1234), &all, black), 0);
  EXPECT_EQ(FillRect(reinterpret_cast<HDC>(black), &all, black), 0);  // a brush is not a context
  EXPECT_EQ(FillRect(pixels.dc, &all, deleted), 0);
  EXPECT_EQ(FillRect(pixels.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_PEN))), 0);
  EXPECT_EQ(FillRect(pixels.dc, &all, reinterpret_cast<HBRUSH>(pixels.dc)), 0);
  EXPECT_EQ(pixels.At(0, 0), pixels.Untouched());
}

TEST(PixelDc, RefusesBuffersItCannotDrawIntoSafely) {
  std::vector<BYTE> memory(64 * 64 * 4);
  struct Case {
    const char* name;
    PixelBuffer buffer;
  } cases[] = {
      {"NoBits", {nullptr, 4, 4, 16, 32, 0, 0, 0}},
      {"ZeroWidth", {memory.data(), 0, 4, 16, 32, 0, 0, 0}},
      {"NegativeHeight", {memory.data(), 4, -1, 16, 32, 0, 0, 0}},
      {"RowsTooShort", {memory.data(), 4, 4, 15, 32, 0, 0, 0}},
      {"NegativePitch", {memory.data(), 4, 4, -16, 32, 0, 0, 0}},
      {"UnknownDepth", {memory.data(), 4, 4, 16, 12, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Refused: no memory, zero width, negative height or pitch, a pitch of 15 below the 16 bytes
    // that four 32-bit pixels need, and depth 12. The answer is null, and null is not a pixel
    // context.
    HDC dc = platform::CreatePixelDc(c.buffer);
    EXPECT_EQ(dc, nullptr) << c.name;
    EXPECT_FALSE(platform::IsPixelDc(dc)) << c.name;
  }
}

TEST(PixelDc, DeletedContextNamesNothingAndKindsStayApart) {
  std::vector<BYTE> memory(16 * 4);
  HDC dc = platform::CreatePixelDc({memory.data(), 4, 4, 16, 32, 0, 0, 0});
  HDC info = platform::CreateInfoDc(800, 600, 32);
  EXPECT_TRUE(platform::IsPixelDc(dc));
  EXPECT_FALSE(platform::IsPixelDc(info));
  EXPECT_FALSE(platform::IsInfoDc(dc));

  platform::DeleteInfoDc(dc);  // the wrong kind of deletion leaves it alone
  EXPECT_TRUE(platform::IsPixelDc(dc));
  platform::DeletePixelDc(dc);
  EXPECT_FALSE(platform::IsPixelDc(dc));
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);
  // A new context may take the freed slot; the old handle still names nothing.
  HDC again = platform::CreatePixelDc({memory.data(), 4, 4, 16, 32, 0, 0, 0});
  // The new handle must differ from the freed one, so a stale handle cannot reach the new context.
  EXPECT_NE(again, dc);
  EXPECT_FALSE(platform::IsPixelDc(dc));
  platform::DeletePixelDc(again);
  platform::DeleteInfoDc(info);
}

TEST(GetDeviceCaps, AnswersForPixelAndInformationContexts) {
  std::vector<BYTE> memory(40 * 30 * 2);
  // 40 pixels at 2 bytes give the 80-byte pitch, and the 15-bit depth is reported as given.
  HDC dc = platform::CreatePixelDc({memory.data(), 40, 30, 80, 15, 0, 0, 0});
  HDC info = platform::CreateInfoDc(1024, 768, 32);
  struct Case {
    HDC dc;
    int index;
    int expected;
  } cases[] = {
      {dc, BITSPIXEL, 15}, {dc, HORZRES, 40},     {dc, VERTRES, 30},    {dc, PLANES, 1},
      {info, BITSPIXEL, 32}, {info, HORZRES, 1024}, {info, VERTRES, 768}, {info, 999, 0},
      {nullptr, BITSPIXEL, 0},
  };
  // The unknown index 999 and a null context both answer 0.
  for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(c.dc, c.index), c.expected) << c.index;
  platform::DeletePixelDc(dc);
  platform::DeleteInfoDc(info);
}

}  // namespace
