// make_example_sprites: paints the sprites example's pictures (a ball, a rocket, a tile of
// brick wall) and writes them as 24-bit and 8-bit BMP files into the folder it is given.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "examples/ExampleScene.h"

namespace {

struct Rgb {
  double r, g, b;
};

constexpr Rgb kSky{example::kSkyRed, example::kSkyGreen, example::kSkyBlue};

// Rows top-down. With a palette the pixels are its indices and the file has 8 bits per pixel;
// without one they are 0xRRGGBB and the file has 24.
struct Picture {
  int width;
  int height;
  std::vector<Rgb> palette;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(width * height));
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::uint8_t Channel(double value) {
  return static_cast<std::uint8_t>(std::lround(std::fmin(255, std::fmax(0, value))));
}
std::uint32_t Pack(Rgb c) {
  return std::uint32_t{Channel(c.r)} << 16 | std::uint32_t{Channel(c.g)} << 8 | Channel(c.b);
}
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The file header, the 40-byte info header, the palette, then the rows bottom-up, each padded
// to a multiple of four bytes.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  const bool indexed = !picture.palette.empty();
  const auto stride = static_cast<std::uint32_t>((picture.width * (indexed ? 1 : 3) + 3) & ~3);
  const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * picture.palette.size());
  const auto imageSize = stride * static_cast<std::uint32_t>(picture.height);
  std::vector<std::uint8_t> out{'B', 'M'};
  for (std::uint32_t field : {offset + imageSize, 0u, offset, 40u}) Put(out, field, 4);
  Put(out, static_cast<std::uint32_t>(picture.width), 4);
  Put(out, static_cast<std::uint32_t>(picture.height), 4);
  Put(out, 1, 2);
  Put(out, indexed ? 8 : 24, 2);
  const auto colours = static_cast<std::uint32_t>(picture.palette.size());
  for (std::uint32_t field : {0u, imageSize, 2835u, 2835u, colours, 0u}) Put(out, field, 4);  // 72 dpi
  for (const Rgb& c : picture.palette) Put(out, Pack(c), 4);
  for (int y = picture.height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < picture.width; ++x)
      Put(out, picture.pixels[static_cast<std::size_t>(y * picture.width + x)], indexed ? 1 : 3);
    out.resize(rowStart + stride, 0);
  }
  return out;
}

// A ball lit from the upper left: a flat red middle, a rim darkening towards the edge, a soft
// highlight, and an edge blended into the sky.
Picture PaintBall() {
  constexpr double kRadius = 22;
  const Rgb body{220, 60, 40};
  Picture ball{48, 48, {}};
  for (int y = 0; y < ball.height; ++y) {
    for (int x = 0; x < ball.width; ++x) {
      const double dx = x + 0.5 - 24;
      const double dy = y + 0.5 - 24;
      const double d = std::hypot(dx, dy);
      Rgb colour = Mix(body, Rgb{0, 0, 0}, d < 14 ? 0 : 0.45 * (d - 14) / (kRadius - 14));
      const double h = std::hypot(dx + 8, dy + 8);
      if (h < 7) colour = Mix(colour, Rgb{255, 235, 220}, h < 4 ? 1 : (7 - h) / 3);
      if (d > kRadius - 1) colour = Mix(kSky, colour, std::fmax(0, kRadius - d));
      ball.At(x, y) = Pack(colour);
    }
  }
  return ball;
}

// A rocket pointing up: nose and body, a cockpit, swept wings and an engine flame.
Picture PaintShip() {
  enum : std::uint32_t { kSpace, kHull, kHullShade, kCockpit, kWing, kFlameOuter, kFlameInner };
  Picture ship{
      64, 64, {kSky, {200, 205, 215}, {130, 135, 150}, {90, 200, 250}, {210, 50, 60}, {255, 130, 30}, {255, 220, 90}}};
  for (int y = 0; y < ship.height; ++y) {
    for (int x = 0; x < ship.width; ++x) {
      const int dx = x - 32;
      const int half = y < 4 || y > 51 ? 0 : y < 20 ? (y - 4) * 10 / 16 + 1 : 10;  // of the hull
      const int reach = y < 32 || y > 51 ? 0 : 10 + (y - 32) * 16 / 19;            // of the wings
      const int flame = y < 52 || y > 61 ? 0 : (62 - y) * 6 / 10;
      const double cockpitX = (x + 0.5 - 32) / 4;
      const double cockpitY = (y + 0.5 - 24) / 6;
      std::uint32_t colour = kSpace;
      if (cockpitX * cockpitX + cockpitY * cockpitY < 1)
        colour = kCockpit;
      else if (dx >= -half && dx < half)
        colour = dx >= half - 3 ? kHullShade : kHull;
      else if (dx >= -reach && dx < reach)
        colour = kWing;
      else if (dx >= -flame && dx < flame)
        colour = std::abs(dx + 0.5) < flame / 2.0 ? kFlameInner : kFlameOuter;
      ship.At(x, y) = colour;
    }
  }
  return ship;
}

// A tile of brick wall: four courses of bricks laid half a brick apart, with mortar between
// them and a lit top and shaded bottom edge on each brick.
Picture PaintWall() {
  enum : std::uint32_t { kMortar, kBrick, kBrickLit, kBrickShade, kBrickDark };
  Picture wall{64, 64, {{70, 70, 80}, {150, 60, 45}, {185, 85, 60}, {110, 45, 35}, {135, 52, 40}}};
  for (int y = 0; y < wall.height; ++y) {
    for (int x = 0; x < wall.width; ++x) {
      const int course = y / 16;
      const int along = x + (course % 2) * 16;
      const int inY = y % 16;
      const int inX = along % 32;
      const bool darker = (course + along / 32) % 2 == 1;  // neighbouring bricks differ a little
      std::uint32_t colour = darker ? kBrickDark : kBrick;
      if (inY < 2 || inX < 2)
        colour = kMortar;
      else if (inY == 2)
        colour = kBrickLit;
      else if (inY == 15)
        colour = kBrickShade;
      wall.At(x, y) = colour;
    }
  }
  return wall;
}

bool Write(const std::filesystem::path& path, const Picture& picture) {
  const std::vector<std::uint8_t> bytes = EncodeBmp(picture);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!Write(folder / example::kBallFile, PaintBall()) || !Write(folder / example::kShipFile, PaintShip()) ||
      !Write(folder / example::kWallFile, PaintWall())) {
    std::fprintf(stderr, "%s: cannot write the pictures into %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
