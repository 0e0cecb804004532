// PNG files for the decoder tests: any colour type, depth and interlacing written with libpng
// from a sample pattern, the pixels a decoder must deliver for them, and hand-made chunks.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/display/PngJpegHarness.h"

namespace png_test {

using picture_test::Bytes;

struct PngLayout {
  const char* name;
  int colorType;
  int bitDepth;
  bool interlaced = false;
  bool transparency = false;  // with a tRNS chunk
  std::uint32_t width = 9;    // odd, so a 24-bit row has padding; 9 × 7 fills every Adam7 pass
  std::uint32_t height = 7;
};

struct Rgba {
  std::uint8_t r, g, b, a;
};

inline int ChannelsOf(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      return 1;  // gray, palette index
  }
}

// The stored sample of a channel at x, y: a hash, so every bit of every sample matters.
inline unsigned Sample(std::uint32_t x, std::uint32_t y, int channel, int depth) {
  std::uint32_t h = x * 73856093u ^ y * 19349663u ^ static_cast<std::uint32_t>(channel + 1) * 83492791u;
  h *= 2654435761u;
  h ^= h >> 15;
  return h & ((1u << depth) - 1);
}

// Palette entry i, with the alpha its tRNS chunk gives it (entries past the chunk are opaque).
inline Rgba PaletteEntry(unsigned i, int depth) {
  const unsigned transparent = (1u << depth) / 2;
  return {static_cast<std::uint8_t>(i * 37 + 5), static_cast<std::uint8_t>(255 - i * 11),
          static_cast<std::uint8_t>(i * 101 + 3), static_cast<std::uint8_t>(i < transparent ? i * 53 : 255)};
}

// The colour key of a gray or RGB tRNS chunk: pixel (1, 0), so some pixels match it.
inline unsigned KeySample(const PngLayout& layout, int channel) { return Sample(1, 0, channel, layout.bitDepth); }

inline std::uint8_t To8Bits(unsigned sample, int depth) {
  return static_cast<std::uint8_t>(depth == 16 ? sample >> 8 : sample * 255 / ((1u << depth) - 1));
}

// The colour the decoder must deliver at x, y; alpha 255 where the picture has none.
inline Rgba Expected(const PngLayout& layout, std::uint32_t x, std::uint32_t y) {
  const int d = layout.bitDepth;
  auto s = [&](int channel) { return Sample(x, y, channel, d); };
  switch (layout.colorType) {
    case PNG_COLOR_TYPE_PALETTE: {
      Rgba entry = PaletteEntry(s(0), d);
      if (!layout.transparency) entry.a = 255;
      return entry;
    }
    case PNG_COLOR_TYPE_GRAY: {
      const std::uint8_t g = To8Bits(s(0), d);
      const bool keyed = layout.transparency && s(0) == KeySample(layout, 0);
      return {g, g, g, static_cast<std::uint8_t>(keyed ? 0 : 255)};
    }
    case PNG_COLOR_TYPE_GRAY_ALPHA: {
      const std::uint8_t g = To8Bits(s(0), d);
      return {g, g, g, To8Bits(s(1), d)};
    }
    case PNG_COLOR_TYPE_RGB: {
      const bool keyed = layout.transparency && s(0) == KeySample(layout, 0) && s(1) == KeySample(layout, 1) &&
                         s(2) == KeySample(layout, 2);
      return {To8Bits(s(0), d), To8Bits(s(1), d), To8Bits(s(2), d), static_cast<std::uint8_t>(keyed ? 0 : 255)};
    }
    default:
      return {To8Bits(s(0), d), To8Bits(s(1), d), To8Bits(s(2), d), To8Bits(s(3), d)};
  }
}

