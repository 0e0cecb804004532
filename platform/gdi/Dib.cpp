// DIB headers read within the bytes given, pixels of every supported depth, and rows copied
// into bitmaps with or without conversion.
#include "platform/gdi/Dib.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/BitmapMemory.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PixelEncoding.h"

namespace platform::gdi {
namespace {

// Assembles a little-endian 32-bit value whatever the host byte order; the caller must have
// checked that four bytes are there.
std::uint32_t U32(const BYTE* at) {
  return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}
std::uint16_t U16(const BYTE* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

// Non-empty, one run of bits, apart from each other, inside the pixel.
bool MasksUsable(const DWORD masks[3], int bitsPerPixel) {
  // The limit is built in 64 bits, so that at 32 bits per pixel the shift by 32 is defined and
  // gives 0xFFFFFFFF.
  const std::uint64_t limit = (std::uint64_t{1} << bitsPerPixel) - 1;
  for (int i = 0; i < 3; ++i) {
    const DWORD mask = masks[i];
    if (mask == 0 || mask > limit) return false;
    // Shifting out the trailing zeros leaves the run itself, and a solid run plus one is a power
    // of two. For example, 0x03E0 gives 0x1F, and 0x1F & 0x20 is 0, so the mask passes. But 0x0500
    // gives 5, and 5 & 6 is 4, so it fails.
    const DWORD run = mask >> std::countr_zero(mask);
    if ((run & (run + 1)) != 0) return false;
  }
  return (masks[0] & masks[1]) == 0 && (masks[0] & masks[2]) == 0 && (masks[1] & masks[2]) == 0;
}

// Decides whether rows can be copied byte for byte. Depth and width must match, and then either
// the whole used colour table (reserved bytes included) or the masks and the alpha flag.
bool SameLayout(const DibLayout& layout, const BitmapData& bitmap) {
  if (layout.bitsPerPixel != bitmap.bitsPerPixel || layout.width != bitmap.width) return false;
  if (layout.bitsPerPixel <= 8)
    return layout.colourCount == bitmap.colourCount &&
           std::memcmp(layout.colours.data(), bitmap.colours.data(),
                       sizeof(TableColour) * static_cast<std::size_t>(layout.colourCount)) == 0;
  return layout.alphaByte == bitmap.alphaByte && std::equal(layout.masks, layout.masks + 3, bitmap.masks);
}

// Squared RGB distance. The strict comparison keeps the lowest index on a tie. The starting
// distance exceeds the largest possible one, 3 × 255² = 195075.
int NearestTableEntry(const BitmapData& bitmap, const Rgba& colour) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < bitmap.colourCount; ++i) {
    const TableColour& entry = bitmap.colours[static_cast<std::size_t>(i)];
    const int dr = colour.red - entry.red, dg = colour.green - entry.green, db = colour.blue - entry.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// Neighbouring pixels share a byte, so only this pixel's bits are replaced. At 4 bits the even
// pixel takes the high nibble, so x = 3 goes to byte 1, low nibble. At 1 bit the leftmost pixel is
// the top bit, so x = 10 goes to byte 1, bit 5.
void StoreIndex(BYTE* row, int x, int bitsPerPixel, int index) {
  if (bitsPerPixel == 8) {
    row[x] = static_cast<BYTE>(index);
  } else if (bitsPerPixel == 4) {
    const int shift = (x & 1) ? 0 : 4;
    row[x >> 1] = static_cast<BYTE>((row[x >> 1] & ~(0xF << shift)) | (index & 0xF) << shift);
  } else {
    const int shift = 7 - (x & 7);
    row[x >> 3] = static_cast<BYTE>((row[x >> 3] & ~(1 << shift)) | (index & 1) << shift);
  }
}

void WriteBitmapPixel(const BitmapData& bitmap, BYTE* row, int x, const Rgba& colour) {
  const COLORREF rgb = RGB(colour.red, colour.green, colour.blue);
  if (bitmap.bitsPerPixel <= 8) {
    int index = 0;
    // An empty table at 8 bits falls back to the display encoding. The PixelBuffer carries only
    // the depth, which is all the encoding reads here.
    if (bitmap.colourCount > 0)
      index = NearestTableEntry(bitmap, colour);
    else if (bitmap.bitsPerPixel == 8)
      index = static_cast<int>(EncodeColour(PixelBuffer{nullptr, 0, 0, 0, 8, 0, 0, 0}, rgb));
    else  // a monochrome bitmap without a table: 0 black, 1 white
      index = colour.red + colour.green + colour.blue >= 384 ? 1 : 0;
    StoreIndex(row, x, bitmap.bitsPerPixel, index);
    return;
  }
  // A pixel-less format that carries only the depth and masks, so that EncodeColour packs the
  // channels into them.
  const PixelBuffer format{nullptr, 0, 0, 0, bitmap.bitsPerPixel, bitmap.masks[0], bitmap.masks[1], bitmap.masks[2]};
  std::uint32_t value = EncodeColour(format, rgb);
  if (bitmap.alphaByte) value |= std::uint32_t{colour.alpha} << 24;
  const int bytes = BytesPerPixel(bitmap.bitsPerPixel);
  // Written little-endian, as ReadDibPixel reads them back.
  for (int i = 0; i < bytes; ++i) row[x * bytes + i] = static_cast<BYTE>(value >> (8 * i));
}

}  // namespace

std::optional<DibLayout> ReadDibLayout(const BYTE* header, std::size_t available) {
  // Four bytes are the least needed to read the header's size field.
  if (!header || available < 4) return std::nullopt;
  const std::uint32_t size = U32(header);
  DibLayout layout;
  std::int64_t width = 0, height = 0;
  int planes = 0;
  DWORD compression = BI_RGB;
  std::uint64_t tableEntries = 0;
  std::size_t entryBytes = 4;
  if (size == 12) {  // the core header: 16-bit sizes, always bottom-up, 3-byte colours
    if (available < 12) return std::nullopt;
    width = U16(header + 4);
    height = U16(header + 6);
    planes = U16(header + 8);
    layout.bitsPerPixel = U16(header + 10);
    entryBytes = 3;
  } else {
    // Headers of 40 bytes or more must fit entirely. That makes every fixed field read below, up
    // to the colour count at offset 32, fall inside the given bytes.
    if (size < 40 || size > available) return std::nullopt;
    // Read as signed 32-bit, so that a negative height marks a top-down DIB.
    width = static_cast<std::int32_t>(U32(header + 4));
    height = static_cast<std::int32_t>(U32(header + 8));
    planes = U16(header + 12);
    layout.bitsPerPixel = U16(header + 14);
    compression = U32(header + 16);
    tableEntries = U32(header + 32);
  }
  const int bits = layout.bitsPerPixel;
  if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
    return std::nullopt;
  layout.topDown = height < 0;
  // The height is held in 64 bits, so taking its absolute value cannot overflow even for the most
  // negative 32-bit height. The product checked next also fits.
  height = std::abs(height);
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      width * height > kMaxBitmapPixels)
    return std::nullopt;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  layout.stride = BitmapStride(width, bits);

