// Checksum repair for fuzz inputs: the CRCs of PNG chunks and Ogg pages recomputed, so that a
// mutated file reaches the decoders instead of only ever testing their checksum refusal.
// The targets repair every input before loading it; tests replaying the inputs do the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

// PNG's CRC-32: reflected, polynomial 0xEDB88320, complemented before and after.
inline std::uint32_t PngCrc(const std::uint8_t* data, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Ogg's CRC-32: not reflected, polynomial 0x04C11DB7, starting from 0.
inline std::uint32_t OggCrc(const std::uint8_t* data, std::size_t length) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= std::uint32_t{data[i]} << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc << 1) ^ (0x04C11DB7u & (0u - (crc >> 31)));
  }
  return crc;
}

// Recomputes the CRC of every whole chunk after a PNG signature; a chunk that runs past the
// end and everything after it stay as they are.
inline void RepairPngChecksums(std::uint8_t* data, std::size_t size) {
  constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return;
  // Length (big-endian), type, body, CRC; the CRC covers the type and the body.
  for (std::size_t at = sizeof kSignature; size - at >= 12;) {
    const std::size_t length =
        std::size_t{data[at]} << 24 | std::size_t{data[at + 1]} << 16 | std::size_t{data[at + 2]} << 8 | data[at + 3];
    if (length > size - at - 12) return;
    const std::uint32_t crc = PngCrc(data + at + 4, length + 4);
    for (int i = 0; i < 4; ++i) data[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
}

// Recomputes the CRC of every whole Ogg page, looking past bytes between pages for the next
// capture pattern as vorbisfile does.
inline void RepairOggChecksums(std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeaderBytes = 27;  // up to and with the segment count
  constexpr std::size_t kCrcAt = 22;
  for (std::size_t at = 0; size - at >= kHeaderBytes;) {
    if (std::memcmp(data + at, "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const std::size_t segments = data[at + 26];
    if (segments > size - at - kHeaderBytes) return;
    std::size_t page = kHeaderBytes + segments;
    for (std::size_t i = 0; i < segments; ++i) page += data[at + kHeaderBytes + i];
    if (page > size - at) return;
    std::memset(data + at + kCrcAt, 0, 4);
    const std::uint32_t crc = OggCrc(data + at, page);
    // Stored little-endian, unlike PNG's.
    for (int i = 0; i < 4; ++i) data[at + kCrcAt + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    at += page;
  }
}

}  // namespace fuzz
