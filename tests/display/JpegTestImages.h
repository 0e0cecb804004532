// JPEG files for the decoder tests, compressed with libjpeg from a smooth colour pattern in
// colour, gray, progressive or CMYK form, and the pattern they were made from.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The platform's headers come before jpeglib.h, whose TRUE and FALSE macros would break their
// constants; and jpeglib.h needs <cstdio> before it.
// clang-format off
#include "tests/display/PngJpegHarness.h"
#include <jpeglib.h>
// clang-format on

namespace jpeg_test {

using picture_test::Bytes;

struct JpegLayout {
  const char* name;
  int width;
  int height;
  J_COLOR_SPACE input = JCS_RGB;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
  bool progressive = false;
};

struct Rgb {
  int r, g, b;
};

// Smooth gradients, which a good-quality JPEG keeps within a few levels.
inline Rgb Source(const JpegLayout& layout, int x, int y) {
  const int w = layout.width > 1 ? layout.width - 1 : 1;
  const int h = layout.height > 1 ? layout.height - 1 : 1;
  return {40 + x * 170 / w, 30 + y * 190 / h, 200 - (x + y) * 150 / (w + h)};
}

// The gray a gray picture holds: the same weights as the library's RGB to luminance.
inline int Gray(const Rgb& c) { return (c.r * 299 + c.g * 587 + c.b * 114 + 500) / 1000; }

inline Bytes EncodeJpeg(const JpegLayout& layout, int quality = 95) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* memory = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &memory, &size);
  const int components = layout.input == JCS_GRAYSCALE ? 1 : layout.input == JCS_CMYK ? 4 : 3;
  info.image_width = static_cast<JDIMENSION>(layout.width);
  info.image_height = static_cast<JDIMENSION>(layout.height);
  info.input_components = components;
  info.in_color_space = layout.input;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (layout.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(layout.width * components));
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < layout.width; ++x) {
      const Rgb c = Source(layout, x, y);
      JSAMPLE* out = row.data() + x * components;
      if (components == 1) {
        out[0] = static_cast<JSAMPLE>(Gray(c));
      } else {
        out[0] = static_cast<JSAMPLE>(c.r);
        out[1] = static_cast<JSAMPLE>(c.g);
        out[2] = static_cast<JSAMPLE>(c.b);
        if (components == 4) out[3] = 128;
      }
    }
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(memory, memory + size);
  std::free(memory);
  return out;
}

// The offset of the first byte after a marker FF xx, or 0 when there is none.
inline std::size_t AfterMarker(const Bytes& jpeg, std::uint8_t marker) {
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i + 2;
  return 0;
}

// Rewrites the height and width of the frame header.
inline void SetFrameSize(Bytes& jpeg, std::uint16_t width, std::uint16_t height) {
  std::size_t at = AfterMarker(jpeg, 0xC0);
  if (at == 0) at = AfterMarker(jpeg, 0xC2);
  // length (2), precision (1), height (2), width (2)
  jpeg[at + 3] = static_cast<std::uint8_t>(height >> 8);
  jpeg[at + 4] = static_cast<std::uint8_t>(height);
  jpeg[at + 5] = static_cast<std::uint8_t>(width >> 8);
  jpeg[at + 6] = static_cast<std::uint8_t>(width);
}

}  // namespace jpeg_test
