// BMP and icon seed files, written byte by byte.
#include <cstddef>

#include "fuzz/SeedFiles.h"

namespace seeds {

namespace {

constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;
constexpr int kWidth = 7;  // odd, so that every depth below 32 bits pads its rows
constexpr int kHeight = 5;

void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A colour index or 0xAARRGGBB at x, y (y from the top) that changes in both directions.
std::uint32_t Pattern(int x, int y) { return static_cast<std::uint32_t>(x * 37 + y * 101) * 0x01030507u; }

std::vector<std::uint32_t> Palette(int entries) {
  std::vector<std::uint32_t> palette;
  for (int i = 0; i < entries; ++i) palette.push_back(static_cast<std::uint32_t>(i) * 0x00350B71u & 0xFFFFFF);
  return palette;
}

// Rows of `bits`-bit pixels, bottom row first, each padded to 32 bits.
Bytes Rows(int bits, bool topDown) {
  Bytes rows;
  const std::size_t stride = (static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  for (int row = 0; row < kHeight; ++row) {
    const int y = topDown ? row : kHeight - 1 - row;
    Bytes line(stride, 0);
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t value = Pattern(x, y);
      if (bits <= 8) {
        const std::uint32_t index = value % (1u << bits);
        const int bit = x * bits;
        line[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(index << (8 - bits - bit % 8));
      } else {
        for (int i = 0; i < bits / 8; ++i)
          line[static_cast<std::size_t>(x * (bits / 8) + i)] = static_cast<std::uint8_t>(value >> (8 * i));
      }
    }
    rows.insert(rows.end(), line.begin(), line.end());
  }
  return rows;
}

// RLE8 rows: a run, a literal run, a move one row up, the end of each row and of the bitmap.
Bytes Rle8Rows() {
  Bytes out;
  for (int row = 0; row < kHeight; ++row) {
    if (row == 2) {
      out.insert(out.end(), {0, 2, 1, 1});  // right 1 and up 1: row 2 is left out, row 3 starts at 1
      continue;
    }
    if (row == 3) {
      out.insert(out.end(), {2, 9, 0, 0});
      continue;
    }
    out.insert(out.end(), {3, static_cast<std::uint8_t>(row * 40 + 7)});
    out.insert(out.end(), {0, 4, 11, 22, 33, 44});  // an even literal needs no padding
    out.insert(out.end(), {0, 0});
  }
  out.insert(out.end(), {0, 1});
  return out;
}

// RLE4 rows: runs of two alternating colours and an odd literal run padded to a word.
Bytes Rle4Rows() {
  Bytes out;
  for (int row = 0; row < kHeight; ++row) {
    out.insert(out.end(), {4, static_cast<std::uint8_t>(0x1F + row * 0x10)});
    out.insert(out.end(), {0, 3, 0x56, 0x70, 0, 0});
  }
  out.insert(out.end(), {0, 1});
  return out;
}

struct BmpLayout {
  int bits;
  std::uint32_t compression;
  int paletteEntries;
  std::vector<std::uint32_t> masks;  // after the info header, for bit fields
  bool topDown;
};

Bytes Bmp(const BmpLayout& layout, const Bytes& rows) {
  Bytes info;
  Put32(info, 40);
  Put32(info, static_cast<std::uint32_t>(kWidth));
  Put32(info, static_cast<std::uint32_t>(layout.topDown ? -kHeight : kHeight));
  Put16(info, 1);
  Put16(info, static_cast<std::uint32_t>(layout.bits));
  Put32(info, layout.compression);
  Put32(info, static_cast<std::uint32_t>(rows.size()));
  Put32(info, 2835);
  Put32(info, 2835);
  Put32(info, static_cast<std::uint32_t>(layout.paletteEntries));
  Put32(info, 0);
  for (std::uint32_t mask : layout.masks) Put32(info, mask);
  for (std::uint32_t colour : Palette(layout.paletteEntries)) Put32(info, colour);
  Bytes out{'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(14 + info.size() + rows.size()));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(14 + info.size()));
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

// An icon file of one image: its info header says twice the height (colour rows, then mask).
Bytes Icon(int size, int bits) {
  const int entries = bits <= 8 ? 1 << bits : 0;
  const std::size_t stride = (static_cast<std::size_t>(size) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  const std::size_t maskStride = (static_cast<std::size_t>(size) + 31) / 32 * 4;
  Bytes image;
  Put32(image, 40);
  Put32(image, static_cast<std::uint32_t>(size));
  Put32(image, static_cast<std::uint32_t>(size * 2));
  Put16(image, 1);
  Put16(image, static_cast<std::uint32_t>(bits));
  for (int i = 0; i < 6; ++i) Put32(image, 0);
  for (std::uint32_t colour : Palette(entries)) Put32(image, colour);
  for (int y = 0; y < size; ++y) {
    Bytes line(stride, 0);
    for (std::size_t i = 0; i < stride; ++i) line[i] = static_cast<std::uint8_t>(Pattern(static_cast<int>(i), y));
    image.insert(image.end(), line.begin(), line.end());
  }
  // The mask: a transparent border of one pixel.
  for (int y = 0; y < size; ++y) {
    Bytes line(maskStride, 0);
    for (int x = 0; x < size; ++x) {
      const bool border = x == 0 || y == 0 || x == size - 1 || y == size - 1;
      if (border) line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    image.insert(image.end(), line.begin(), line.end());
  }
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(static_cast<std::uint8_t>(entries == 256 ? 0 : entries));
  out.push_back(0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, static_cast<std::uint32_t>(image.size()));
  Put32(out, 22);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace

std::vector<SeedFile> BmpSeeds() {
  return {
      {"1bit.bmp", Bmp({1, kBiRgb, 2, {}, false}, Rows(1, false))},
      {"4bit.bmp", Bmp({4, kBiRgb, 16, {}, false}, Rows(4, false))},
      {"8bit.bmp", Bmp({8, kBiRgb, 256, {}, false}, Rows(8, false))},
      {"8bit-short-palette.bmp", Bmp({8, kBiRgb, 20, {}, false}, Rows(8, false))},
      {"16bit-555.bmp", Bmp({16, kBiRgb, 0, {}, false}, Rows(16, false))},
      {"16bit-565.bmp", Bmp({16, kBiBitfields, 0, {0xF800, 0x07E0, 0x001F}, false}, Rows(16, false))},
      {"24bit.bmp", Bmp({24, kBiRgb, 0, {}, false}, Rows(24, false))},
      {"24bit-top-down.bmp", Bmp({24, kBiRgb, 0, {}, true}, Rows(24, true))},
      {"32bit.bmp", Bmp({32, kBiRgb, 0, {}, false}, Rows(32, false))},
      {"32bit-fields.bmp", Bmp({32, kBiBitfields, 0, {0xFF0000, 0xFF00, 0xFF}, false}, Rows(32, false))},
      {"rle8.bmp", Bmp({8, kBiRle8, 256, {}, false}, Rle8Rows())},
      {"rle4.bmp", Bmp({4, kBiRle4, 16, {}, false}, Rle4Rows())},
  };
}

std::vector<SeedFile> IconSeeds() { return {{"32bit.ico", Icon(16, 32)}, {"4bit.ico", Icon(8, 4)}}; }

std::vector<SeedFile> NumberSeeds() {
  const char* texts[] = {
      "0",          "42",          "-17",        "+8",          "$ff",   "$DEADbeef",    "%1011", "  -$10", "\t%",
      "2147483647", "-2147483648", "4294967296", "99999999999", "12abc", "$123456789ab", "-",     "$"};
  std::vector<SeedFile> files;
  int i = 0;
  for (const char* text : texts) {
    const std::string s(text);
    files.push_back({"number" + std::to_string(i++) + ".txt", Bytes(s.begin(), s.end())});
  }
  return files;
}

}  // namespace seeds
