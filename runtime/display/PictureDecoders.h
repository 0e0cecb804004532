// The picture decoder registry: plug-in decoders that turn an encoded picture (a file, or a
// whole file image in memory) into rows of 24- or 32-bit pixels, tried in registration order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// What a decoder delivers: 0 not recognised, 1 rows of B, G, R, 2 rows of B, G, R, A.
enum PixelKind : std::int32_t { kPixelsNone = 0, kPixelsBgr = 1, kPixelsBgra = 2 };

struct PictureDecoder {
  // Exactly one of file and memory is given; with memory, size is the block's real size and
  // no read may go past it. Returns the kind, or 0 when the data is not of its format.
  PixelKind (*check)(std::FILE* file, const std::uint8_t* memory, std::size_t size, const char* path);
  // Writes the picture accepted by the last check, rows top-down `pitch` bytes apart; 1 or 0.
  std::int32_t (*decode)(std::uint8_t* buffer, std::int32_t pitch, std::int32_t reserved);
  std::int32_t (*width)();
  std::int32_t (*height)();
};

inline constexpr int kMaxPictureDecoders = 100;

// Start routine: empties the registry.
void ResetPictureDecoders();
// Appends a decoder that lives for the rest of the process; beyond 100 it is ignored.
void RegisterPictureDecoder(const PictureDecoder* decoder);
// Finds the decoder that accepts a file (memory null, path given) or a block of `size` bytes.
PixelKind FindPictureDecoder(const char* path, const std::uint8_t* memory, std::size_t size);
std::int32_t DecodedPictureWidth();
std::int32_t DecodedPictureHeight();
// Decodes the accepted picture once, then closes the file the search opened.
std::int32_t DecodePicture(std::uint8_t* buffer, std::int32_t pitch, std::int32_t reserved);
