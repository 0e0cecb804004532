// Frames written as PNG files by the headless backend, read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "tests/platform/TempFolder.h"

namespace {

using platform::headless::Frame;
using platform::headless::WriteFramePng;

struct Rgb {
  png_byte r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The picture in a PNG file as 8-bit RGB, empty when libpng cannot read it.
std::vector<Rgb> ReadPng(const std::string& path, png_uint_32& width, png_uint_32& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<Rgb> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  width = image.width;
  height = image.height;
  return pixels;
}

using FramePngTest = TempFolderTest;

TEST_F(FramePngTest, WritesEveryPixelAsEightBitRgb) {
  Frame frame;
  frame.width = 3;
  frame.height = 2;
  // The top bytes are junk: X8R8G8B8 has no alpha, and none may reach the file.
  frame.pixels = {0xFFFF0000, 0x0000FF00, 0x120000FF, 0x00000000, 0xAB123456, 0x00FFFFFF};
  const std::string path = Host("frame.png");
  ASSERT_TRUE(WriteFramePng(frame, path));

  png_uint_32 width = 0, height = 0;
  const std::vector<Rgb> pixels = ReadPng(path, width, height);
  ASSERT_EQ(width, 3u);
  ASSERT_EQ(height, 2u);
  const std::vector<Rgb> expected = {{255, 0, 0}, {0, 255, 0},        {0, 0, 255},
                                     {0, 0, 0},   {0x12, 0x34, 0x56}, {255, 255, 255}};
  EXPECT_EQ(pixels, expected);

  // The header says how the file stores them: bit depth 8, colour type 2 (RGB, no alpha).
  const std::string bytes = Contents("frame.png");
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[24], 8);
  EXPECT_EQ(bytes[25], 2);
}

TEST_F(FramePngTest, RefusesWhatCannotBeWritten) {
  Frame good;
  good.width = 2;
  good.height = 2;
  good.pixels.assign(4, 0x00808080);
  Frame empty;
  Frame shortOfPixels = good;
  shortOfPixels.pixels.pop_back();

  EXPECT_FALSE(WriteFramePng(empty, Host("empty.png")));
  EXPECT_FALSE(WriteFramePng(shortOfPixels, Host("short.png")));
  EXPECT_FALSE(WriteFramePng(good, Host("missing-folder/frame.png")));
  EXPECT_FALSE(WriteFramePng(good, ""));
  EXPECT_FALSE(Exists("empty.png"));
  EXPECT_FALSE(Exists("short.png"));
}

}  // namespace
