// Image objects: GDI bitmaps and icons numbered like every runtime object, loaded from BMP,
// icon and decoder-read picture files or memory, made blank, stretched and freed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/kernel/Types.h"
#include "runtime/core/ObjectNumber.h"
#include "runtime/display/PictureDecoders.h"

// The record of one image object.
struct PictureRecord {
  void* handle;  // the bitmap (HBITMAP) or icon (HICON); the live word
  std::int16_t width;
  std::int16_t height;
  std::uint8_t depth;  // bits per pixel (of the colour bitmap, for an icon)
  std::uint8_t mode;   // 0, or kPictureDisplayCompatible
};

// The mode of a blank picture made compatible with the display (depth 128 asked).
inline constexpr std::uint8_t kPictureDisplayCompatible = 0x80;
// The depth NewBlankPicture takes as "the display's format".
inline constexpr std::int32_t kDisplayCompatibleDepth = 128;
// Bytes of the library's process-wide state record, which nothing reads.
inline constexpr SIZE_T kImagesStateBytes = 52;

// Start routine: the image table and the state record; a second call changes nothing.
void StartImages();
// End routine: frees every image.
void EndImages();

// Each creating operation returns 0 on failure; on success the new image's number for
// AnyNumber, otherwise the GDI handle. An image already under the number is freed first.
// A BMP file ("BM"), else an icon file, else any format a registered decoder accepts.
std::intptr_t LoadPictureFile(ObjectNumber number, const char* path);
// The same from a whole file image in memory of `size` bytes; nothing past them is read.
std::intptr_t PictureFromMemory(ObjectNumber number, const BYTE* memory, std::size_t size);
// A black bitmap: depth 128 in the display's format, any other depth a DIB section of that
// many bits per pixel (1, 4, 8, 16, 24 or 32).
std::intptr_t NewBlankPicture(ObjectNumber number, std::int32_t width, std::int32_t height, std::int32_t depth);
// Replaces a bitmap image by a copy of the new size, averaged or interpolated (HALFTONE).
// 1 when done or when the size is already the image's; 0 for no such bitmap image (icons are
// not stretched) or when the copy cannot be made, which leaves the image as it was.
std::int32_t StretchPicture(ObjectNumber number, std::int32_t width, std::int32_t height);

// Non-zero when the number names a live image.
std::int32_t IsPicture(ObjectNumber number);
// The record's depth, width, height (sign-extended) and handle; 0 when the number names none.
std::int32_t PictureDepth(ObjectNumber number);
std::int32_t PictureWidth(ObjectNumber number);
std::int32_t PictureHeight(ObjectNumber number);
void* PictureHandle(ObjectNumber number);
// Releases an image; nothing for AnyNumber or a number with no live image.
void FreePicture(ObjectNumber number);

// A top-down DIB section of 24 bits (kind 1) or 32 bits (kind 2) holding the picture the
// current decoder accepted, decoded straight into its pixels; null when it cannot be made.
// Rows a failing decode does not reach stay black. `mode` is not read.
HBITMAP BitmapFromDecoder(PixelKind kind, std::int32_t mode);
