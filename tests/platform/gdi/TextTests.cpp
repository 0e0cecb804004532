// Text in the system font: metrics, exact and crisp pixels, positions and alignment, the
// Windows-1251 code page, the current position, background modes, mixing, and refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTesting.h"
#include "platform/gdi/InfoDc.h"
#include "platform/gdi/Text.h"
#include "tests/platform/gdi/Canvas.h"

namespace {

using gdi_test::Canvas;

constexpr std::uint32_t kBlack = 0x000000;

// "Результат" in Windows-1251 bytes.
const std::string kResult = "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2";
// The one byte Windows-1251 leaves undefined: the font's missing-glyph box.
const std::string kUndefined = "\x98";

BOOL Draw(HDC dc, int x, int y, const std::string& text) {
  return TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

LONG Width(HDC dc, const std::string& text) {
  SIZE size{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size));
  EXPECT_EQ(size.cy, 16);
  return size.cx;
}

TEST(SystemFont, HasASixteenPixelLineAndSevenPixelAverage) {
  Canvas canvas(4, 4);
  TEXTMETRICA metrics{};
  ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &metrics));
  EXPECT_EQ(metrics.tmHeight, 16);
  EXPECT_EQ(metrics.tmAscent, 13);
  EXPECT_EQ(metrics.tmDescent, 3);
  EXPECT_EQ(metrics.tmAveCharWidth, 7);
  EXPECT_EQ(metrics.tmWeight, 700);
  EXPECT_EQ(metrics.tmCharSet, RUSSIAN_CHARSET);
  // No kerning: a text is as wide as its letters one by one.
  EXPECT_EQ(Width(canvas.dc(), ""), 0);
  EXPECT_EQ(Width(canvas.dc(), "AV"), Width(canvas.dc(), "A") + Width(canvas.dc(), "V"));
  EXPECT_GT(Width(canvas.dc(), "W"), Width(canvas.dc(), "i"));  // proportional
}

TEST(TextOutA, DrawsCrispBlackOnWhite) {
  Canvas canvas(16, 18);
  ASSERT_TRUE(Draw(canvas.dc(), 1, 1, "Hi"));
  EXPECT_EQ(canvas.Picture(0, 18),
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "...........##...\n"
            "..##...##..##...\n"
            "..##...##.......\n"
            "..##...##..##...\n"
            "..#######..##...\n"
            "..##...##..##...\n"
            "..##...##..##...\n"
            "..##...##..##...\n"
            "..##...##..##...\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n");
  EXPECT_EQ(Width(canvas.dc(), "Hi"), 13);
}

TEST(TextOutA, NeverDrawsGreyWhateverTheLetters) {
  Canvas canvas(400, 20);
  std::string everything;
  for (int byte = 0x20; byte < 0x100; byte += 4) everything += static_cast<char>(byte);
  ASSERT_TRUE(Draw(canvas.dc(), 0, 2, everything));
  EXPECT_EQ(canvas.Picture(0, 20).find('?'), std::string::npos);
}

// The glyphs hang from the top of the line, the baseline 13 below it; the other alignments
// move the same picture.
TEST(TextOutA, PlacesTextByItsAlignment) {
  Canvas reference(60, 60);
  ASSERT_TRUE(Draw(reference.dc(), 20, 20, "gH"));
  struct Case {
    UINT align;
    int x, y;
  } cases[] = {{TA_LEFT | TA_TOP, 20, 20},
               {TA_BASELINE, 20, 33},
               {TA_BOTTOM, 20, 36},
               {TA_RIGHT, 20 + Width(reference.dc(), "gH"), 20},
               {TA_CENTER, 20 + Width(reference.dc(), "gH") / 2, 20}};
  for (const Case& c : cases) {
    Canvas canvas(60, 60);
    ASSERT_NE(SetTextAlign(canvas.dc(), c.align), GDI_ERROR);
    ASSERT_TRUE(Draw(canvas.dc(), c.x, c.y, "gH"));
    EXPECT_EQ(canvas.Picture(0, 60), reference.Picture(0, 60)) << c.align;
  }
  // The descender of "g" reaches below the baseline (row 33), and not past the 16-pixel line.
  EXPECT_NE(reference.Picture(33, 1).find('#'), std::string::npos);
  EXPECT_EQ(reference.Picture(36, 24).find('#'), std::string::npos);
  EXPECT_EQ(reference.Picture(0, 20).find('#'), std::string::npos);
}

