// The display's pixel format codes, colours turned into pixel values, and clearing the
// back buffer with one colour at each depth.
#include <utility>

#include "tests/display/DisplayFixture.h"

namespace {

using namespace display_test;

// At 16 bits the red and green masks choose 555 or 565. At 24 and 32 bits a red mask in the low
// byte gives the RedLow code and one in bits 16 to 23 the RedHigh code. Any other depth gives
// kPixelOther, even 15 bits with the masks that make 555 at 16.
TEST(PixelFormatCodeTest, FollowsTheDepthAndTheRedAndGreenMasks) {
  struct Case {
    std::int32_t depth;
    DWORD red, green;
    std::int32_t code;
  };
  const Case cases[] = {
      {8, 0, 0, kPixelOther},
      {15, 0x7C00, 0x03E0, kPixelOther},
      {12, 0xF00, 0x0F0, kPixelOther},
      {16, 0x7C00, 0x03E0, kPixel555},
      {16, 0xF800, 0x07E0, kPixel565},
      {24, 0x0000FF, 0x00FF00, kPixel24RedLow},
      {24, 0xFF0000, 0x00FF00, kPixel24RedHigh},
      {32, 0x0000FF, 0x00FF00, kPixel32RedLow},
      {32, 0xFF0000, 0x00FF00, kPixel32RedHigh},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PixelFormatCodeFor(c.depth, c.red, c.green), c.code) << "depth " << c.depth << " red " << c.red;
}

// ColourToPixel takes no depth or format and reads both from the global Display, so each row sets
// them first. At 15 bits each channel keeps its top five bits: 8, 16, 24 become 1, 2, 3. RedLow
// swaps red and blue, so 0x12, 0x34, 0x56 gives 0x563412. Depths 8 and 0 give 0.
TEST(ColourToPixelTest, PacksTheColourForTheDisplaysDepthAndFormat) {
  struct Case {
    std::int32_t depth, format;
    std::uint32_t red, green, blue, pixel;
  };
  const Case cases[] = {
      {15, kPixelOther, 255, 255, 255, 0x7FFF},
      {15, kPixelOther, 255, 0, 0, 0x7C00},
      {15, kPixelOther, 8, 16, 24, 1 << 10 | 2 << 5 | 3},
      {16, kPixel565, 255, 0, 0, 0xF800},
      {16, kPixel565, 0, 255, 0, 0x07E0},
      {16, kPixel565, 0, 0, 255, 0x001F},
      {16, kPixel555, 255, 0, 0, 0xF800},  // 16 bits always pack 5-6-5
      {24, kPixel24RedHigh, 0x12, 0x34, 0x56, 0x123456},
      {24, kPixel24RedLow, 0x12, 0x34, 0x56, 0x563412},
      {32, kPixel32RedHigh, 0x12, 0x34, 0x56, 0x123456},
      {32, kPixel32RedLow, 0x12, 0x34, 0x56, 0x563412},
      {8, kPixelOther, 255, 255, 255, 0},
      {0, kPixelOther, 255, 255, 255, 0},
  };
  for (const Case& c : cases) {
    Display.displayDepth = c.depth;
    Display.pixelFormat = c.format;
    EXPECT_EQ(ColourToPixel(c.red, c.green, c.blue), c.pixel) << "depth " << c.depth << " format " << c.format;
  }
  // A plain TEST has no fixture to undo these writes, so the global goes back to its defaults here
  // rather than leaving depth 0 for later tests.
  Display = DisplayState{};
}

// Opening decides the code from the mode: 16 bits gives 565, and 24 and 32 bits give the RedHigh
// codes.
TEST_F(DisplayTest, FullScreenOpenReadsThePixelFormatOfTheMode) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {8, kPixelOther}, {15, kPixelOther}, {16, kPixel565}, {24, kPixel24RedHigh}, {32, kPixel32RedHigh}};
  for (auto [depth, code] : cases) {
    ASSERT_EQ(OpenFullDisplay(64, 48, depth, "format"), 1) << depth;
    EXPECT_EQ(Display.pixelFormat, code) << depth;
  }
}

// The colour has red in its low byte: 0x0000FF clears a 565 buffer to 0xF800 and a RedHigh 32-bit
// buffer to 0x00FF0000.
TEST_F(DisplayTest, ClearDisplayFillsTheTargetWithTheColoursPixelValue) {
  struct Case {
    std::int32_t depth;
    std::int32_t forcedFormat;  // 0: as the mode says
    std::uint32_t colour;
    DWORD pixel;
  };
  // At 8 bits the colour is a palette index, used as it is.
  const Case cases[] = {
      {16, 0, 0x0000FF, 0xF800},     {16, 0, 0xFF0000, 0x001F},
      {32, 0, 0x0000FF, 0x00FF0000}, {32, kPixel32RedLow, 0x0000FF, 0x000000FF},
      {24, 0, 0x00FF00, 0x00FF00},   {8, 0, 0x2A, 0x2A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << " colour " << c.colour);
    ASSERT_EQ(OpenFullDisplay(64, 48, c.depth, "clear"), 1);
    // Opening sets the format from the mode, so forcing it must come afterwards.
    if (c.forcedFormat) Display.pixelFormat = c.forcedFormat;
    ClearDisplay(c.colour);
    // The first and last pixels of the 64 × 48 buffer, so the fill has to reach both ends.
    EXPECT_EQ(PixelAt(Display.backBuffer, 0, 0), c.pixel);
    EXPECT_EQ(PixelAt(Display.backBuffer, 63, 47), c.pixel);
  }
}

}  // namespace
