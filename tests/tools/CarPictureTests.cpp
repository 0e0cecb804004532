// The car pictures: cars of the right size on a transparent ground with soft edges, a wreck
// that looks burned, and a brake glow that lands on the player's tail lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Decoders.h"
#include "MadeFile.h"

namespace {

struct Bounds {
  int x0, y0, x1, y1;  // inclusive
};

// The box round every pixel at least this opaque; the soft shadow stays below the threshold.
Bounds OpaqueBounds(const Picture& p, int threshold) {
  Bounds b{p.width, p.height, -1, -1};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y)[3] >= threshold) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  return b;
}

float MeanLuminanceOfOpaquePixels(const Picture& p) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* px = p.At(x, y);
      if (px[3] < 255) continue;
      sum += 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
      ++count;
    }
  }
  return count ? static_cast<float>(sum / count) : 0.0f;
}

struct CarFile {
  const char* name;
  const char* path;
};

class CarPicture : public ::testing::TestWithParam<CarFile> {};

TEST_P(CarPicture, IsACarOfArcadeSizeWithSoftEdgesOnATransparentGround) {
  Picture car = DecodePng(MadeFile(GetParam().path));
  ASSERT_GT(car.width, 0);
  for (auto [x, y] : {std::pair{0, 0}, {car.width - 1, 0}, {0, car.height - 1}, {car.width - 1, car.height - 1}})
    EXPECT_EQ(car.At(x, y)[3], 0) << "corner " << x << "," << y;
  EXPECT_EQ(car.At(car.width / 2, car.height / 2)[3], 255);

  Bounds body = OpaqueBounds(car, 200);
  int width = body.x1 - body.x0 + 1, height = body.y1 - body.y0 + 1;
  EXPECT_GE(width, 60);
  EXPECT_LE(width, 80);
  EXPECT_GE(height, 120);
  EXPECT_LE(height, 150);
  // Roughly centred, so the game's centre-based collisions match what the player sees.
  EXPECT_NEAR((body.x0 + body.x1) / 2.0, car.width / 2.0, 3.0);
  EXPECT_NEAR((body.y0 + body.y1) / 2.0, car.height / 2.0, 4.0);

  int partial = 0;
  for (size_t i = 3; i < car.rgba.size(); i += 4) partial += car.rgba[i] > 0 && car.rgba[i] < 255;
  EXPECT_GT(partial, 2 * (width + height)) << "edges should be antialiased and the shadow soft";
}

INSTANTIATE_TEST_SUITE_P(Cars, CarPicture,
                         ::testing::Values(CarFile{"Player", "Data/Cars/Player.png"},
                                           CarFile{"Traffic", "Data/Cars/1.png"}, CarFile{"Wreck", "Data/Cars/2.png"}),
                         [](const ::testing::TestParamInfo<CarFile>& car) { return std::string(car.param.name); });

TEST(CarPictures, TheWreckIsTheTrafficCarDarkened) {
  Picture car = DecodePng(MadeFile("Data/Cars/1.png"));
  Picture wreck = DecodePng(MadeFile("Data/Cars/2.png"));
  ASSERT_EQ(wreck.width, car.width);
  ASSERT_EQ(wreck.height, car.height);
  EXPECT_LT(MeanLuminanceOfOpaquePixels(wreck), 0.8f * MeanLuminanceOfOpaquePixels(car));
}

TEST(CarPictures, BrakeLightsGlowOnlyOverThePlayersTailLights) {
  Picture car = DecodePng(MadeFile("Data/Cars/Player.png"));
  Picture glow = DecodePng(MadeFile("Data/Cars/Player_Stop.png"));
  ASSERT_EQ(glow.width, car.width);
  ASSERT_EQ(glow.height, car.height);

  int clear = 0, litLeft = 0, litRight = 0;
  for (int y = 0; y < glow.height; ++y) {
    for (int x = 0; x < glow.width; ++x) {
      const std::uint8_t* g = glow.At(x, y);
      clear += g[3] == 0;
      if (g[3] < 250) continue;
      SCOPED_TRACE(::testing::Message() << "glow core at " << x << "," << y);
      // The bright cores sit at the tail, over an opaque, red part of the car.
      EXPECT_GT(y, glow.height * 85 / 100);
      const std::uint8_t* c = car.At(x, y);
      EXPECT_EQ(c[3], 255);
      EXPECT_GT(c[0], 2 * c[1]);
      EXPECT_EQ(g[0], 255);
      (x < glow.width / 2 ? litLeft : litRight)++;
    }
  }
  EXPECT_GT(litLeft, 0);
  EXPECT_GT(litRight, 0);
  EXPECT_GT(clear, glow.width * glow.height * 8 / 10) << "the glow must leave the rest of the car untouched";
}

}  // namespace