TEST(TextOutA, DrawsCyrillicFromWindows1251Bytes) {
  Canvas box(20, 16);
  ASSERT_TRUE(Draw(box.dc(), 0, 0, kUndefined));
  const std::string missing = box.Picture(0, 16);
  ASSERT_NE(missing.find('#'), std::string::npos);

  // Each letter drawn alone is a real glyph, not the missing-glyph box; the word is exactly
  // its letters side by side.
  Canvas word(100, 16), letters(100, 16);
  ASSERT_TRUE(Draw(word.dc(), 0, 0, kResult));
  SetBkMode(letters.dc(), TRANSPARENT);
  int x = 0;
  for (char byte : kResult) {
    const std::string letter(1, byte);
    Canvas alone(20, 16);
    ASSERT_TRUE(Draw(alone.dc(), 0, 0, letter));
    EXPECT_NE(alone.Picture(0, 16), missing) << static_cast<int>(static_cast<unsigned char>(byte));
    EXPECT_NE(alone.Picture(0, 16).find('#'), std::string::npos);
    Draw(letters.dc(), x, 0, letter);
    x += Width(letters.dc(), letter);
  }
  EXPECT_EQ(word.Picture(0, 16), letters.Picture(0, 16));
  EXPECT_EQ(Width(word.dc(), kResult), x);
  // Upper and lower case are different glyphs ("Р" and "р").
  Canvas upper(20, 16), lower(20, 16);
  Draw(upper.dc(), 0, 0, "\xD0");
  Draw(lower.dc(), 0, 0, "\xF0");
  EXPECT_NE(upper.Picture(0, 16), lower.Picture(0, 16));
}

TEST(TextOutA, UpdateCpStartsAtAndMovesTheCurrentPosition) {
  Canvas canvas(80, 40), reference(80, 40);
  Draw(reference.dc(), 7, 9, "Hi");
  const LONG width = Width(canvas.dc(), "Hi");

  SetTextAlign(canvas.dc(), TA_UPDATECP);
  MoveToEx(canvas.dc(), 7, 9, nullptr);
  ASSERT_TRUE(Draw(canvas.dc(), 50, 30, "Hi"));  // the coordinates given are ignored
  EXPECT_EQ(canvas.Picture(0, 40), reference.Picture(0, 40));
  POINT position{};
  MoveToEx(canvas.dc(), 0, 0, &position);
  EXPECT_EQ(position.x, 7 + width);
  EXPECT_EQ(position.y, 9);

  // Right-aligned text ends at the position and leaves it at its left end; empty text stays.
  SetTextAlign(canvas.dc(), TA_UPDATECP | TA_RIGHT);
  MoveToEx(canvas.dc(), 60, 0, nullptr);
  ASSERT_TRUE(Draw(canvas.dc(), 0, 0, "Hi"));
  ASSERT_TRUE(Draw(canvas.dc(), 0, 0, ""));
  MoveToEx(canvas.dc(), 0, 0, &position);
  EXPECT_EQ(position.x, 60 - width);
}

TEST(TextOutA, OpaqueFillsTheCellTransparentLeavesIt) {
  constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00;
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas canvas(40, 30, kRed);
    SetBkMode(canvas.dc(), mode);
    SetBkColor(canvas.dc(), RGB(0, 255, 0));
    ASSERT_TRUE(Draw(canvas.dc(), 3, 4, "Hi"));
    const int right = 3 + Width(canvas.dc(), "Hi");
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool inCell = x >= 3 && x < right && y >= 4 && y < 20;
        const std::uint32_t pixel = canvas.At(x, y);
        if (!inCell) {
          EXPECT_EQ(pixel, kRed) << mode << " " << x << "," << y;
        } else if (pixel != kBlack) {
          EXPECT_EQ(pixel, mode == OPAQUE ? kGreen : kRed) << mode << " " << x << "," << y;
        }
      }
    }
  }
}

