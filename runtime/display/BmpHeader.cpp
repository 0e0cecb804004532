// BMP headers: the fields at their fixed places, checked against the block's real size.
#include "runtime/display/BmpFile.h"
#include "runtime/display/SpriteInternal.h"

namespace {

// File header (14 bytes) and the 40-byte info header: every field the loader reads.
constexpr std::size_t kHeaderBytes = 14 + 40;

std::uint32_t ReadU32(const BYTE* at) {
  return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

std::int32_t ReadS32(const BYTE* at) { return static_cast<std::int32_t>(ReadU32(at)); }

std::uint16_t ReadU16(const BYTE* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

}  // namespace

bool IsBmpFile(const BYTE* bytes, std::size_t size) { return bytes && size >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

bool ReadBmpInfo(const BYTE* bytes, std::size_t size, BmpInfo& info) {
  if (!IsBmpFile(bytes, size) || size < kHeaderBytes) return false;
  const std::uint32_t infoSize = ReadU32(bytes + 14);
  // The 12-byte core header keeps 16-bit sizes elsewhere; the fixed places below would
  // misread it.
  if (infoSize < 40) return false;
  info.width = ReadS32(bytes + 18);
  info.height = ReadS32(bytes + 22);
  info.bits = ReadU16(bytes + 28);
  info.compression = ReadU32(bytes + 30);
  info.paletteStart = 14 + std::uint64_t{infoSize};
  info.pixelOffset = ReadU32(bytes + 10);
  // A negative height (top-down rows) gives no surface either; refusing it here keeps every
  // buffer size below positive.
  return IsSpriteSize(info.width, info.height);
}

std::size_t BmpRowStride(std::int32_t width, std::int32_t bits) {
  const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits);
  return static_cast<std::size_t>((rowBits + 31) / 32 * 4);
}

bool BmpRowsInside(const BmpInfo& info, std::size_t size, std::size_t stride) {
  if (info.pixelOffset > size) return false;
  // Sizes are bounded by the sprite limits and 16-bit depths: no 64-bit product overflows.
  const std::uint64_t rows = static_cast<std::uint64_t>(stride) * static_cast<std::uint64_t>(info.height);
  return rows <= size - info.pixelOffset;
}
