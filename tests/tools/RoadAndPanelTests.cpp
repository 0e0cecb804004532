// The road joins itself top to bottom and the panel shows the game's texts and bar where the
// game draws them; nothing is black, which the game would show as a hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Decoders.h"
#include "MadeFile.h"

namespace {

// The mean colour of a block 16 pixels wide and 4 rows high (rows wrap round the picture):
// averaging keeps the fine grain from hiding a seam in the larger patterns.
std::array<float, 3> BlockMean(const Picture& p, int x0, int y0) {
  std::array<float, 3> sum{};
  for (int y = y0; y < y0 + 4; ++y)
    for (int x = x0; x < x0 + 16; ++x)
      for (int c = 0; c < 3; ++c) sum[c] += p.At(x, (y + p.height) % p.height)[c];
  for (float& v : sum) v /= 64;
  return sum;
}

// How much the blocks just above and just below row y differ, at column x0.
float StepAcross(const Picture& p, int x0, int y) {
  std::array<float, 3> above = BlockMean(p, x0, y - 4), below = BlockMean(p, x0, y);
  return (std::fabs(above[0] - below[0]) + std::fabs(above[1] - below[1]) + std::fabs(above[2] - below[2])) / 3;
}

// How many pixels are dark enough to be taken for the transparent colour.
int NearBlackPixels(const Picture& p) {
  int count = 0;
  for (size_t i = 0; i < p.rgba.size(); i += 4) count += p.rgba[i] < 8 && p.rgba[i + 1] < 8 && p.rgba[i + 2] < 8;
  return count;
}

float Luminance(const std::uint8_t* px) { return 0.299f * px[0] + 0.587f * px[1] + 0.114f * px[2]; }

TEST(Road, JoinsItsLastRowToItsFirstLikeAnyOtherRowsOfThePattern) {
  Picture road = DecodeJpeg(MadeFile("Data/Sprites/Road.jpg"));
  ASSERT_EQ(road.height % 16, 0);
  // Rows a quarter of the picture apart meet the same dashes, kerb joints and mowing stripes
  // as the join does; across the join, no column may change more than it does there.
  float worst = 0;
  int worstX = 0;
  for (int x = 0; x + 16 <= road.width; x += 8) {
    float reference = 0;
    for (int quarter = 1; quarter < 4; ++quarter)
      reference = std::max(reference, StepAcross(road, x, road.height * quarter / 4));
    float excess = StepAcross(road, x, 0) - reference;
    if (excess > worst) {
      worst = excess;
      worstX = x;
    }
  }
  EXPECT_LT(worst, 3.0f) << "a seam at x " << worstX;
  EXPECT_EQ(NearBlackPixels(road), 0);
}

TEST(Panel, HasALightPlateForBlackTextAndADarkSlotForTheBar) {
  Picture panel = DecodeJpeg(MadeFile("Data/GUI/Panel.jpg"));
  EXPECT_EQ(NearBlackPixels(panel), 0);
  // Where "Score: N" and "Speed: N" are written, 16 pixels high, at x 21 and y 160 and 180.
  float darkest = 255;
  for (int y = 158; y < 200; ++y)
    for (int x = 18; x < 183; ++x) darkest = std::min(darkest, Luminance(panel.At(x, y)));
  EXPECT_GT(darkest, 170) << "black text needs a light ground";
  float slot = 0;
  for (int y = 70; y < 80; ++y)
    for (int x = 21; x < 181; ++x) slot += Luminance(panel.At(x, y)) / (160 * 10);
  EXPECT_LT(slot, 90);
}

TEST(Bar, IsAnOpaqueGradientOverADarkerBackground) {
  Picture bar = DecodePng(MadeFile("Data/GUI/PB.png"));
  Picture background = DecodePng(MadeFile("Data/GUI/PBf.png"));
  for (const Picture* p : {&bar, &background}) {
    ASSERT_EQ(p->width, 160);
    ASSERT_EQ(p->height, 10);
    for (size_t i = 3; i < p->rgba.size(); i += 4) ASSERT_EQ(p->rgba[i], 255) << "holes would show the panel through";
    EXPECT_EQ(NearBlackPixels(*p), 0);
  }
  // Green at the empty end, red at the full end.
  EXPECT_GT(bar.At(2, 5)[1], 2 * bar.At(2, 5)[0]);
  EXPECT_GT(bar.At(157, 5)[0], 2 * bar.At(157, 5)[1]);
  float barLight = 0, backgroundLight = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 160; ++x) {
      barLight += Luminance(bar.At(x, y));
      backgroundLight += Luminance(background.At(x, y));
    }
  }
  EXPECT_LT(backgroundLight, 0.4f * barLight);
}

}  // namespace