// R2_NOT inverts exactly the pixels the glyphs cover, whatever colour they have.
TEST(TextOutA, NotMixInvertsWhatTheGlyphsCover) {
  Canvas plain(40, 20), inverted(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      inverted.Set(x, y,
                   0x10000u * static_cast<std::uint32_t>(x * 6) + 0x100u * static_cast<std::uint32_t>(y * 12) + 0x5A);
  Canvas original(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) original.Set(x, y, inverted.At(x, y));
  Draw(plain.dc(), 2, 2, "Hi");
  SetBkMode(inverted.dc(), TRANSPARENT);
  SetROP2(inverted.dc(), R2_NOT);
  ASSERT_TRUE(Draw(inverted.dc(), 2, 2, "Hi"));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      EXPECT_EQ(inverted.At(x, y), plain.At(x, y) == kBlack ? original.At(x, y) ^ 0xFFFFFF : original.At(x, y))
          << x << "," << y;
}

TEST(TextOutA, RefusesBadArgumentsAndStaysInsideThePixels) {
  Canvas canvas(30, 20);
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
  EXPECT_FALSE(TextOutA(reinterpret_cast<HDC>(0x21000000), 0, 0, "a", 1));
  EXPECT_FALSE(TextOutA(canvas.dc(), 0, 0, "a", -1));
  EXPECT_FALSE(TextOutA(canvas.dc(), 0, 0, nullptr, 3));
  EXPECT_TRUE(TextOutA(canvas.dc(), 0, 0, nullptr, 0));
  SIZE size{};
  EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), "a", 1, nullptr));
  EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "a", 1, &size));
  EXPECT_FALSE(GetTextMetricsA(canvas.dc(), nullptr));
  EXPECT_EQ(canvas.Picture(0, 20).find('#'), std::string::npos);

  // Every byte, at the edges and far outside: clipped, never written outside the buffer.
  std::string all(256, '\0');
  for (int byte = 0; byte < 256; ++byte) all[static_cast<std::size_t>(byte)] = static_cast<char>(byte);
  for (POINT at : {POINT{-5, -7}, POINT{25, 15}, POINT{-3000, 5}, POINT{5, 2147483600}, POINT{-2147483600, 0}})
    EXPECT_TRUE(Draw(canvas.dc(), at.x, at.y, all));

  // A context without pixels measures and moves the position but draws nothing.
  HDC info = platform::CreateInfoDc(30, 20, 32);
  SetTextAlign(info, TA_UPDATECP);
  EXPECT_TRUE(Draw(info, 0, 0, "Hi"));
  POINT position{};
  MoveToEx(info, 0, 0, &position);
  EXPECT_EQ(position.x, Width(info, "Hi"));
  platform::DeleteInfoDc(info);
}

TEST(TextOutA, FailsCleanlyWithoutTheFontFile) {
  Canvas canvas(30, 20);
  platform::UseSystemFontFile("/nonexistent/font.ttf");
  SetTextAlign(canvas.dc(), TA_UPDATECP);
  MoveToEx(canvas.dc(), 4, 4, nullptr);
  EXPECT_FALSE(Draw(canvas.dc(), 0, 0, "Hi"));
  SIZE size{};
  EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), "Hi", 2, &size));
  TEXTMETRICA metrics{};
  EXPECT_FALSE(GetTextMetricsA(canvas.dc(), &metrics));
  POINT position{};
  MoveToEx(canvas.dc(), 4, 4, &position);
  EXPECT_EQ(position.x, 4);
  EXPECT_EQ(canvas.Picture(0, 20).find('#'), std::string::npos);

  platform::UseSystemFontFile(nullptr);
  EXPECT_TRUE(Draw(canvas.dc(), 0, 0, "Hi"));
  EXPECT_NE(canvas.Picture(0, 20).find('#'), std::string::npos);
}

// A surface lends a new context each time (GetDC): whatever the last one was set to, the next
// starts from the same state.
TEST(PixelDc, StartsFreshEachTime) {
  for (int round = 0; round < 2; ++round) {
    Canvas canvas(8, 8);
    EXPECT_EQ(SetTextColor(canvas.dc(), RGB(9, 9, 9)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(canvas.dc(), RGB(9, 9, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(canvas.dc(), TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetROP2(canvas.dc(), R2_NOT), R2_COPYPEN);
    EXPECT_EQ(SetTextAlign(canvas.dc(), TA_UPDATECP), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    POINT position{-1, -1};
    MoveToEx(canvas.dc(), 5, 5, &position);
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
  }
}

}  // namespace
