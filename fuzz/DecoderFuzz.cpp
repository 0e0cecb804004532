// Fuzz target: the picture decoder registry's check, size and decode on a memory block of the
// input's exact size, into a buffer of the size the loaders give it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "runtime/display/PictureDecoders.h"
#include "runtime/display/PictureFormats.h"

namespace {

// Larger pictures are checked but not decoded: libjpeg fills every row of a cut picture, and
// a few hundred megabytes per input would slow the search to a crawl without reaching code
// that smaller pictures leave unexplored.
constexpr std::int64_t kMostDecodedPixels = std::int64_t{1} << 20;
constexpr std::uint8_t kUntouched = 0xA5;

// The loaders' row layout: 4 bytes a pixel with alpha, else 3 bytes rounded up to 4.
std::size_t PitchFor(PixelKind kind, std::size_t width) {
  return kind == kPixelsBgra ? width * 4 : width * 3 + (width & 3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::StartProgram();
  ResetPictureDecoders();
  EnableJpegPictures();
  EnablePngPictures();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto block = fuzz::ExactCopy(data, size);
  fuzz::RepairPngChecksums(block.get(), size);
  const PixelKind kind = FindPictureDecoder(nullptr, block.get(), size);
  if (kind == kPixelsNone) return 0;
  if (kind != kPixelsBgr && kind != kPixelsBgra) std::abort();
  const std::int64_t width = DecodedPictureWidth();
  const std::int64_t height = DecodedPictureHeight();
  // The loaders allocate from these sizes: a check must never accept any other.
  if (!IsDecodablePictureSize(width, height)) std::abort();
  if (width * height > kMostDecodedPixels) {
    DecodePicture(nullptr, 0, 0);
    return 0;
  }
  const std::size_t pitch = PitchFor(kind, static_cast<std::size_t>(width));
  const std::size_t rowBytes = static_cast<std::size_t>(width) * (kind == kPixelsBgra ? 4 : 3);
  const std::size_t bytes = pitch * static_cast<std::size_t>(height);
  const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[bytes]);
  std::memset(buffer.get(), kUntouched, bytes);
  DecodePicture(buffer.get(), static_cast<std::int32_t>(pitch), 0);
  // The padding at the end of each row is the caller's: the sanitizer cannot see a write there.
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row)
    for (std::size_t i = rowBytes; i < pitch; ++i)
      if (buffer[row * pitch + i] != kUntouched) std::abort();
  // Each accepted picture is decoded once.
  if (DecodePicture(buffer.get(), static_cast<std::int32_t>(pitch), 0) != 0) std::abort();
  return 0;
}
