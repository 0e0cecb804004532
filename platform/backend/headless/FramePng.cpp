// Presented frames written as PNG files, for looking at what a test or a benchmark drew and
// for golden frames.
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/backend/headless/Headless.h"

namespace platform::headless {

bool WriteFramePng(const Frame& frame, const std::string& path) {
  if (frame.width <= 0 || frame.height <= 0 || path.empty()) return false;
  const std::size_t count = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
  if (frame.pixels.size() < count) return false;

  // X8R8G8B8 words to R, G, B bytes; libpng's simplified interface takes the rows from there.
  std::vector<png_byte> rgb(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t pixel = frame.pixels[i];
    rgb[i * 3 + 0] = static_cast<png_byte>(pixel >> 16);
    rgb[i * 3 + 1] = static_cast<png_byte>(pixel >> 8);
    rgb[i * 3 + 2] = static_cast<png_byte>(pixel);
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.width);
  image.height = static_cast<png_uint_32>(frame.height);
  image.format = PNG_FORMAT_RGB;
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace platform::headless