  // Where the masks or the colour table start: right after the header.
  std::uint64_t at = size;
  if (compression == BI_BITFIELDS) {
    if (bits != 16 && bits != 32) return std::nullopt;
    // Headers of 52 bytes and more hold the masks themselves; the 40-byte one is followed by them.
    const std::uint64_t masksAt = size >= 52 ? 40 : at;
    // The masks start at offset 40 inside a header of 52 bytes or more, and right after the header
    // otherwise; either way they are bounded by `available`.
    if (masksAt + 12 > available) return std::nullopt;
    for (int i = 0; i < 3; ++i) layout.masks[i] = U32(header + masksAt + 4 * static_cast<std::uint64_t>(i));
    if (!MasksUsable(layout.masks, bits)) return std::nullopt;
    // Only headers shorter than 52 bytes have the masks after them, which moves the colour table
    // on by 12 bytes.
    if (size < 52) at += 12;
  } else if (compression == BI_RGB) {
    // Plain 16 bits means 5-5-5. For 24 and 32 bits it means 8-8-8, with the top byte of 32 as
    // alpha. Indexed depths leave the masks at zero.
    if (bits == 16) {
      layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
    } else if (bits >= 24) {
      layout.masks[0] = 0xFF0000, layout.masks[1] = 0x00FF00, layout.masks[2] = 0x0000FF;
      layout.alphaByte = bits == 32;
    }
  } else {
    return std::nullopt;
  }

