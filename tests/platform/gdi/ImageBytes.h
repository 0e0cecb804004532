// BMP files and icon images built byte by byte for the tests, with any header field open to
// change, so that well-formed and hostile files come from one place.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace image_bytes {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
inline void Set32(Bytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A pixel at (x, y), y counted from the top: a palette index at 8 bits and fewer, else
// 0xAARRGGBB (alpha only kept at 32 bits).
using PixelAt = std::function<std::uint32_t(int x, int y)>;

// The rows of a DIB, stored bottom row first unless topDown, each padded to 32 bits.
inline Bytes DibRows(int width, int height, int bits, bool topDown, const PixelAt& pixel) {
  Bytes rows;
  const std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  for (int row = 0; row < height; ++row) {
    const int y = topDown ? row : height - 1 - row;
    Bytes line(stride, 0);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = pixel(x, y);
      if (bits <= 8) {
        const int bit = x * bits;
        line[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(value << (8 - bits - bit % 8));
      } else if (bits == 16) {  // 5-5-5 from the top bits of each channel
        const std::uint32_t packed = ((value >> 19) & 0x1F) << 10 | ((value >> 11) & 0x1F) << 5 | ((value >> 3) & 0x1F);
        line[static_cast<std::size_t>(x) * 2] = static_cast<std::uint8_t>(packed);
        line[static_cast<std::size_t>(x) * 2 + 1] = static_cast<std::uint8_t>(packed >> 8);
      } else {
        for (int i = 0; i < bits / 8; ++i)
          line[static_cast<std::size_t>(x * (bits / 8) + i)] = static_cast<std::uint8_t>(value >> (8 * i));
      }
    }
    rows.insert(rows.end(), line.begin(), line.end());
  }
  return rows;
}

// A 40-byte info header and its colour table (0x00RRGGBB entries).
inline Bytes InfoHeader(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                        std::uint32_t compression = 0) {
  Bytes out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, compression);
  for (int i = 0; i < 3; ++i) Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(palette.size()));
  Put32(out, 0);
  for (std::uint32_t colour : palette) Put32(out, colour & 0xFFFFFF);
  return out;
}

// A whole BMP file; a negative height stores the rows top-down.
inline Bytes Bmp(int width, int height, int bits, const PixelAt& pixel,
                 const std::vector<std::uint32_t>& palette = {}) {
  const Bytes info = InfoHeader(width, height, bits, palette);
  const Bytes rows = DibRows(width, height < 0 ? -height : height, bits, height < 0, pixel);
  Bytes out{'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(14 + info.size() + rows.size()));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(14 + info.size()));
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

// An icon image: the header with the doubled height, colour rows, then the AND mask (1 where
// the screen shows through), both bottom-up.
inline Bytes IconImage(int width, int height, int bits, const PixelAt& pixel,
                       const std::function<bool(int, int)>& clear, const std::vector<std::uint32_t>& palette = {}) {
  Bytes out = InfoHeader(width, height * 2, bits, palette);
  const Bytes colours = DibRows(width, height, bits, false, pixel);
  const Bytes mask = DibRows(width, height, 1, false, [&](int x, int y) { return clear(x, y) ? 1u : 0u; });
  out.insert(out.end(), colours.begin(), colours.end());
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

// An icon file holding one image.
inline Bytes IcoFile(const Bytes& image, int width, int height, int bits) {
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, 1);  // one image
  out.push_back(static_cast<std::uint8_t>(width));
  out.push_back(static_cast<std::uint8_t>(height));
  out.push_back(0);
  out.push_back(0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, static_cast<std::uint32_t>(image.size()));
  Put32(out, 6 + 16);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace image_bytes
