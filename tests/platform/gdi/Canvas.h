// A 32-bit X8R8G8B8 pixel buffer with a device context over it, for the drawing tests, and
// a picture of its pixels as text for exact comparisons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/PixelDc.h"

namespace gdi_test {

class Canvas {
 public:
  Canvas(int width, int height, std::uint32_t fill = 0xFFFFFF)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {
    dc_ = platform::CreatePixelDc(
        {reinterpret_cast<BYTE*>(pixels_.data()), width, height, width * 4, 32, 0xFF0000, 0x00FF00, 0x0000FF});
  }
  ~Canvas() { platform::DeletePixelDc(dc_); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The whole pixel, the unused top byte included.
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  void Set(int x, int y, std::uint32_t value) { pixels_[static_cast<std::size_t>(y * width_ + x)] = value; }

  // Rows [top, top + rows) as text: '#' for `ink`, '.' for `paper`, '?' for anything else.
  std::string Picture(int top, int rows, std::uint32_t ink = 0, std::uint32_t paper = 0xFFFFFF) const {
    std::string text;
    for (int y = top; y < top + rows; ++y) {
      for (int x = 0; x < width_; ++x) text += At(x, y) == ink ? '#' : At(x, y) == paper ? '.' : '?';
      text += '\n';
    }
    return text;
  }

  // Columns that hold at least one pixel of `ink`.
  std::vector<bool> InkColumns(std::uint32_t ink = 0) const {
    std::vector<bool> columns(static_cast<std::size_t>(width_), false);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (At(x, y) == ink) columns[static_cast<std::size_t>(x)] = true;
    return columns;
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  HDC dc_;
};

}  // namespace gdi_test
