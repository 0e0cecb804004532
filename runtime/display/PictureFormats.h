// The picture formats the runtime decodes itself, PNG (libpng) and JPEG (libjpeg), and the
// calls that add their decoders to the picture decoder registry.
#pragma once

#include <cstdint>

#include "runtime/display/PictureDecoders.h"

// Registers the PNG decoder on the first call; later calls do nothing. Always non-zero.
std::int32_t EnablePngPictures();
// Registers the JPEG decoder on the first call; later calls do nothing. Always 1.
std::int32_t EnableJpegPictures();

// The decoder records themselves, for callers that drive a decoder without the registry.
const PictureDecoder& PngPictureDecoder();
const PictureDecoder& JpegPictureDecoder();

// Largest width or height a decoder accepts: sprites and picture records keep sizes in 16 bits.
inline constexpr std::int64_t kMaxPictureSide = 16384;
// Largest picture in pixels (256 MiB as BGRA): a hostile header cannot make a caller allocate more.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;

// Whether a decoder may accept a picture of this size; checked before anything is allocated.
constexpr bool IsDecodablePictureSize(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}
