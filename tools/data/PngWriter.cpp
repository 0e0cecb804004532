// PNG encoding into memory with libpng: no time or text chunks, so the bytes depend on the
// pixels alone.
#include <png.h>

#include <stdexcept>

#include "tools/data/Encoders.h"

namespace {

// libpng calls this for each piece of encoded output; it appends the bytes to the Bytes vector
// registered as the io pointer, so the whole PNG accumulates in memory.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes into a vector, so there is nothing to flush.
void NoFlush(png_structp) {}

}  // namespace

Bytes EncodePng(const std::vector<std::uint8_t>& rows, int width, int height, int channels) {
  size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  // Rows must be tightly packed, width * channels bytes each; for example, 200 × 768 RGBA needs
  // 200 * 4 * 768 = 614400 bytes.
  if (rows.size() != stride * static_cast<size_t>(height)) throw std::invalid_argument("PNG rows of the wrong size");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start");
  }
  Bytes out;
  // The row pointers and the output vector are built before the setjmp point, so a longjmp skips
  // no destructors.
  std::vector<png_const_bytep> rowPointers(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rowPointers[static_cast<size_t>(y)] = rows.data() + stride * static_cast<size_t>(y);
  // libpng reports errors by longjmp; nothing with a destructor is created past this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed to encode");
  }
  png_set_write_fn(png, &out, AppendToBytes, NoFlush);
  // Any channel count other than 4 is written as RGB, 8 bits per sample.
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Level 9 trades time for the smallest output.
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  // The cast only fits libpng's non-const parameter type.
  png_write_image(png, const_cast<png_bytepp>(rowPointers.data()));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}
