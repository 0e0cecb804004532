// Shared set-up of the quad tests: a 1024 × 768 × 32 full-screen display with the quad library
// started, texture sprites made from BMP files in memory, and the blend the device must give.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "SpriteFixture.h"
#include "runtime/display/Quads.h"

namespace quad_test {

using sprite_test::Bytes;
using sprite_test::Pixels;

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// A sprite of w × h texels of one colour (0xRRGGBB), loaded with `mode`.
inline std::intptr_t SolidSprite(ObjectNumber number, int w, int h, std::uint32_t colour, std::int32_t mode) {
  return sprite_test::LoadExact(number, sprite_test::Bmp24(Pixels(h, std::vector<std::uint32_t>(w, colour))), mode);
}

// A sprite from 0xAARRGGBB texels stored in a 32-bit BMP, so that ModeAlpha keeps the alpha.
inline std::intptr_t AlphaSprite(ObjectNumber number, const Pixels& topDown, std::int32_t mode) {
  sprite_test::Bmp bmp;
  bmp.width = static_cast<std::int32_t>(topDown[0].size());
  bmp.height = static_cast<std::int32_t>(topDown.size());
  bmp.bits = 32;
  for (auto row = topDown.rbegin(); row != topDown.rend(); ++row)
    for (std::uint32_t texel : *row) {
      bmp.data.resize(bmp.data.size() + 4);
      sprite_test::Put32(bmp.data, bmp.data.size() - 4, texel);
    }
  return sprite_test::LoadExact(number, bmp.Encode(), mode);
}

// One colour channel of a blend: round((s·F + d·G) / 255), clamped to 255.
inline std::uint32_t BlendChannel(std::uint32_t s, std::uint32_t d, std::uint32_t f, std::uint32_t g) {
  return std::min<std::uint32_t>((s * f + d * g + 127) / 255, 255);
}

// A source pixel blended over a destination pixel (both 0xRRGGBB) with factors F and G.
inline std::uint32_t Blend(std::uint32_t source, std::uint32_t destination, std::uint32_t f, std::uint32_t g) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= BlendChannel(source >> shift & 0xFF, destination >> shift & 0xFF, f, g) << shift;
  return out;
}

// Ordinary alpha blending (SRCALPHA, INVSRCALPHA) at opacity a.
inline std::uint32_t Over(std::uint32_t source, std::uint32_t destination, std::uint32_t a) {
  return Blend(source, destination, a, 255 - a);
}

// The back buffer's colour at x, y, without the unused top byte.
inline std::uint32_t ScreenAt(int x, int y) { return display_test::PixelAt(Display.backBuffer, x, y) & 0xFFFFFF; }

// Fills the back buffer with a 0xRRGGBB colour (ClearDisplay takes red in the low byte).
inline void FillScreen(std::uint32_t colour) {
  DrawInto(-1);
  ClearDisplay((colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF));
}

// The display library and the quads started, a full-screen display of 1024 × 768 × 32 open.
class QuadTest : public display_test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_EQ(OpenFullDisplay(kScreenWidth, kScreenHeight, 32, "test"), 1);
    ASSERT_EQ(InitQuads(), 1);
  }
  void TearDown() override {
    EndQuads();
    FreeAllQuads();
    DisplayTest::TearDown();
  }
};

}  // namespace quad_test