  // A count of zero means a full table for the depth, for example 256 entries at 8 bits.
  if (bits <= 8 && tableEntries == 0) tableEntries = std::uint64_t{1} << bits;
  // With at most 256 entries the product stays small. A table the header declares for 16 bits and
  // above is skipped over but not read.
  if (tableEntries > 256 || at + tableEntries * entryBytes > available) return std::nullopt;
  if (bits <= 8) {
    // Extra entries are skipped but not kept. A 4-bit DIB declaring 20 entries keeps 16, and
    // `headerBytes` still passes all 20.
    layout.colourCount = static_cast<int>(std::min<std::uint64_t>(tableEntries, std::uint64_t{1} << bits));
    for (int i = 0; i < layout.colourCount; ++i) {
      const BYTE* entry = header + at + static_cast<std::uint64_t>(i) * entryBytes;
      // Both entry sizes start blue, green, red, as TableColour does. A core header's 3-byte
      // entries therefore fill it the same way, and the reserved byte is zeroed.
      layout.colours[static_cast<std::size_t>(i)] = {entry[0], entry[1], entry[2], 0};
    }
  }
  layout.headerBytes = static_cast<std::size_t>(at + tableEntries * entryBytes);
  return layout;
}

std::int64_t DibPixelBytes(const DibLayout& layout) { return layout.stride * layout.height; }

Rgba ReadDibPixel(const DibLayout& layout, const BYTE* row, int x) {
  switch (layout.bitsPerPixel) {
    case 1:
    case 4:
    case 8: {
      const int index = layout.bitsPerPixel == 8   ? row[x]
                        : layout.bitsPerPixel == 4 ? (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF
                                                   : (row[x >> 3] >> (7 - (x & 7))) & 1;
      // An index past the table reads as opaque black.
      if (index >= layout.colourCount) return {0, 0, 0, 255};
      const TableColour& entry = layout.colours[static_cast<std::size_t>(index)];
      return {entry.red, entry.green, entry.blue, 255};
    }
    case 24:
      // The stored order is blue, green, red.
      return {row[3 * x + 2], row[3 * x + 1], row[3 * x], 255};
    // Covers 16 and 32 bits: the little-endian bytes are gathered, then decoded through the masks.
    default: {
      const int bytes = layout.bitsPerPixel / 8;
      std::uint32_t value = 0;
      for (int i = bytes - 1; i >= 0; --i) value = value << 8 | row[x * bytes + i];
      const COLORREF colour = DecodeMasked(value, layout.masks[0], layout.masks[1], layout.masks[2]);
      return {static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour >> 16),
              static_cast<BYTE>(layout.alphaByte ? value >> 24 : 255)};
    }
  }
}

std::unique_ptr<BitmapData> NewBitmapLike(const DibLayout& layout) {
  auto bitmap = NewBitmap(layout.width, layout.height, layout.bitsPerPixel, layout.topDown);
  if (!bitmap) return nullptr;
  std::copy(layout.masks, layout.masks + 3, bitmap->masks);
  bitmap->alphaByte = layout.alphaByte;
  bitmap->colourCount = layout.colourCount;
  bitmap->colours = layout.colours;
  return bitmap;
}

int CopyDibRows(const DibLayout& layout, const BYTE* bits, BitmapData& bitmap, std::int64_t start, std::int64_t lines) {
  if (!bits || start < 0 || lines <= 0) return 0;
  const std::int64_t end = std::min<std::int64_t>(start + std::min<std::int64_t>(lines, layout.height), layout.height);
  const bool same = SameLayout(layout, bitmap);
  const int columns = std::min(layout.width, bitmap.width);
  int copied = 0;
  for (std::int64_t scan = start; scan < end; ++scan) {
    const std::int64_t y = bitmap.height - 1 - scan;
    if (y < 0) break;
    const std::int64_t stored = layout.topDown ? layout.height - 1 - scan : scan;
    const BYTE* row = bits + stored * layout.stride;
    BYTE* out = BitmapRow(bitmap, static_cast<int>(y));
    if (same) {
      std::memcpy(out, row, static_cast<std::size_t>(layout.stride));
    } else {
      // Only the columns both have are converted; the rest of a wider bitmap row keeps its
      // contents.
      for (int x = 0; x < columns; ++x) WriteBitmapPixel(bitmap, out, x, ReadDibPixel(layout, row, x));
    }
    ++copied;
  }
  return copied;
}

}  // namespace platform::gdi
