// picture-dump FILE OUT: decodes a picture through the decoder registry as the sprite loader
// does, prints its kind and size, and writes its rows top-down and packed to OUT.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/display/PictureDecoders.h"
#include "runtime/display/PictureFormats.h"

namespace {

constexpr int kDecoded = 0, kNotRecognised = 1, kDecodeFailed = 2;

bool ReadWhole(const char* path, std::vector<std::uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

bool WriteWhole(const char* path, const std::uint8_t* bytes, std::size_t size) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture-dump FILE OUT\n");
    return kDecodeFailed;
  }
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(argv[1], bytes)) {
    std::fprintf(stderr, "picture-dump: cannot read %s\n", argv[1]);
    return kDecodeFailed;
  }

  // The sprite loader's registry, in its order: JPEG is asked first, then PNG.
  ResetPictureDecoders();
  EnableJpegPictures();
  EnablePngPictures();
  // An empty file still goes through the search, with a pointer that stays valid.
  static const std::uint8_t kNothing = 0;
  const PixelKind kind = FindPictureDecoder(nullptr, bytes.empty() ? &kNothing : bytes.data(), bytes.size());
  if (kind != kPixelsBgr && kind != kPixelsBgra) {
    std::printf("not recognised\n");
    return kNotRecognised;
  }

  const std::int32_t width = DecodedPictureWidth();
  const std::int32_t height = DecodedPictureHeight();
  std::printf("kind %d width %d height %d\n", static_cast<int>(kind), width, height);
  if (!IsDecodablePictureSize(width, height)) return kDecodeFailed;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * (kind == kPixelsBgra ? 4 : 3);
  const std::size_t pictureBytes = rowBytes * static_cast<std::size_t>(height);
  // One spare row, as the sprite loader gives its decodes.
  std::vector<std::uint8_t> pixels(pictureBytes + rowBytes);
  if (!DecodePicture(pixels.data(), static_cast<std::int32_t>(rowBytes), 0)) return kDecodeFailed;
  if (!WriteWhole(argv[2], pixels.data(), pictureBytes)) {
    std::fprintf(stderr, "picture-dump: cannot write %s\n", argv[2]);
    return kDecodeFailed;
  }
  return kDecoded;
}
