// Rectangles with pens and brushes through the mix modes: copy, invert, and the null objects.
#include <gtest/gtest.h>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/platform/gdi/Canvas.h"

namespace {

using gdi_test::Canvas;

// A 8 × 6 canvas of distinct colours, so an inversion of any pixel shows.
void Paint(Canvas& canvas) {
  // Each channel is stepped separately and never carries into the next: red rises 0x1F per column
  // (at most 0xD9), green 0x23 per row (at most 0xAF), and blue stays 0x11. For example, (2, 3)
  // gives 0x3E6911.
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      canvas.Set(x, y, static_cast<std::uint32_t>(x * 0x1F0000 + y * 0x002300 + 0x11));
}

// What a rectangle (1, 1)–(6, 5) leaves at each pixel: 'p' pen, 'b' brush, '.' untouched.
constexpr const char* kOutlineAndFill =
    "........"
    ".ppppp.."
    ".pbbbp.."
    ".pbbbp.."
    ".ppppp.."
    "........";

TEST(Rectangle, MixesPenAndBrushWithWhatIsUnder) {
  struct Case {
    const char* name;
    int mix;
    bool nullBrush;
    bool nullPen;
  } cases[] = {{"copy", R2_COPYPEN, false, false},
               {"invert", R2_NOT, false, false},
               {"outline only", R2_NOT, true, false},
               {"fill only", R2_COPYPEN, false, true}};
  // Canvas pixels read as 0xRRGGBB while RGB() puts red in the low byte, so this blue pen is
  // expected as 0x0000FF and the red brush as 0xFF0000.
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  ASSERT_NE(pen, nullptr);
  for (const Case& c : cases) {
    // `before` is painted the same way and never drawn on, so it gives the pixel that was under
    // each point.
    Canvas canvas(8, 6), before(8, 6);
    Paint(canvas);
    Paint(before);
    // The previous objects are kept so they can be selected back after the checks.
    HGDIOBJ oldPen = SelectObject(canvas.dc(), c.nullPen ? GetStockObject(NULL_PEN) : pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), c.nullBrush ? GetStockObject(NULL_BRUSH) : brush);
    SetROP2(canvas.dc(), c.mix);
    ASSERT_TRUE(Rectangle(canvas.dc(), 1, 1, 6, 5)) << c.name;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 8; ++x) {
        char part = kOutlineAndFill[y * 8 + x];
        // The outline cells become brush; if both were null, the second rule would then clear them
        // too.
        if (c.nullPen && part == 'p') part = 'b';  // without a pen the brush takes the whole rectangle
        if (c.nullBrush && part == 'b') part = '.';
        const std::uint32_t under = before.At(x, y);
        std::uint32_t expected = under;
        // R2_NOT ignores the pen and brush colours and flips what is under. For example, 0x3E6911
        // becomes 0xC196EE.
        if (part != '.') expected = c.mix == R2_NOT ? under ^ 0xFFFFFF : part == 'p' ? 0x0000FF : 0xFF0000;
        EXPECT_EQ(canvas.At(x, y), expected) << c.name << " " << x << "," << y;
      }
    }
    SelectObject(canvas.dc(), oldPen);
    SelectObject(canvas.dc(), oldBrush);
  }
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(Rectangle, ClipsAndRefusesUnknownContexts) {
  Canvas canvas(4, 4);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  // Only rows 0 and 1 are painted, because the bottom edge 2 is excluded and the huge horizontal
  // span is cut to the 4 columns.
  EXPECT_TRUE(Rectangle(canvas.dc(), -2147483647, -5, 2147483647, 2));
  EXPECT_EQ(canvas.Picture(0, 4), "####\n####\n....\n....\n");
  EXPECT_FALSE(Rectangle(nullptr, 0, 0, 1, 1));
}

TEST(CreatePen, RefusesUnknownStylesAndNegativeWidths) {
  // Style 7 and style -1 are both refused, and so is a negative width; a null-style pen is still a
  // real object that must be deleted.
  EXPECT_EQ(CreatePen(7, 1, 0), nullptr);
  EXPECT_EQ(CreatePen(-1, 1, 0), nullptr);
  EXPECT_EQ(CreatePen(PS_SOLID, -1, 0), nullptr);
  HPEN none = CreatePen(PS_NULL, 0, 0);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(DeleteObject(none));
}

}  // namespace