// Packs one row of samples as PNG stores them: sub-byte samples high bits first, 16-bit ones
// most significant byte first.
inline Bytes PackedRow(const PngLayout& layout, std::uint32_t y) {
  const int channels = ChannelsOf(layout.colorType);
  const int d = layout.bitDepth;
  Bytes row((static_cast<std::size_t>(layout.width) * channels * d + 7) / 8, 0);
  std::size_t bit = 0;
  for (std::uint32_t x = 0; x < layout.width; ++x) {
    for (int c = 0; c < channels; ++c, bit += static_cast<std::size_t>(d)) {
      const unsigned v = Sample(x, y, c, d);
      if (d == 16) {
        row[bit / 8] = static_cast<std::uint8_t>(v >> 8);
        row[bit / 8 + 1] = static_cast<std::uint8_t>(v);
      } else {
        row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | v << (8 - d - static_cast<int>(bit % 8)));
      }
    }
  }
  return row;
}

inline void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// A complete PNG file of the layout, written by libpng.
inline Bytes EncodePng(const PngLayout& layout) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToBytes, nullptr);
  // Small IDAT chunks, as many writers make them: a cut file then still holds whole chunks.
  png_set_compression_buffer_size(png, 512);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
    for (unsigned i = 0; i < (1u << layout.bitDepth); ++i) {
      const Rgba entry = PaletteEntry(i, layout.bitDepth);
      palette.push_back({entry.r, entry.g, entry.b});
      if (entry.a != 255) alphas.push_back(entry.a);
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  if (layout.transparency) {
    png_color_16 key{};
    key.gray = static_cast<png_uint_16>(KeySample(layout, 0));
    key.red = static_cast<png_uint_16>(KeySample(layout, 0));
    key.green = static_cast<png_uint_16>(KeySample(layout, 1));
    key.blue = static_cast<png_uint_16>(KeySample(layout, 2));
    const bool isPalette = layout.colorType == PNG_COLOR_TYPE_PALETTE;
    png_set_tRNS(png, info, isPalette ? alphas.data() : nullptr, isPalette ? static_cast<int>(alphas.size()) : 0,
                 isPalette ? nullptr : &key);
  }
  png_write_info(png, info);
  std::vector<Bytes> rows;
  std::vector<png_bytep> pointers;
  for (std::uint32_t y = 0; y < layout.height; ++y) rows.push_back(PackedRow(layout, y));
  for (Bytes& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void AppendBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends a chunk with its length and a correct CRC.
inline void AppendChunk(Bytes& out, const char* type, const Bytes& data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  AppendBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

inline const Bytes& Signature() {
  static const Bytes signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return signature;
}

// A well-formed 8-bit RGB header of any size followed by an empty IDAT: every CRC is right,
// only the size decides whether a decoder accepts it.
inline Bytes HeaderOnlyPng(std::uint32_t width, std::uint32_t height) {
  Bytes out = Signature();
  Bytes header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB, 0, 0, 0});
  AppendChunk(out, "IHDR", header);
  AppendChunk(out, "IDAT", {});
  AppendChunk(out, "IEND", {});
  return out;
}

// Where a chunk sits: the offset of its length field, its type and data length.
struct ChunkSpan {
  std::size_t offset;
  std::string type;
  std::size_t length;
};

inline std::vector<ChunkSpan> ChunksOf(const Bytes& png) {
  std::vector<ChunkSpan> chunks;
  std::size_t at = Signature().size();
  while (at + 12 <= png.size()) {
    const std::size_t length = static_cast<std::size_t>(png[at]) << 24 | static_cast<std::size_t>(png[at + 1]) << 16 |
                               static_cast<std::size_t>(png[at + 2]) << 8 | png[at + 3];
    chunks.push_back({at,
                      std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                  png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                      length});
    at += 12 + length;
  }
  return chunks;
}

// Rewrites the CRC of the chunk at `offset` after its data was changed.
inline void FixChunkCrc(Bytes& png, const ChunkSpan& chunk) {
  const std::uint32_t crc = Crc32(png.data() + chunk.offset + 4, chunk.length + 4);
  const std::size_t at = chunk.offset + 8 + chunk.length;
  for (int i = 0; i < 4; ++i) png[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

}  // namespace png_test
