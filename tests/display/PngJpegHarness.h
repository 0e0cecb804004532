// Runs a picture decoder's check and decode over bytes from an exactly sized memory block or
// from a real file, into a buffer whose unwritten bytes are marked, as the decoder tests need.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/File.h"
#include "runtime/display/PictureDecoders.h"

namespace picture_test {

using Bytes = std::vector<std::uint8_t>;

// What a buffer byte holds when no decoder wrote it.
inline constexpr std::uint8_t kUntouched = 0xA5;

enum class Source { kMemory, kFile };

inline const char* SourceName(Source source) { return source == Source::kMemory ? "memory" : "file"; }

// The pitch callers use: 4 bytes a pixel for kind 2, else 3 rounded up to a multiple of 4.
inline std::size_t PitchFor(PixelKind kind, std::int32_t width) {
  const auto w = static_cast<std::size_t>(width);
  return kind == kPixelsBgra ? w * 4 : w * 3 + (w & 3);
}

// A folder of real files, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "picture-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) host_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!host_.empty()) std::filesystem::remove_all(host_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes the bytes to a file of this name and returns its path as the program spells it.
  std::string Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(host_ + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << name;
    std::string path = "C:" + host_ + "/" + name;
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
  }

 private:
  std::string host_;
};

// What one check-then-decode produced.
struct Decoded {
  PixelKind kind = kPixelsNone;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t result = 0;  // the decode's; 0 when the check refused
  std::size_t pitch = 0;
  Bytes buffer;  // pitch × (height + 1), kUntouched where the decode wrote nothing

  const std::uint8_t* Pixel(std::int32_t x, std::int32_t y) const {
    return buffer.data() + static_cast<std::size_t>(y) * pitch +
           static_cast<std::size_t>(x) * (kind == kPixelsBgra ? 4 : 3);
  }
};

// Decodes into a buffer the size a caller allocates, one spare row included.
inline Decoded DecodeAccepted(const PictureDecoder& decoder, PixelKind kind) {
  Decoded out;
  out.kind = kind;
  out.width = decoder.width();
  out.height = decoder.height();
  out.pitch = PitchFor(kind, out.width);
  out.buffer.assign(out.pitch * static_cast<std::size_t>(out.height + 1), kUntouched);
  out.result = decoder.decode(out.buffer.data(), static_cast<std::int32_t>(out.pitch), 0);
  return out;
}

// Check and decode from a block of exactly bytes.size() bytes, so ASan sees any read beyond it.
inline Decoded DecodeFromMemory(const PictureDecoder& decoder, const Bytes& bytes) {
  std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), block.get());
  const PixelKind kind = decoder.check(nullptr, block.get(), bytes.size(), nullptr);
  if (kind == kPixelsNone) return {};
  return DecodeAccepted(decoder, kind);
}

// Check and decode from a file holding the bytes, opened as the registry opens it.
inline Decoded DecodeFromFile(const PictureDecoder& decoder, const Bytes& bytes, const TempFolder& folder) {
  const std::string path = folder.Write("picture", bytes);
  std::FILE* file = crt::fopen(path.c_str(), "rb");
  if (!file) {
    ADD_FAILURE() << "cannot open " << path;
    return {};
  }
  Decoded out;
  const PixelKind kind = decoder.check(file, nullptr, 0, path.c_str());
  if (kind != kPixelsNone) out = DecodeAccepted(decoder, kind);
  std::fclose(file);
  return out;
}

inline Decoded Decode(const PictureDecoder& decoder, const Bytes& bytes, Source source, const TempFolder& folder) {
  return source == Source::kMemory ? DecodeFromMemory(decoder, bytes) : DecodeFromFile(decoder, bytes, folder);
}

// The bytes after each row's pixels and the whole spare row are as the caller left them.
inline void ExpectOnlyPixelsWritten(const Decoded& decoded) {
  const std::size_t rowBytes = static_cast<std::size_t>(decoded.width) * (decoded.kind == kPixelsBgra ? 4 : 3);
  for (std::int32_t y = 0; y <= decoded.height; ++y) {
    const std::size_t from = y == decoded.height ? 0 : rowBytes;
    for (std::size_t i = from; i < decoded.pitch; ++i) {
      ASSERT_EQ(decoded.buffer[static_cast<std::size_t>(y) * decoded.pitch + i], kUntouched)
          << "row " << y << " byte " << i;
    }
  }
}

}  // namespace picture_test
