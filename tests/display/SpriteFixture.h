// Shared set-up of the sprite tests: an open full-screen display of a chosen depth, BMP files
// built in memory, raw pixel reads of any depth, and picture files on disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "runtime/display/Sprites.h"

namespace sprite_test {

using Bytes = std::vector<std::uint8_t>;
// Expected pixels, rows top-down: 0xRRGGBB at 24 and 32 bits (with alpha above), raw values
// at 8 and 16 bits.
using Pixels = std::vector<std::vector<std::uint32_t>>;

inline void Put16(Bytes& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(Bytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP file to build; the pixel data is stored as given.
struct Bmp {
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  Bytes data;
  std::uint32_t infoSize = 40;
  std::optional<std::uint32_t> pixelOffset;  // behind the palette unless given

  Bytes Encode() const {
    const std::size_t paletteStart = 14 + infoSize;
    const std::size_t dataStart = paletteStart + palette.size() * 4;
    Bytes out(dataStart + data.size(), 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, pixelOffset.value_or(static_cast<std::uint32_t>(dataStart)));
    Put32(out, 14, infoSize);
    Put32(out, 18, static_cast<std::uint32_t>(width));
    Put32(out, 22, static_cast<std::uint32_t>(height));
    Put16(out, 26, 1);
    Put16(out, 28, bits);
    Put32(out, 30, compression);
    for (std::size_t i = 0; i < palette.size(); ++i) {
      const std::uint32_t c = palette[i];
      out[paletteStart + i * 4] = static_cast<std::uint8_t>(c);
      out[paletteStart + i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
      out[paletteStart + i * 4 + 2] = static_cast<std::uint8_t>(c >> 16);
    }
    std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(dataStart));
    return out;
  }
};

// Bytes per stored row of `bits`-bit pixels.
inline std::size_t BmpStride(std::int32_t width, std::int32_t bits) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// Rows given top-down without padding, stored as a BMP keeps them: bottom-up, each padded to
// a multiple of 4 bytes.
inline Bytes StoredRows(const std::vector<Bytes>& topDown) {
  Bytes out;
  for (auto row = topDown.rbegin(); row != topDown.rend(); ++row) {
    out.insert(out.end(), row->begin(), row->end());
    out.resize((out.size() + 3) & ~std::size_t{3}, 0);
  }
  return out;
}

// 24-bit rows from 0xRRGGBB values, top-down.
inline Bytes Bgr24Rows(const Pixels& topDown) {
  std::vector<Bytes> rows;
  for (const auto& line : topDown) {
    Bytes row;
    for (std::uint32_t c : line) row.insert(row.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
    rows.push_back(row);
  }
  return StoredRows(rows);
}

inline Bytes Bmp24(const Pixels& topDown) {
  Bmp bmp;
  bmp.width = static_cast<std::int32_t>(topDown[0].size());
  bmp.height = static_cast<std::int32_t>(topDown.size());
  bmp.data = Bgr24Rows(topDown);
  return bmp.Encode();
}

// A 256-colour palette with no black entry, every index telling itself apart.
inline std::vector<std::uint32_t> Palette256() {
  std::vector<std::uint32_t> palette;
  for (std::uint32_t i = 0; i < 256; ++i) palette.push_back(i << 16 | (255 - i) << 8 | (i ^ 0x5A));
  return palette;
}

// One raw pixel of an 8-, 16-, 24- or 32-bit surface, read through a lock.
inline std::uint32_t RawPixel(IDirectDrawSurface7* surface, int x, int y) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  if (!surface || surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
    ADD_FAILURE() << "lock failed";
    return 0xDEADBEEF;
  }
  const int bytes = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
  const BYTE* at = static_cast<const BYTE*>(desc.lpSurface) + static_cast<std::ptrdiff_t>(y) * desc.lPitch + x * bytes;
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t{at[i]} << (8 * i);
  surface->Unlock(nullptr);
  return value;
}

// Every raw pixel of a surface, rows top-down, read through one lock.
inline Pixels SurfacePixels(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  if (!surface || surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
    ADD_FAILURE() << "lock failed";
    return {};
  }
  const int bytes = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
  Pixels out(desc.dwHeight, std::vector<std::uint32_t>(desc.dwWidth));
  for (DWORD y = 0; y < desc.dwHeight; ++y) {
    const BYTE* row = static_cast<const BYTE*>(desc.lpSurface) + static_cast<std::ptrdiff_t>(y) * desc.lPitch;
    for (DWORD x = 0; x < desc.dwWidth; ++x)
      for (int i = 0; i < bytes; ++i) out[y][x] |= std::uint32_t{row[x * bytes + i]} << (8 * i);
  }
  surface->Unlock(nullptr);
  return out;
}

inline IDirectDrawSurface7* SurfaceOf(ObjectNumber number) {
  const Sprite* sprite = SpriteRecordOf(number);
  return sprite ? static_cast<IDirectDrawSurface7*>(sprite->surface) : nullptr;
}

// Every pixel of a sprite, rows top-down.
inline Pixels SpritePixels(ObjectNumber number) { return SurfacePixels(SurfaceOf(number)); }

inline bool HasBlackKey(ObjectNumber number) {
  DDCOLORKEY key{1, 1};
  IDirectDrawSurface7* surface = SurfaceOf(number);
  return surface && surface->GetColorKey(DDCKEY_SRCBLT, &key) == DD_OK && key.dwColorSpaceLowValue == 0 &&
         key.dwColorSpaceHighValue == 0;
}

// Loads from a copy of exactly `bytes.size()` bytes on the heap, so that the address
// sanitizer sees any read past the end.
inline std::intptr_t LoadExact(ObjectNumber number, const Bytes& bytes, std::int32_t mode) {
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return LoadSpriteFromMemory(number, copy.get(), bytes.size(), mode);
}

// The display library started and a full-screen display of 320 × 240 open at `depth`.
class SpriteTest : public display_test::DisplayTest {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void Open(int depth) { ASSERT_EQ(OpenFullDisplay(kWidth, kHeight, depth, "test"), 1) << depth; }
};

// A folder of real files for one test, named as the program would spell it ("C:\...").
class SpriteFileTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "sprite-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    SpriteTest::TearDown();
  }
  std::string WriteFile(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(folder_ + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return WindowsPath(name);
  }
  std::string WindowsPath(const std::string& name) const {
    std::string path = "C:" + folder_ + "/" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  std::string folder_;
};

}  // namespace sprite_test
